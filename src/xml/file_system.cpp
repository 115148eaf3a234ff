#include "xml/file_system.h"

#include <QByteArray>
#include <QFile>
#include <QUrl>

namespace file_system {

std::string NativePath(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

std::string NativePathOfUrl(const QUrl& url) {
    if (!url.isLocalFile()) {
        return {};
    }
#ifdef Q_OS_UNIX
    // toLocalFile would decode the escapes as UTF-8 and turn any other byte into U+FFFD.
    return QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1()).toStdString();
#else
    return NativePath(url.toLocalFile());
#endif
}

QString DisplayName(std::string_view nativePath) {
    return QFile::decodeName(
        QByteArray(nativePath.data(), static_cast<qsizetype>(nativePath.size())));
}

} // namespace file_system
