#include "encode/quality_measure.h"

#include "encode/test_encode_command.h"
#include "fs/number_text.h"

#include <cmath>
#include <cstdio>

namespace quality_measure {

namespace {

// The number right after key in line, up to the next space or ')'.
std::optional<double> After(std::string_view line, std::string_view key) {
    const std::size_t at = line.find(key);
    if (at == std::string_view::npos) {
        return std::nullopt;
    }
    std::string_view rest = line.substr(at + key.size());
    rest = rest.substr(0, rest.find_first_of(" )\r"));
    return number_text::ReadNumber<double>(rest, number_text::kPrinted);
}

// The last line of text holding mark, from mark on.
std::string_view LastLineWith(std::string_view text, std::string_view mark) {
    const std::size_t at = text.rfind(mark);
    if (at == std::string_view::npos) {
        return {};
    }
    const std::size_t end = text.find('\n', at);
    return text.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at);
}

// FFmpeg's way: six decimals, "inf" for identical frames.
std::string Decimals(double value, const char* format) {
    if (std::isinf(value)) {
        return "inf";
    }
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

std::string Size(int width, int height) {
    return std::to_string(width) + "x" + std::to_string(height);
}

} // namespace

std::optional<Picture> InputPicture(const TestEncodeRequest& request,
                                    const std::optional<MediaFacts>& input) {
    if (request.inputFile.empty()) {
        return Picture{TestEncodeRequest::kPatternWidth, TestEncodeRequest::kPatternHeight,
                       TestEncodeRequest::kPatternRate, 1};
    }
    if (!input || !input->video || input->video->width <= 0 || input->video->height <= 0) {
        return std::nullopt;
    }
    const MediaFacts::Video& video = *input->video;
    return Picture{video.width, video.height, video.rateNumerator, video.rateDenominator};
}

std::vector<std::string> Words(const TestEncodeRequest& request, std::string_view outputFile,
                               const Picture& input) {
    // Only the filters' closing lines are wanted on stderr, but they log at "info".
    std::vector<std::string> words{
        "ffmpeg",    "-hide_banner", "-nostdin", "-nostats",
        "-loglevel", "info",         "-i",       "file:" + std::string(outputFile)};
    const std::string seconds = std::to_string(request.seconds);
    if (request.inputFile.empty()) {
        words.insert(words.end(),
                     {"-f", "lavfi", "-i", test_encode_command::PatternGraph(request.seconds)});
    } else {
        words.insert(words.end(), {"-t", seconds, "-i", "file:" + request.inputFile});
    }
    // The output's frames at the input's rate and size, both starting at zero, so that each
    // output frame meets the input frame shown at the same time.
    std::string output = "[0:v]";
    if (input.rateNumerator > 0 && input.rateDenominator > 0) {
        output += "fps=" + std::to_string(input.rateNumerator) + "/" +
                  std::to_string(input.rateDenominator) + ",";
    }
    output += "setpts=PTS-STARTPTS,scale=" + std::to_string(input.width) + ":" +
              std::to_string(input.height) + ":flags=bicubic,split[out1][out2]";
    const std::string graph = output + ";[1:v]setpts=PTS-STARTPTS,split[in1][in2]"
                                       ";[out1][in1]ssim;[out2][in2]psnr";
    words.insert(words.end(), {"-filter_complex", graph, "-f", "null", "-"});
    return words;
}

std::optional<EncodeQuality> Read(std::string_view errorOutput) {
    // "[Parsed_ssim_6 @ 0x..] SSIM Y:0.98 (17.1) U:.. V:.. All:0.97 (15.6)"
    // "[Parsed_psnr_7 @ 0x..] PSNR y:40.1 u:.. v:.. average:41.2 min:.. max:.."
    const std::string_view ssim = LastLineWith(errorOutput, "SSIM Y:");
    const std::string_view psnr = LastLineWith(errorOutput, "PSNR y:");
    const auto all = After(ssim, " All:");
    const auto allDb = After(ssim.substr(std::min(ssim.size(), ssim.find(" All:"))), "(");
    const auto y = After(psnr, "PSNR y:");
    const auto average = After(psnr, " average:");
    if (!all || !allDb || !y || !average) {
        return std::nullopt;
    }
    EncodeQuality quality;
    quality.ssimAll = *all;
    quality.ssimDb = *allDb;
    quality.psnrY = *y;
    quality.psnrAverage = *average;
    return quality;
}

void AddRows(EncodeReport& report, const EncodeQuality& quality) {
    const auto add = [&](EncodeFact fact, std::string got) {
        report.rows.push_back(
            EncodeRow{fact, EncodeRow::Asked::NotJudged, {}, std::move(got), std::nullopt});
    };
    add(EncodeFact::SsimAll, Decimals(quality.ssimAll, "%.6f"));
    add(EncodeFact::SsimDb, Decimals(quality.ssimDb, "%.2f") + " dB");
    add(EncodeFact::PsnrY, Decimals(quality.psnrY, "%.2f") + " dB");
    add(EncodeFact::PsnrAverage, Decimals(quality.psnrAverage, "%.2f") + " dB");
    if (quality.scaledBack) {
        add(EncodeFact::QualityScaledBack, Size(quality.width, quality.height));
    }
    report.quality = quality;
}

} // namespace quality_measure
