#pragma once

#include "fields/field_warning.h"
#include "profile/profile_settings.h"

#include <vector>

// The values of a loadable profile that the editor's pages cannot show or would
// correct, one warning each in record order, e.g. "h264.qpConstant 70 is outside 0–69".
std::vector<FieldWarning> StrictCheck(const ProfileSettings& profile);
