#pragma once

#include <cstdint>

// The settings of the H264 video encoder. rcMode is a mode code (0 CQP, 2 ABR, 4 CBR),
// not a list position; preset, profile and tune are list positions (see h264_tables.h).
struct H264Params {
    std::uint8_t rcMode = 2;
    std::int32_t bitrate = 1000;  // kbit/s, used by ABR and CBR
    std::uint8_t qpConstant = 23; // used by CQP
    std::int32_t maxKeyInt = 250;
    bool bPreset = false;
    std::uint8_t preset = 5;
    std::uint8_t profile = 4;
    std::uint8_t tune = 8;

    bool operator==(const H264Params&) const = default;
};
