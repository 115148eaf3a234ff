#pragma once

#include "encode/encode_report.h"
#include "encode/media_facts.h"
#include "encode/test_encode_request.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// How close a test encode's output is to its input: one FFmpeg run with its own ssim and
// psnr filters in one graph, the output brought to the input's frame rate and size first.
namespace quality_measure {

// The input's picture the output is compared at.
struct Picture {
    int width = 0;
    int height = 0;
    std::int64_t rateNumerator = 0; // 0: unknown, the output's frames are taken as they come
    std::int64_t rateDenominator = 0;
};

// The built-in pattern's picture, or the media file's first video stream; nothing when the
// input has no video.
std::optional<Picture> InputPicture(const TestEncodeRequest& request,
                                    const std::optional<MediaFacts>& input);

// The FFmpeg command, the program's name first. request.inputFile is the name the tool
// reads the input by; the output first, as the filters take the distorted picture first.
std::vector<std::string> Words(const TestEncodeRequest& request, std::string_view outputFile,
                               const Picture& input);

// The scores of the filters' closing lines in FFmpeg's error output; nothing when either
// is missing. Identical frames give infinite decibels, as FFmpeg prints them ("inf").
std::optional<EncodeQuality> Read(std::string_view errorOutput);

// The quality rows, not judged, after the report's own; when the output was scaled back to
// the input's size, a row says so and names the size.
void AddRows(EncodeReport& report, const EncodeQuality& quality);

} // namespace quality_measure
