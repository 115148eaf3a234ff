#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <optional>

// The ".epfx" suffix rules shared by the command line, drops and Save As.
namespace profile_file_name {

inline constexpr QStringView kSuffix = u".epfx";

// True when path ends in ".epfx" in any letter case (".epfx" alone included).
bool HasProfileSuffix(QStringView path);
// The name Save As writes: path with ".epfx" appended unless it is longer than the
// suffix and already ends in it.
QString WithProfileSuffix(const QString& path);

// A path as the system handed it over (command line, drop) in its own bytes, as the
// editor's text; nullopt when no text names those very bytes, as for a name that is not
// valid in the system's encoding: opening the decoded text would open another file.
std::optional<QString> DecodeLocalPath(const QByteArray& bytes);

} // namespace profile_file_name
