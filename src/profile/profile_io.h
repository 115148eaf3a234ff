#pragma once

#include "profile/profile_settings.h"
#include "xml/xml_result.h"

#include <QString>
#include <cstddef>
#include <string>

// Why a file was refused, or that it was read.
enum class ProfileLoadStatus {
    Ok,
    NotReadable,   // missing, unreadable, a directory, or too large
    NotWellFormed, // not XML; detail holds the position and pugixml's description
    WrongRoot,     // the document element is not "Profile"
    MissingElement // detail holds the path, e.g. "VideoParams/EncoderParams/Tune"
};

struct ProfileLoadResult {
    ProfileLoadStatus status = ProfileLoadStatus::Ok;
    std::string detail;
    FileProblem problem = FileProblem::None; // why, for NotReadable
    std::size_t line = 0;                    // where, for NotWellFormed; 0 when unknown
    std::size_t column = 0;

    explicit operator bool() const { return status == ProfileLoadStatus::Ok; }
    // One line for people, e.g. "missing element VideoParams/EncoderParams/Tune".
    std::string Describe() const;
};

struct ProfileSaveResult {
    bool ok = false;
    std::string reason; // empty on success
    FileProblem problem = FileProblem::None;

    explicit operator bool() const { return ok; }
};

// All or nothing: target is replaced only when the whole profile was read.
ProfileLoadResult ReadProfile(const QString& path, ProfileSettings& target);
ProfileLoadResult ReadProfileFromMemory(const void* data, std::size_t size,
                                        ProfileSettings& target);
bool LoadProfile(const QString& path, ProfileSettings& target);

// Replaces the file at path atomically; on failure an existing file is untouched.
ProfileSaveResult SaveProfile(const ProfileSettings& profile, const QString& path);
// The exact bytes SaveProfile writes.
std::string SerializeProfile(const ProfileSettings& profile);
