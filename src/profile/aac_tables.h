#pragma once

#include <array>
#include <cstdint>
#include <string_view>

// The AAC page's value tables, shared with the command-line tool.
namespace aac_tables {

// Record value = list position.
inline constexpr std::array<std::string_view, 2> kMpegVersions{"MPEG-4", "MPEG-2"};

// Record value = list position + 1, the MPEG-4 Audio object type number.
inline constexpr std::array<std::string_view, 4> kObjectTypes{
    "MAIN", "LOW(Low Complexity)", "SSR(scaleable sampling rate)", "LTP(Long Term Prediction)"};
// The names the object types usually go by, entry by entry ("LC" rather than "LOW").
inline constexpr std::array<std::string_view, 4> kObjectTypeShortNames{"Main", "LC", "SSR", "LTP"};
// Low Complexity, the object type most AAC encoders write and the only one some know.
inline constexpr std::int32_t kLowComplexity = 2;

// bit/s; the list shows each value / 1000. 140000 (not 144000) is intended.
inline constexpr std::array<std::int32_t, 21> kBitrates{
    10000, 16000,  20000,  32000,  40000,  48000,  56000,  64000,  72000,  80000, 88000,
    96000, 104000, 112000, 120000, 128000, 140000, 160000, 192000, 224000, 256000};

// Record value = list position.
inline constexpr std::array<std::string_view, 2> kOutputTypes{"Raw", "ADTS"};

} // namespace aac_tables
