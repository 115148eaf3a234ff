/*
 * Checks, reads, stamps and replaces files named by native path strings, and turns refusals into a
 * FileProblem code with a text. The saving functions hand a writer callback to Replace, which
 * checks the target, fills a QSaveFile and commits it, so the old file stays in place until the
 * new content is complete. The reading side asks QFileInfo about the path first and reports a
 * refusal through an out parameter or a returned optional. Nothing is remembered between calls, so
 * each one looks at the path afresh.
 */
#include "fs/file_reason_text.h"
#include "fs/file_system.h"
#include "words/words.h"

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

// Asks the path before trusting the error: a folder in the target's place comes first, then a
// missing parent folder, and only when neither explains the failure does Qt's own error decide.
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

FileSaveResult SaveFailure(const QString& reason, FileProblem problem) {
    return FileSaveResult{false, reason.toStdString(), problem};
}

// Writes a save's content; false when it could not be written whole.
using ContentWriter = std::function<bool(QSaveFile& file)>;

FileSaveResult Replace(const std::string& nativePath, const ContentWriter& write) {
    if (const FileSaveResult checked = CheckReplaceable(nativePath); !checked) {
        return checked;
    }
    const QString path = DisplayName(nativePath);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return SaveFailure(file.errorString(),
                           ProblemOpeningToWrite(QFileInfo(path), file.error()));
    }
    // commit() renames even after a short final flush, so flush and count first.
    if (!write(file) || !file.flush()) {
        // Text and code are taken while they still describe the failed write. cancelWriting then
        // has the temporary file dropped, and the target keeps its old content.
        const QString reason = file.errorString();
        const FileProblem problem = ProblemWriting(file.error());
        file.cancelWriting();
        return SaveFailure(
            reason.isEmpty() ? Words(QT_TRANSLATE_NOOP("Calvaro", "无法写入整个文件")) : reason,
            problem);
    }
    // The target changes only here; a return before this point leaves it as it was, because
    // QSaveFile discards an uncommitted temporary file when destroyed.
    if (!file.commit()) {
        return SaveFailure(file.errorString(), ProblemWriting(file.error()));
    }
    return FileSaveResult{true, {}};
}

} // namespace

// The result is the number of bytes placed at the front of buffer, or limit + 1 for a file too
// long to take. Callers must compare it with limit before using buffer, and must not go by
// buffer.size(), which can be larger.
std::optional<std::size_t> ReadRegularFile(const std::string& nativePath, std::size_t limit,
                                           std::vector<char>& buffer, FileRefusal& refusal) {
    const QString path = DisplayName(nativePath);
    const QFileInfo info(path);
    // A missing path passes this test on purpose: the failed open below then reports it as Missing
    // with Qt's text.
    if (info.exists() && !info.isFile()) {
        refusal = {FileProblem::NotRegularFile,
                   WordsWith({info.isDir() ? kIsDirectory : kNotRegularFile})};
        return std::nullopt;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        refusal = {info.exists() ? FileProblem::PermissionDenied : FileProblem::Missing,
                   file.errorString().toStdString()};
        return std::nullopt;
    }
    const std::size_t cap = limit + 1;
    // With a limit of 100, a file of 101 bytes or more returns 101 here, and buffer is neither
    // resized nor filled.
    if (static_cast<std::uint64_t>(file.size()) >= cap) {
        return cap;
    }
    // The buffer only grows, so it can be reused across calls. The byte beyond the reported size
    // lets the read notice a file that has grown since it was measured.
    buffer.resize(std::max(buffer.size(), static_cast<std::size_t>(file.size()) + 1));
    const qint64 got = file.read(buffer.data(), static_cast<qint64>(buffer.size()));
    if (got < 0) {
        refusal = {FileProblem::Other, file.errorString().toStdString()};
        return std::nullopt;
    }
    return static_cast<std::size_t>(got);
}

std::optional<FileRefusal> RegularFileRefusal(const std::string& nativePath) {
    const QFileInfo info(DisplayName(nativePath));
    if (!info.exists()) {
        // The system's own words where POSIX reaches files, kept alike in every language.
        return FileRefusal{FileProblem::Missing, "No such file or directory"};
    }
    if (!info.isFile()) {
        return FileRefusal{FileProblem::NotRegularFile,
                           WordsWith({info.isDir() ? kIsDirectory : kNotRegularFile})};
    }
    if (!info.isReadable()) {
        return FileRefusal{FileProblem::PermissionDenied, "Permission denied"};
    }
    return std::nullopt;
}

std::optional<int> OpenRegularFile(const std::string& nativePath, FileRefusal& refusal) {
    if (std::optional<FileRefusal> refused = RegularFileRefusal(nativePath)) {
        refusal = std::move(*refused);
        return std::nullopt;
    }
    // There is no descriptor to give, so success is the engaged optional and not the sign of its
    // value. CloseFile accepts this -1 and does nothing.
    return -1;
}

void CloseFile(int) {}

FileSaveResult CheckReplaceable(const std::string& nativePath) {
    if (nativePath.empty()) {
        return FileSaveResult{false, WordsWith({kEmptyFileName}), FileProblem::Other};
    }
    const QFileInfo old(DisplayName(nativePath));
    // Folders are tested before the general "not a regular file" case, which would otherwise take
    // them and lose the more exact reason.
    if (old.isDir()) {
        return SaveFailure(Words(kIsDirectory), FileProblem::TargetIsFolder);
    }
    if (old.exists() && !old.isFile()) {
        return SaveFailure(Words(kNotRegularFile), FileProblem::NotRegularFile);
    }
    if (old.exists() && !old.isWritable()) {
        return SaveFailure(Words(kReadOnly), FileProblem::ReadOnly);
    }
    // A target that doesn't exist yet is fine as long as its folder does, since saving then
    // creates it.
    if (!old.exists() && !old.absoluteDir().exists()) {
        return SaveFailure(QStringLiteral("No such file or directory"), FileProblem::FolderMissing);
    }
    return FileSaveResult{true, {}};
}

FileSaveResult ReplaceFile(const std::string& nativePath, std::string_view bytes) {
    // Capturing the view is enough, because Replace runs the callback before it returns. A short
    // write compares unequal and fails the save.
    return Replace(nativePath, [bytes](QSaveFile& file) {
        const auto size = static_cast<qint64>(bytes.size());
        return file.write(bytes.data(), size) == size;
    });
}

FileSaveResult ReplaceFileWithCopy(const std::string& nativePath, const std::string& sourcePath,
                                   const std::function<bool()>& stopped) {
    // The source is opened before Replace is entered, so an unreadable source never touches the
    // target.
    QFile source(DisplayName(sourcePath));
    if (!source.open(QIODevice::ReadOnly)) {
        return SaveFailure(source.errorString(), FileProblem::Other);
    }
    return Replace(nativePath, [&source, &stopped](QSaveFile& file) {
        constexpr qint64 kPieceBytes = qint64{1} << 20;
        while (!source.atEnd()) {
            const QByteArray piece = source.read(kPieceBytes);
            // An empty piece counts as a failure only together with a read error. stopped is asked
            // after each piece is written, the last included; an empty function means the copy
            // can't be stopped. A source of 2.5 MiB goes in three pieces and asks three times.
            if ((piece.isEmpty() && source.error() != QFileDevice::NoError) ||
                file.write(piece) != piece.size() || (stopped && stopped())) {
                return false;
            }
        }
        return true;
    });
}

std::optional<FileStamp> StampOf(const std::string& nativePath) {
    const QFileInfo info(DisplayName(nativePath));
    if (!info.exists()) {
        return std::nullopt;
    }
    constexpr std::int64_t kNsPerMs = 1'000'000;
    // The first two fields stay 0 here. Qt gives the time in milliseconds, so 1,500 ms becomes
    // 1,500,000,000 ns, and two changes within one millisecond that leave the size alike give
    // equal stamps.
    return FileStamp{0, 0, info.size(), info.lastModified().toMSecsSinceEpoch() * kNsPerMs};
}

} // namespace file_system
