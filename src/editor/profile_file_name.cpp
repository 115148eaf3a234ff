#include "editor/profile_file_name.h"

namespace profile_file_name {

bool HasProfileSuffix(QStringView path) {
    return path.endsWith(kSuffix, Qt::CaseInsensitive);
}

QString WithProfileSuffix(const QString& path) {
    if (path.size() > kSuffix.size() && HasProfileSuffix(path)) {
        return path;
    }
    return path + kSuffix.toString();
}

} // namespace profile_file_name
