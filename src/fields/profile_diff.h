#pragma once

#include "profile/profile_settings.h"

#include <string>
#include <vector>

// One line per field whose shown value differs, in show's order: "h264.bitrate: 1000 →
// 2500"; a list field names its entries too: "h264.preset: 5 (medium(default)) → 2
// (veryfast)". Empty when the profiles show the same.
std::vector<std::string> DiffProfiles(const ProfileSettings& from, const ProfileSettings& to);
