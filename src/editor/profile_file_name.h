#pragma once

#include <QString>
#include <QStringView>

// The ".epfx" suffix rules shared by the command line, drops and Save As.
namespace profile_file_name {

inline constexpr QStringView kSuffix = u".epfx";

// True when path ends in ".epfx" in any letter case (".epfx" alone included).
bool HasProfileSuffix(QStringView path);
// The name Save As writes: path with ".epfx" appended unless it is longer than the
// suffix and already ends in it.
QString WithProfileSuffix(const QString& path);

} // namespace profile_file_name
