/*
 * Turns paths between the toolkit's text and the file system's own bytes, and builds a
 * size-limited whole-file read and a same-file test on ReadRegularFile and StampOf.
 */
#include "fs/file_system.h"

#include "words/words.h"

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

std::optional<std::string> ReadWholeFile(const std::string& nativePath, std::size_t limit,
                                         FileRefusal& refusal) {
    std::vector<char> buffer;
    const std::optional<std::size_t> size = ReadRegularFile(nativePath, limit, buffer, refusal);
    if (!size) {
        return std::nullopt;
    }
    // Tested before the buffer is used: a file over the limit is reported as limit + 1 bytes, and
    // the buffer may not hold them.
    if (*size > limit) {
        refusal = {FileProblem::TooLarge, WordsWith({QT_TRANSLATE_NOOP("Calvaro", "大于 %1 字节")},
                                                    {std::to_string(limit)})};
        return std::nullopt;
    }
    // The buffer can be longer than what was read, so the returned size sets the length.
    return std::string(buffer.data(), *size);
}

bool SameFile(const std::string& a, const std::string& b) {
    if (a == b) {
        return true;
    }
    const std::optional<FileStamp> first = StampOf(a);
    const std::optional<FileStamp> second = StampOf(b);
    // Inode numbers can repeat across devices, so both must match.
    return first && second && first->inode != 0 && first->device == second->device &&
           first->inode == second->inode;
}

} // namespace file_system
