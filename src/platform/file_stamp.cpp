/*
 * Reads a file's identity, size and modification time into a value that two calls can compare,
 * with a Unix path and a coarser one built on QFileInfo.
 */
#include "platform/file_stamp.h"

#include <QFile>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#else
#include <QDateTime>
#include <QFileInfo>
#endif

CFileStamp CFileStamp::Of(const QString& path) {
    CFileStamp stamp;
#ifdef Q_OS_UNIX
    struct stat status {};
    // stat follows symbolic links, so the stamp describes the target; any failure, not just a
    // missing file, gives the empty stamp.
    if (::stat(QFile::encodeName(path).constData(), &status) != 0) {
        return stamp;
    }
    stamp.m_device = static_cast<std::uint64_t>(status.st_dev);
    stamp.m_inode = static_cast<std::uint64_t>(status.st_ino);
    stamp.m_size = static_cast<std::int64_t>(status.st_size);
#ifdef Q_OS_MACOS
    stamp.m_modifiedSeconds = static_cast<std::int64_t>(status.st_mtimespec.tv_sec);
    stamp.m_modifiedNanoseconds = static_cast<std::int64_t>(status.st_mtimespec.tv_nsec);
#else
    stamp.m_modifiedSeconds = static_cast<std::int64_t>(status.st_mtim.tv_sec);
    stamp.m_modifiedNanoseconds = static_cast<std::int64_t>(status.st_mtim.tv_nsec);
#endif
#else
    // Elsewhere Qt's file times (milliseconds) and the birth time stand in for the identity.
    const QFileInfo info(path);
    if (!info.exists()) {
        return stamp;
    }
    stamp.m_inode = static_cast<std::uint64_t>(info.birthTime().toMSecsSinceEpoch());
    stamp.m_size = info.size();
    // 1500123 ms is split into 1500 s and 123000000 ns.
    const qint64 modified = info.lastModified().toMSecsSinceEpoch();
    stamp.m_modifiedSeconds = modified / 1000;
    stamp.m_modifiedNanoseconds = (modified % 1000) * 1000000;
#endif
    // Set only on success, which keeps an empty file distinct from an absent one.
    stamp.m_exists = true;
    return stamp;
}
