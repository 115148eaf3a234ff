#pragma once

#include "fs/file_problem.h"
#include "profile/profile_settings.h"

#include <QString>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

class QUrl;

// The name of a profile's document element.
inline constexpr std::string_view kProfileRootName = "Profile";

// Larger files are refused unread.
inline constexpr std::size_t kMaxProfileFileSize = std::size_t{16} * 1024 * 1024;

// Why a file was refused, or that it was read.
enum class ProfileLoadStatus {
    Ok,
    NotReadable,   // missing, unreadable, not a regular file, or too large
    NotWellFormed, // not XML; detail holds the position and pugixml's description
    WrongRoot,     // the document element is not "Profile"
    MissingElement // detail holds the path, e.g. "VideoParams/EncoderParams/Tune"
};

// An element whose text did not read as the value it stands for ("abc", "0x10", "nan",
// "1e999", a number beyond its type); its field keeps its default.
struct ProfileUnreadText {
    std::size_t row;  // in profile_format::kElements
    std::string text; // as the file holds it, at most kMaxUnreadTextShown bytes
};
inline constexpr std::size_t kMaxUnreadTextShown = 64;

struct ProfileLoadResult {
    ProfileLoadStatus status = ProfileLoadStatus::Ok;
    std::string detail;
    std::vector<ProfileUnreadText> unread;   // of a file that was read
    FileProblem problem = FileProblem::None; // why, for NotReadable
    std::size_t line = 0;                    // where, for NotWellFormed; 0 when unknown
    std::size_t column = 0;
    int parseStatus = 0; // the XML parser's status code, for NotWellFormed; 0 for none

    explicit operator bool() const { return status == ProfileLoadStatus::Ok; }
    // One line for people in the chosen language, e.g. "missing element
    // VideoParams/EncoderParams/Tune"; the parser's and the system's words as they came.
    std::string Describe() const;
};

struct ProfileSaveResult {
    bool ok = false;
    std::string reason;                      // empty on success
    FileProblem problem = FileProblem::None; // why, on failure
    // Element paths, e.g. "Common/Name", of texts holding characters XML cannot carry,
    // which were stored as U+FFFD.
    std::vector<std::string> replaced;

    explicit operator bool() const { return ok; }
};

// A path "as the program received it" is in the file system's own bytes: a command-line
// argument as given (argv, not QCoreApplication::arguments()), a dropped file's URL
// through ProfilePathOfUrl, a chosen file through ProfilePathOf. A name that is not
// valid UTF-8 keeps its bytes, so reading and saving reach the very file named.
std::string ProfilePathOf(const QString& path);
std::string ProfilePathOfUrl(const QUrl& url); // empty for a URL that is no local file
QString ProfilePathForDisplay(std::string_view nativePath);

// All or nothing: target is replaced only when the whole profile was read. Anything
// but a regular file (FIFO, socket, device, directory) is refused at once with its
// reason, never waited on.
ProfileLoadResult ReadProfileAt(const std::string& nativePath, ProfileSettings& target);
// The same, reading through a caller's buffer kept across many files.
ProfileLoadResult ReadProfileAt(const std::string& nativePath, ProfileSettings& target,
                                std::vector<char>& buffer);
ProfileLoadResult ReadProfileFromMemory(const void* data, std::size_t size,
                                        ProfileSettings& target);

// Replaces the file at path atomically and durably, as file_system::ReplaceFile does; on
// failure an existing file is untouched.
ProfileSaveResult SaveProfileAt(const ProfileSettings& profile, const std::string& nativePath);
// The exact bytes SaveProfileAt writes.
std::string SerializeProfile(const ProfileSettings& profile);
