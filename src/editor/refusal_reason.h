#pragma once

#include "encode/encode_failure.h"
#include "profile/profile_io.h"

#include <QString>
#include <optional>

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
// Why a file other than a profile could not be read (a preset, a media file), where the
// window words the problem itself; nothing for one only the file layer's own text tells.
std::optional<QString> ForOtherRead(FileProblem problem);
// What a failed test encode or rate–quality run says, in the window's language, the file
// layer's refusals in the window's words.
QString ForEncode(const EncodeFailure& failure);

} // namespace refusal_reason
