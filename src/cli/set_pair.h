#pragma once

#include "profile/profile_settings.h"

#include <optional>
#include <string>
#include <string_view>

// One KEY=VALUE argument of set, applied to the profile.
struct SetPairResult {
    std::string error; // the refusal, naming the key or the pair; empty when taken
};

// A refused pair leaves the profile as it was.
SetPairResult ApplySetPair(ProfileSettings& profile, std::string_view pair);
