/*
 * Infers why an open failed by probing the path afterwards, where the first matching check wins,
 * and maps write errors from Qt's code.
 */
#include "xml/file_problem.h"

#include <QDir>
#include <QFileInfo>

FileProblem ProblemOpeningToRead(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists()) {
        return FileProblem::Missing;
    }
    if (!info.isFile()) {
        return FileProblem::NotRegularFile;
    }
    // Reached by elimination: the path exists and is a file.
    return FileProblem::PermissionDenied;
}

FileProblem ProblemOpeningToWrite(const QString& path) {
    const QFileInfo info(path);
    if (info.isDir()) {
        return FileProblem::TargetIsFolder;
    }
    // A missing target is no problem for a save, but a missing folder is.
    if (!info.absoluteDir().exists()) {
        return FileProblem::FolderMissing;
    }
    return FileProblem::PermissionDenied;
}

FileProblem ProblemWriting(QFileDevice::FileError error) {
    // Qt reports a write that ran out of space (ENOSPC) as a resource error.
    return error == QFileDevice::ResourceError ? FileProblem::DiskFull : FileProblem::Other;
}
