#pragma once

#include "profile/aac_params.h"
#include "profile/common_params.h"
#include "profile/h264_params.h"

#include <bit>
#include <cstdint>

// One whole profile. A plain value: copies share nothing.
struct ProfileSettings {
    CommonParams common;
    AACParams aac;
    H264Params h264;

    // Frame rates compare by value, so a NaN never equals itself; callers that need
    // "the same bits" compare framerate with std::memcmp or std::bit_cast.
    bool operator==(const ProfileSettings&) const = default;
};

// The same profile to the bit: frame rates compare by their bits, so that a NaN read from a
// file is the same profile after a copy.
inline bool SameBits(const ProfileSettings& a, const ProfileSettings& b) {
    ProfileSettings first = a;
    ProfileSettings second = b;
    first.common.framerate = second.common.framerate = 0.0;
    return first == second && std::bit_cast<std::uint64_t>(a.common.framerate) ==
                                  std::bit_cast<std::uint64_t>(b.common.framerate);
}
