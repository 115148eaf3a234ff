#pragma once

#include "profile/profile_io.h"

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

// Loads a profile or prints "FILE: reason" on err; unread receives the texts the reader
// did not take as what they say.
std::optional<ProfileSettings> LoadProfile(const std::string& file, std::ostream& err,
                                           std::vector<ProfileUnreadText>* unread = nullptr);
