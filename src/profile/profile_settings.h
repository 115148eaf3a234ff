#pragma once

#include "profile/aac_params.h"
#include "profile/common_params.h"
#include "profile/h264_params.h"

// One whole profile. A plain value: copies share nothing.
struct ProfileSettings {
    CommonParams common;
    AACParams aac;
    H264Params h264;

    // Frame rates compare by value, so a NaN never equals itself; callers that need
    // "the same bits" compare framerate with std::memcmp or std::bit_cast.
    bool operator==(const ProfileSettings&) const = default;
};
