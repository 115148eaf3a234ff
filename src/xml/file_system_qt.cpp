#include "xml/file_system.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

// The same operations through Qt alone, for systems without the POSIX calls. Here no
// FIFO can hang a read, and QSaveFile's temporary file carries a name of its own. Qt's
// errors say less than errno, so the reason's code is told from what the path shows.
namespace file_system {
namespace {

FileProblem ProblemOpeningToWrite(const QFileInfo& info, QFileDevice::FileError error) {
    if (info.isDir()) {
        return FileProblem::TargetIsFolder;
    }
    if (!info.absoluteDir().exists()) {
        return FileProblem::FolderMissing;
    }
    return error == QFileDevice::PermissionsError ? FileProblem::PermissionDenied
                                                  : FileProblem::Other;
}

// Qt reports a write that ran out of space as a resource error.
FileProblem ProblemWriting(QFileDevice::FileError error) {
    return error == QFileDevice::ResourceError ? FileProblem::DiskFull : FileProblem::Other;
}

XMLSaveResult SaveFailure(const QString& reason, FileProblem problem) {
    return XMLSaveResult{false, reason.toStdString(), problem};
}

} // namespace

std::optional<std::size_t> ReadRegularFile(const std::string& nativePath, std::size_t limit,
                                           std::vector<char>& buffer, FileRefusal& refusal) {
    const QString path = DisplayName(nativePath);
    const QFileInfo info(path);
    if (info.exists() && !info.isFile()) {
        refusal = {FileProblem::NotRegularFile,
                   info.isDir() ? "is a directory" : "is not a regular file"};
        return std::nullopt;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        refusal = {info.exists() ? FileProblem::PermissionDenied : FileProblem::Missing,
                   file.errorString().toStdString()};
        return std::nullopt;
    }
    const std::size_t cap = limit + 1;
    if (static_cast<std::uint64_t>(file.size()) >= cap) {
        return cap;
    }
    buffer.resize(std::max(buffer.size(), static_cast<std::size_t>(file.size()) + 1));
    const qint64 got = file.read(buffer.data(), static_cast<qint64>(buffer.size()));
    if (got < 0) {
        refusal = {FileProblem::Other, file.errorString().toStdString()};
        return std::nullopt;
    }
    return static_cast<std::size_t>(got);
}

XMLSaveResult ReplaceFile(const std::string& nativePath, std::string_view bytes) {
    if (nativePath.empty()) {
        return XMLSaveResult{false, "empty file name", FileProblem::Other};
    }
    const QString path = DisplayName(nativePath);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return SaveFailure(file.errorString(),
                           ProblemOpeningToWrite(QFileInfo(path), file.error()));
    }
    const auto size = static_cast<qint64>(bytes.size());
    // commit() renames even after a short final flush, so flush and count first.
    if (file.write(bytes.data(), size) != size || !file.flush()) {
        const QString reason = file.errorString();
        const FileProblem problem = ProblemWriting(file.error());
        file.cancelWriting();
        return SaveFailure(
            reason.isEmpty() ? QStringLiteral("could not write the whole file") : reason, problem);
    }
    if (!file.commit()) {
        return SaveFailure(file.errorString(), ProblemWriting(file.error()));
    }
    return XMLSaveResult{true, {}};
}

std::optional<FileStamp> StampOf(const std::string& nativePath) {
    const QFileInfo info(DisplayName(nativePath));
    if (!info.exists()) {
        return std::nullopt;
    }
    constexpr std::int64_t kNsPerMs = 1'000'000;
    return FileStamp{0, 0, info.size(), info.lastModified().toMSecsSinceEpoch() * kNsPerMs};
}

} // namespace file_system
