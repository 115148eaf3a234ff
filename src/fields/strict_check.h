#pragma once

#include "fields/field_warning.h"
#include "profile/profile_io.h"
#include "profile/profile_settings.h"

#include <span>
#include <vector>

// The values of a loadable profile that the editor's pages cannot show or would
// correct, one warning each in record order, e.g. "h264.qpConstant 70 is outside 0–69".
std::vector<FieldWarning> StrictCheck(const ProfileSettings& profile);
// The same after the warnings, first and in file order, for each element text the
// reader did not take as what it says.
std::vector<FieldWarning> StrictCheck(const ProfileSettings& profile,
                                      std::span<const ProfileUnreadText> unread);
