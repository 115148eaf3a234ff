#pragma once

#include "profile/profile_io.h"

#include <QString>

// The profile API takes paths as the file system's bytes; tests mostly hold QStrings
// from QTemporaryDir. These read and save through the very same calls the program makes.
inline ProfileLoadResult ReadProfile(const QString& path, ProfileSettings& target) {
    return ReadProfileAt(ProfilePathOf(path), target);
}

inline bool LoadProfile(const QString& path, ProfileSettings& target) {
    return static_cast<bool>(ReadProfile(path, target));
}

inline ProfileSaveResult SaveProfile(const ProfileSettings& profile, const QString& path) {
    return SaveProfileAt(profile, ProfilePathOf(path));
}
