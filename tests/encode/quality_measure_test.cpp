/*
 * Covers both ends of a quality measurement without running FFmpeg: reading the SSIM and PSNR
 * scores out of its log, and building the command that would print them. For the command,
 * InputPicture first settles the size and rate to compare at, from the request alone for the
 * built-in pattern or from the probed facts for a file, and Words turns that into arguments.
 * Without a picture there is nothing to build a command from.
 */
#include "encode/quality_measure.h"

#include <cmath>
#include <gtest/gtest.h>

// Measuring a test encode against its input: the command and what is read from FFmpeg.
namespace {

// Sets only the four scores; the other fields keep their defaults and are not compared.
EncodeQuality Scores(double ssimAll, double ssimDb, double psnrY, double psnrAverage) {
    EncodeQuality quality;
    quality.ssimAll = ssimAll;
    quality.ssimDb = ssimDb;
    quality.psnrY = psnrY;
    quality.psnrAverage = psnrAverage;
    return quality;
}

TEST(QualityMeasureTest, TheScoresAreReadFromTheFiltersClosingLines) {
    struct Case {
        const char* what;
        const char* log;
        std::optional<EncodeQuality> quality; // width, height and scaledBack are not read
    };
    const double inf = std::numeric_limits<double>::infinity();
    // The two score lines may come in either order, with other lines around them and with CRLF
    // endings. Both are needed: one alone gives nothing, and so does an SSIM line that stops
    // before the decibels in brackets.
    const Case cases[] = {
        {"both",
         "Stream mapping:\n"
         "[Parsed_psnr_7 @ 0x5564] PSNR y:21.733060 u:19.868481 v:16.914085 average:20.185063 "
         "min:18.695278 max:28.850668\n"
         "[Parsed_ssim_6 @ 0x5564] SSIM Y:0.828081 (7.646756) U:0.746474 (5.959781) V:0.756915 "
         "(6.142413) All:0.802619 (7.046940)\n",
         Scores(0.802619, 7.046940, 21.733060, 20.185063)},
        {"identical frames",
         "[Parsed_ssim_0 @ 0x1] SSIM Y:1.000000 (inf) U:1.000000 (inf) V:1.000000 (inf) "
         "All:1.000000 (inf)\n"
         "[Parsed_psnr_1 @ 0x2] PSNR y:inf u:inf v:inf average:inf min:inf max:inf\n",
         Scores(1.0, inf, inf, inf)},
        {"gray: no chroma",
         "[Parsed_ssim_0 @ 0x1] SSIM Y:0.900000 (10.000000) All:0.900000 (10.000000)\r\n"
         "[Parsed_psnr_1 @ 0x2] PSNR y:30.000000 average:30.000000 min:29.0 max:31.0\r\n",
         Scores(0.9, 10.0, 30.0, 30.0)},
        {"no psnr line", "[Parsed_ssim_0 @ 0x1] SSIM Y:0.9 (10.0) All:0.9 (10.0)\n", std::nullopt},
        {"no ssim line", "[Parsed_psnr_1 @ 0x2] PSNR y:30.0 average:30.0 min:29 max:31\n",
         std::nullopt},
        {"cut short", "SSIM Y:0.9 (10.0) All:0.9\nPSNR y:30.0 average:30.0\n", std::nullopt},
        {"nothing", "", std::nullopt},
    };
    for (const Case& c : cases) {
        const std::optional<EncodeQuality> read = quality_measure::Read(c.log);
        // Stops here when only one side has a value, as the lines below dereference both.
        ASSERT_EQ(read.has_value(), c.quality.has_value()) << c.what;
        if (read) {
            // Exact comparison works because both sides come from the same decimal digits, and
            // infinity equals itself, whereas a difference of two infinities would be NaN.
            EXPECT_EQ(read->ssimAll, c.quality->ssimAll) << c.what;
            EXPECT_EQ(read->ssimDb, c.quality->ssimDb) << c.what;
            EXPECT_EQ(read->psnrY, c.quality->psnrY) << c.what;
            EXPECT_EQ(read->psnrAverage, c.quality->psnrAverage) << c.what;
        }
    }
}

TEST(QualityMeasureTest, TheOutputIsBroughtToTheInputsRateAndSizeAndTheInputReadAsEncoded) {
    TestEncodeRequest pattern;
    pattern.seconds = 3;
    // The pattern needs no probed facts: its size is part of the request.
    const auto patternPicture = quality_measure::InputPicture(pattern, std::nullopt);
    ASSERT_TRUE(patternPicture);
    EXPECT_EQ(patternPicture->width, 1280);
    EXPECT_EQ(patternPicture->height, 720);
    const std::vector<std::string> patternWords =
        quality_measure::Words(pattern, "/tmp/x/output.mp4", *patternPicture);
    // The output is input 0 and the reference is input 1, which the filter graph relies on. Both
    // clocks restart at zero so that frames pair up from the first one, and each side is split
    // because a filter output can feed only one filter. The log level must let "info" through,
    // since the filters print their scores there, and the null format writes no file.
    const std::vector<std::string> expected{
        "ffmpeg",
        "-hide_banner",
        "-nostdin",
        "-nostats",
        "-loglevel",
        "info",
        "-i",
        "file:/tmp/x/output.mp4",
        "-f",
        "lavfi",
        "-i",
        "testsrc2=size=1280x720:rate=25:duration=3",
        "-filter_complex",
        "[0:v]fps=25/1,setpts=PTS-STARTPTS,scale=1280:720:flags=bicubic,split[out1][out2];"
        "[1:v]setpts=PTS-STARTPTS,split[in1][in2];[out1][in1]ssim;[out2][in2]psnr",
        "-f",
        "null",
        "-"};
    EXPECT_EQ(patternWords, expected);

    TestEncodeRequest file;
    file.seconds = 2;
    file.inputFile = "/dev/fd/7";
    MediaFacts facts;
    facts.video = MediaFacts::Video{};
    facts.video->width = 320;
    facts.video->height = 180;
    facts.video->rateNumerator = 30000;
    facts.video->rateDenominator = 1001;
    const auto filePicture = quality_measure::InputPicture(file, facts);
    ASSERT_TRUE(filePicture);
    const std::vector<std::string> fileWords =
        quality_measure::Words(file, "/tmp/-o.mkv", *filePicture);
    // Skips the six words from "ffmpeg" to "info" and takes the next seven, which leaves the
    // filter graph at index 13. The "-t 2" stands before the second "-i", so it limits how much of
    // the input is read and not the output.
    const std::vector<std::string> from(fileWords.begin() + 6, fileWords.begin() + 13);
    EXPECT_EQ(from, (std::vector<std::string>{"-i", "file:/tmp/-o.mkv", "-t", "2", "-i",
                                              "file:/dev/fd/7", "-filter_complex"}));
    // The rate stays the fraction 30000/1001, as a rounded 29.97 would slowly drift from the
    // input's frames.
    EXPECT_TRUE(fileWords[13].starts_with(
        "[0:v]fps=30000/1001,setpts=PTS-STARTPTS,scale=320:180:flags=bicubic,"))
        << fileWords[13];

    // An input without video, or not read yet, has nothing to compare with.
    facts.video.reset();
    EXPECT_FALSE(quality_measure::InputPicture(file, facts));
    EXPECT_FALSE(quality_measure::InputPicture(file, std::nullopt));
}

} // namespace
