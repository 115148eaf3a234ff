#include "xml/file_system.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

// The same operations through Qt alone, for systems without the POSIX calls. Here no
// FIFO can hang a read, and QSaveFile's temporary file carries a name of its own.
namespace file_system {

std::optional<std::size_t> ReadRegularFile(const std::string& nativePath, std::size_t limit,
                                           std::vector<char>& buffer, std::string& reason) {
    const QString path = DisplayName(nativePath);
    const QFileInfo info(path);
    if (info.exists() && !info.isFile()) {
        reason = info.isDir() ? "is a directory" : "is not a regular file";
        return std::nullopt;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        reason = file.errorString().toStdString();
        return std::nullopt;
    }
    const std::size_t cap = limit + 1;
    if (static_cast<std::uint64_t>(file.size()) >= cap) {
        return cap;
    }
    buffer.resize(std::max(buffer.size(), static_cast<std::size_t>(file.size()) + 1));
    const qint64 got = file.read(buffer.data(), static_cast<qint64>(buffer.size()));
    if (got < 0) {
        reason = file.errorString().toStdString();
        return std::nullopt;
    }
    return static_cast<std::size_t>(got);
}

XMLSaveResult ReplaceFile(const std::string& nativePath, std::string_view bytes) {
    if (nativePath.empty()) {
        return XMLSaveResult{false, "empty file name"};
    }
    QSaveFile file(DisplayName(nativePath));
    if (!file.open(QIODevice::WriteOnly)) {
        return XMLSaveResult{false, file.errorString().toStdString()};
    }
    const auto size = static_cast<qint64>(bytes.size());
    // commit() renames even after a short final flush, so flush and count first.
    if (file.write(bytes.data(), size) != size || !file.flush()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return XMLSaveResult{false, reason.isEmpty() ? "could not write the whole file"
                                                     : reason.toStdString()};
    }
    if (!file.commit()) {
        return XMLSaveResult{false, file.errorString().toStdString()};
    }
    return XMLSaveResult{true, {}};
}

std::optional<FileStamp> StampOf(const std::string& nativePath) {
    const QFileInfo info(DisplayName(nativePath));
    if (!info.exists()) {
        return std::nullopt;
    }
    constexpr std::int64_t kNsPerMs = 1'000'000;
    return FileStamp{0, 0, info.size(),
                     info.lastModified().toMSecsSinceEpoch() * kNsPerMs};
}

} // namespace file_system
