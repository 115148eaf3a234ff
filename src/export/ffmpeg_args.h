#pragma once

#include "export/export_ask.h"
#include "fields/field_warning.h"
#include "profile/profile_settings.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// FFmpeg output options for what a profile describes. Nothing here runs FFmpeg, and no
// text of the profile reaches the options: codec names and list positions only select
// entries of the tables below.
namespace ffmpeg_args {

// By position in h264_tables::kPresets; empty: no -preset ("user define").
inline constexpr std::array<std::string_view, 11> kX264Presets{
    "ultrafast", "superfast", "veryfast", "faster",  "fast", "medium",
    "slow",      "slower",    "veryslow", "placebo", ""};

struct X264Profile {
    std::string_view name;        // -profile:v; empty: no restriction ("none")
    std::string_view pixelFormat; // the profile's chroma format and depth
    bool tenBit;                  // needs an x264 built for 10-bit output
};

// By position in h264_tables::kProfiles. The pixel format goes with the profile:
// without it an RGB source makes x264 pick 4:4:4, which these profiles refuse.
inline constexpr std::array<X264Profile, 5> kX264Profiles{{
    {"baseline", "yuv420p", false},
    {"main", "yuv420p", false},
    {"high", "yuv420p", false},
    {"high10", "yuv420p10le", true},
    {"", "", false},
}};

// The pixel format of a profile that names none: 8-bit 4:2:0, which every player decodes.
// Without it x264 keeps a 10-bit or 4:2:2 input's format, which most players cannot.
inline constexpr std::string_view kPlayablePixelFormat = "yuv420p";

// The list position of the one profile with 10-bit output.
inline constexpr std::uint8_t kTenBitProfile = [] {
    std::uint8_t position = 0;
    while (!kX264Profiles[position].tenBit) {
        ++position;
    }
    return position;
}();

// By position in h264_tables::kTunes; empty: no -tune ("none").
inline constexpr std::array<std::string_view, 9> kX264Tunes{
    "film", "animation", "grain", "stillimage", "psnr", "ssim", "fastdecode", "zerolatency", ""};

struct AacProfile {
    std::string_view name; // -profile:a of FFmpeg's aac encoder; empty: none exists
    bool experimental;     // the encoder wants -strict experimental for it
    bool markedMpeg4;      // the tools are MPEG-2's, but ADTS and MP4 headers say MPEG-4
};

// [mpegVersion][objectType - 1]. FFmpeg's aac encoder has no SSR, and for MPEG-2 only
// Low Complexity.
inline constexpr std::array<std::array<AacProfile, 4>, 2> kAacProfiles{{
    {{{"aac_main", false, false},
      {"aac_low", false, false},
      {"", false, false},
      {"aac_ltp", true, false}}},
    {{{"", false, false}, {"mpeg2_aac_low", false, true}, {"", false, false}, {"", false, false}}},
}};

// -f for each AAC output type, by position in aac_tables::kOutputTypes; empty: the
// container's own framing. A format here is a muxer of its own, for audio-only output.
inline constexpr std::array<std::string_view, 2> kAacOutputFormats{"", "adts"};

// A frame rate as FFmpeg's -r reads it exactly: NTSC rates as their fraction (29.97 ->
// 30000/1001), others as the shorter of their exact fraction and their decimal.
std::string FrameRate(double rate);

struct Options {
    std::vector<std::string> args;
    ExportAsk asked;                    // what args ask, typed
    std::vector<FieldWarning> warnings; // what the options could not express
};

Options ForProfile(const ProfileSettings& profile);

} // namespace ffmpeg_args
