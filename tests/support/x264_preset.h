#pragma once

#include "profile/h264_tables.h"
#include "profile/profile_settings.h"

#include <algorithm>
#include <cstdint>
#include <gtest/gtest.h>
#include <string_view>

// The profile with x264's preset of that name switched on, as a person picks it on the
// H264 page. The encode tests that are not about the default preset ask for a fast one:
// the same checks at a fraction of the CPU.
inline ProfileSettings WithX264Preset(ProfileSettings profile, std::string_view preset) {
    const auto& names = h264_tables::kPresets;
    const auto found = std::find(names.begin(), names.end(), preset);
    EXPECT_NE(found, names.end()) << "no x264 preset named " << preset;
    profile.h264.bPreset = true;
    profile.h264.preset = static_cast<std::uint8_t>(found - names.begin());
    return profile;
}
