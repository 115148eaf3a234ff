#pragma once

#include "fs/file_problem.h"

#include <string>
#include <utility>
#include <vector>

// Why a test encode, a rate–quality run or keeping an output failed, as codes; the words
// are data (the tools' lines, names, the file layer's reasons), never a sentence of ours.
// encode_failure_words says them in the chosen language.
enum class EncodeFailureCode {
    ToolSaid,          // {0}, {1}, …: the tool's last lines, cut where they name the input
    ToolNotStarted,    // {0}: the tool, {1}: why, as the system said it
    ToolExitCode,      // {0}: the tool, {1}: its exit code
    ToolSignalled,     // {0}: the tool
    InputNoMedia,      // ffprobe found no video or audio in the input
    ProbeEndedEarly,   // ffprobe ended before the encode did
    OutputUnanswered,  // ffprobe's answer for the output did not read
    NoQuality,         // FFmpeg gave no SSIM or PSNR
    InputUnreadable,   // {0}: the file layer's reason; problem
    NoTemporaryFolder, // {0}: where it was to be, {1}: the file layer's reason
    NoOutputToKeep,
    EmptyFileName,
    FileRefused,       // {0}: the file layer's reason, all there is to say; problem
    RangeNotSpannable, // a rate–quality range no curve can span
    NoRateToVary,      // the profile's rate control has no mode or no bitrate
    NoVideoToMeasure,  // a rate–quality point's output has no video
};

struct EncodeFailure {
    EncodeFailure() = default;
    // NOLINTNEXTLINE(google-explicit-constructor): a code alone reads as the failure
    EncodeFailure(EncodeFailureCode what, std::vector<std::string> said = {},
                  FileProblem refused = FileProblem::None)
        : code(what), words(std::move(said)), problem(refused) {}

    EncodeFailureCode code = EncodeFailureCode::ToolSaid;
    std::vector<std::string> words;
    // The file layer's, for a file it refused; None otherwise.
    FileProblem problem = FileProblem::None;
};
