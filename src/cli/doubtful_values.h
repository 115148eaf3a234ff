#pragma once

#include "fields/field_warning.h"
#include "profile/profile_io.h"

#include <iosfwd>
#include <span>
#include <vector>

// Every value of profile that the strict check (or the unit check) doubts, in check's
// words; a unit slip says more than the strict check's word on the same field.
// unread: texts of the file being rewritten that were not read as what they say.
std::vector<FieldWarning> DoubtfulValues(const ProfileSettings& profile,
                                         std::span<const ProfileUnreadText> unread);

// Written all the same: each value fits the file, only it is unlikely or one the editor's
// pages would correct. Given the profile as it was read (before), only what the change
// made doubtful is said: set does not repeat what check --strict says of the file already.
void WarnDoubtfulValues(const ProfileSettings& profile, std::span<const ProfileUnreadText> unread,
                        std::ostream& err, const ProfileSettings* before = nullptr);
