#pragma once

#include <array>
#include <string_view>

// Codec names as the Basic page lists them and the profile stores them.
namespace codec_names {

inline constexpr std::array<std::string_view, 1> kVideoCodecs{"H264"};
inline constexpr std::array<std::string_view, 2> kAudioCodecs{"AAC", "MP3"};
inline constexpr std::string_view kAacCodec = kAudioCodecs[0];

} // namespace codec_names
