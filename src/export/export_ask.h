#pragma once

#include "export/encoder_names.h"
#include "profile/h264_tables.h"

#include <cstdint>
#include <optional>
#include <string>

// What an export asks of the encoder, typed, beside the words or settings that ask it: a
// report of what an encode made can judge it without reading the words back.
namespace export_ask {

struct Size {
    int width = 0;
    int height = 0;
};
struct RateControl {
    h264_tables::RateControl kind;
    std::int32_t value; // kbit/s, or the quantizer
};
struct Video {
    std::string codec; // the profile's ("H264", or one no encoder here takes)
    // nullptr: no encoder takes codec, and the export asks the encoder nothing; the
    // fields below then hold what the profile asks that the export could not pass on.
    const encoder_names::Video* encoder = nullptr;
    std::optional<Size> size; // exactly this many square pixels; nothing: the input's
    std::string rate;         // as -r takes it ("30000/1001"); empty: the input's
    std::string pixelFormat;  // "yuv420p"; empty: the encoder's choice
    std::string h264Profile;  // x264's name ("high"); empty: none asked
    std::optional<RateControl> rateControl;
    std::optional<std::int32_t> keyInterval; // frames between keyframes, at most
};
struct Audio {
    std::string codec;                             // the profile's
    const encoder_names::Audio* encoder = nullptr; // nullptr: no encoder takes codec
    std::string aacProfile;                        // FFmpeg's -profile:a; empty: none
    std::optional<std::int32_t> bitrate;           // bit/s
};

} // namespace export_ask

// The parts stand outside: a class nested with member initializers is not yet default
// constructible where its enclosing class names std::optional of it (clang refuses
// optional::emplace() then).
struct ExportAsk {
    using Size = export_ask::Size;
    using RateControl = export_ask::RateControl;
    using Video = export_ask::Video;
    using Audio = export_ask::Audio;

    std::optional<Video> video; // nothing: no video stream
    std::optional<Audio> audio; // nothing: no audio stream
    // A muxer of its own the profile names ("adts"); empty: the output's container.
    std::string format;
};
