#pragma once

#include "profile/profile_settings.h"

#include <string>
#include <vector>

// One line per field whose shown value differs, in record order:
// "h264.bitrate: 1000 → 2500". Empty when the profiles show the same.
std::vector<std::string> DiffProfiles(const ProfileSettings& from, const ProfileSettings& to);
