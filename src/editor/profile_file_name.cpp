/*
 * Tests for and completes the profile suffix, and turns system path bytes into text that maps back
 * to them.
 */
#include "editor/profile_file_name.h"

#include <QFile>

namespace profile_file_name {

bool HasProfileSuffix(QStringView path) {
    return path.endsWith(kSuffix, Qt::CaseInsensitive);
}

QString WithProfileSuffix(const QString& path) {
    // A bare .epfx has no name before its suffix, so it becomes .epfx.epfx.
    if (path.size() > kSuffix.size() && HasProfileSuffix(path)) {
        return path;
    }
    return path + kSuffix.toString();
}

std::optional<QString> DecodeLocalPath(const QByteArray& bytes) {
    QString path = QFile::decodeName(bytes);
    if (QFile::encodeName(path) != bytes) {
        return std::nullopt;
    }
    return path;
}

} // namespace profile_file_name
