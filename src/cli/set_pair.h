#pragma once

#include "profile/profile_settings.h"

#include <string>
#include <string_view>

// Applies one KEY=VALUE argument of set to the profile. Returns the refusal, naming the
// key or the pair, or an empty text when the field took the value; a refused pair leaves
// the profile as it was.
std::string ApplySetPair(ProfileSettings& profile, std::string_view pair);
