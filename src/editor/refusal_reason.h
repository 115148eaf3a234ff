#pragma once

#include "profile/profile_io.h"

#include <QString>

// What the error boxes say beneath their fixed text: the file and, in the window's language, why it
// was refused or could not be written.
namespace refusal_reason {

QString ForLoad(const QString& path, const ProfileLoadResult& result);
QString ForSave(const QString& path, const ProfileSaveResult& result);
// "文件：path", then "原因：reason".
QString Explain(const QString& path, const QString& reason);
// The same for any other file read (a HandBrake preset) or written in place of an old one.
QString ForRead(const QString& path, FileProblem problem);
QString ForWrite(const QString& path, FileProblem problem);

} // namespace refusal_reason
