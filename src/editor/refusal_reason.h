#pragma once

#include "profile/profile_io.h"

#include <QString>

// What the error boxes say beneath their fixed text: the file and, in Chinese, why it
// was refused or could not be written.
namespace refusal_reason {

QString ForLoad(const QString& path, const ProfileLoadResult& result);
QString ForSave(const QString& path, const ProfileSaveResult& result);

} // namespace refusal_reason
