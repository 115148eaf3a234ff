#pragma once

#include "profile/codec_names.h"

#include <algorithm>
#include <array>
#include <string_view>

// What each program calls the codecs and containers a profile can ask for: the profile's
// name, the FFmpeg encoder, HandBrake's encoder and what ffprobe reports for the output.
// Both exports and the test encode's report read these, so a codec or container added
// here is asked by the exports and judged by the report alike.
namespace encoder_names {

struct Video {
    std::string_view codec;  // the profile's, as codec_names lists it
    std::string_view ffmpeg; // -c:v
    std::string_view probed; // ffprobe's codec_name for the output
};
// By position in codec_names::kVideoCodecs.
inline constexpr std::array<Video, 1> kVideo{{
    {"H264", "libx264", "h264"},
}};

struct Audio {
    std::string_view codec;     // the profile's, as codec_names lists it
    std::string_view ffmpeg;    // -c:a
    std::string_view handbrake; // AudioEncoder
    std::string_view probed;    // ffprobe's codec_name for the output
};
// By position in codec_names::kAudioCodecs.
inline constexpr std::array<Audio, 2> kAudio{{
    {"AAC", "aac", "av_aac", "aac"},
    {"MP3", "libmp3lame", "mp3", "mp3"},
}};

// A container by the name it is chosen by (the output's extension, or a muxer of its own
// given with -f) and the name among ffprobe's format_name list ("matroska,webm") that
// says an output is one.
struct Format {
    std::string_view name;
    std::string_view probed;
};
inline constexpr std::array<Format, 6> kFormats{{
    {"mp4", "mp4"},
    {"mkv", "matroska"},
    {"webm", "webm"},
    {"flv", "flv"},
    {"ts", "mpegts"},
    {"adts", "aac"},
}};

// A pixel format's sample depth and chroma subsampling.
struct PixelFormat {
    std::string_view name; // FFmpeg's pix_fmt, also ffprobe's
    int bitDepth;
    std::string_view chroma;
};
inline constexpr std::array<PixelFormat, 8> kPixelFormats{{
    {"yuv420p", 8, "4:2:0"},
    {"yuvj420p", 8, "4:2:0"},
    {"yuv422p", 8, "4:2:2"},
    {"yuv444p", 8, "4:4:4"},
    {"yuv420p10le", 10, "4:2:0"},
    {"yuv422p10le", 10, "4:2:2"},
    {"yuv444p10le", 10, "4:4:4"},
    {"nv12", 8, "4:2:0"},
}};

template <std::size_t N>
constexpr bool InCodecOrder(const auto& names, const std::array<std::string_view, N>& codecs) {
    if (names.size() != N) {
        return false;
    }
    for (std::size_t i = 0; i < N; ++i) {
        if (names[i].codec != codecs[i]) {
            return false;
        }
    }
    return true;
}
static_assert(InCodecOrder(kVideo, codec_names::kVideoCodecs));
static_assert(InCodecOrder(kAudio, codec_names::kAudioCodecs));

// The entry whose field is key; nullptr when none is.
template <typename Entry, std::size_t N>
constexpr const Entry* Find(const std::array<Entry, N>& table, std::string_view key,
                            std::string_view Entry::*field) {
    const auto found = std::find_if(table.begin(), table.end(),
                                    [&](const Entry& entry) { return entry.*field == key; });
    return found == table.end() ? nullptr : &*found;
}

// Whether ffprobe's comma-separated format_name list holds the format's name for it.
constexpr bool ProbedAs(const Format& format, std::string_view formatNames) {
    while (true) {
        const std::size_t comma = formatNames.find(',');
        if (formatNames.substr(0, comma) == format.probed) {
            return true;
        }
        if (comma == std::string_view::npos) {
            return false;
        }
        formatNames.remove_prefix(comma + 1);
    }
}

} // namespace encoder_names
