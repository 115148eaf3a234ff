#pragma once

#include "encode/media_facts.h"
#include "encode/test_encode_request.h"
#include "export/export_ask.h"

#include <optional>
#include <string>
#include <vector>

// What a test encode asked of the encoder beside what the output holds, row by row.
// Values are language-free texts ("1280x720", "25/1", "High", "1000 kbit/s"); the words
// around them come from encode_report_words, in the language chosen.

enum class EncodeFact {
    Container,
    VideoCodec,
    H264Profile,
    PixelFormat,
    BitDepth, // bits per sample, as the pixel format has them
    Chroma,   // chroma subsampling, as the pixel format has it
    Size,
    DisplayAspect, // the picture's shape as shown, width:height
    SampleAspect,  // a pixel's shape, width:height
    FrameRate,
    FrameCount,
    KeyframeGap,
    VideoBitrate,
    AudioCodec,
    AacProfile,
    AudioBitrate,
    SampleRate,
    Channels,
    FileSize,
    // How close the output is to the input, as FFmpeg's ssim and psnr filters measure it.
    SsimAll,
    SsimDb,
    PsnrY,
    PsnrAverage,
    QualityScaledBack, // the size the output was scaled back to, to compare at the input's
};

struct EncodeRow {
    enum class Asked {
        Nothing,      // the profile asks nothing of it; only what was got is shown
        Value,        // asked is the profile's value
        FromInput,    // the profile follows the input, and asked is the input's value
        NoStream,     // the profile asks for no such stream
        InputHasNone, // the profile asks for one, but the input has none to encode
        NotJudged,    // a measure given as it is, with no threshold to meet
        NotMapped,    // the profile asks askedValue, which the export cannot pass to the
                      // encoder: not judged, and the report is not all got
    };
    // How far a missed value is from the asked one.
    enum class Unit {
        None,      // the texts differ; nothing to count
        Percent,   // signed: above (+) or below (-) the asked value
        Frames,    // signed: more (+) or fewer (-) frames than asked
        PerSecond, // signed: frames per second
    };
    struct Miss {
        Unit unit = Unit::None;
        double amount = 0.0;
    };

    EncodeFact fact;
    Asked asked = Asked::Nothing;
    std::string askedValue;
    std::string got; // empty: the output has no such stream or value
    std::optional<Miss> miss;
};

// Whether a fact is a stream's codec: an empty got then means the output has no such
// stream, which renderers say as such.
constexpr bool IsStreamCodec(EncodeFact fact) {
    return fact == EncodeFact::VideoCodec || fact == EncodeFact::AudioCodec;
}

// The output measured against its input. Decibels are infinite for identical frames.
struct EncodeQuality {
    double ssimAll = 0.0; // 0..1
    double ssimDb = 0.0;
    double psnrY = 0.0;
    double psnrAverage = 0.0;
    int width = 0; // the input's size, which the output was compared at
    int height = 0;
    bool scaledBack = false; // the output had another size and was scaled to the input's
};

// What the rows alone do not say: why a row missed, or what was not judged.
struct EncodeNote {
    enum class Kind {
        Stretched,         // the output's shape (to) is not the input's (from)
        VariableRateInput, // the input's frames are not evenly spaced: from is its nominal
                           // rate, to its average; the frame count asks a constant rate's
        VideoNotMapped,    // the export has no encoder for the profile's video codec (from)
        AudioNotMapped,    // nor for its audio codec (from)
    };
    Kind kind;
    std::string from;
    std::string to;
};

struct EncodeReport {
    std::vector<EncodeRow> rows;
    std::vector<EncodeNote> notes;
    std::optional<EncodeQuality> quality; // nothing: not measured (no video, or switched off)

    // No row missed, and none went unjudged for want of a mapping.
    bool AllGot() const;
};

// Whether a row is one the report could not judge because the export cannot ask it.
constexpr bool IsNotMapped(const EncodeRow& row) {
    return row.asked == EncodeRow::Asked::NotMapped;
}

// Within this fraction of the asked value a bitrate counts as got: x264's rate control
// settles over seconds, and two-second clips land within about 12 %.
inline constexpr double kBitrateTolerance = 0.15;
// The frame count may differ by this many frames from length x rate: containers round
// the last frame's timestamp.
inline constexpr int kFrameCountSlack = 1;
// Shapes within this fraction of each other are the same: sizes rounded to even numbers
// (1366x768 beside 1280x720) are not stretched.
inline constexpr double kAspectTolerance = 0.01;
// An input whose average frame rate is off its nominal rate by more than this fraction
// has a variable frame rate.
inline constexpr double kVariableRateTolerance = 0.01;

// Compares the output's facts with what the request's profile asks; the input's facts
// stand for what "same as input" means (for the built-in pattern, pass nothing).
EncodeReport CompareEncode(const TestEncodeRequest& request, const std::optional<MediaFacts>& input,
                           const MediaFacts& output);
// The same for what an export asked, as test_encode_command::OutputAsk gives it for the
// request; the request gives the input and the length.
EncodeReport CompareEncode(const ExportAsk& asked, const TestEncodeRequest& request,
                           const std::optional<MediaFacts>& input, const MediaFacts& output);
