#pragma once

#include "profile/profile_settings.h"

#include <string>
#include <vector>

// The values of a loadable profile that the editor's pages cannot show or would
// correct, one message each in record order, e.g. "h264.qpConstant 70 is outside 0–69".
std::vector<std::string> StrictCheck(const ProfileSettings& profile);
