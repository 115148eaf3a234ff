#pragma once

#include "profile/profile_settings.h"

#include <iosfwd>
#include <string>

// Another program keeps the file locked past the wait: said, and nothing is written;
// kExitFailed.
int SayBusy(const std::string& file, std::ostream& err);

// Saves profile to file, saying on err what XML could not hold and why a save failed;
// kExitOk or kExitFailed.
int SaveProfile(const ProfileSettings& profile, const std::string& file, std::ostream& err);
