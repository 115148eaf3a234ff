#pragma once

#include <QString>
#include <cstdint>

// How a file looked on disk at one moment: which file it was, its size and the time of
// its last change to the nanosecond, so that a write by another program in between is
// noticed even within one second and even when it replaced the file by renaming.
class CFileStamp {
public:
    // The stamp of the file at path now; an empty stamp when there is none.
    static CFileStamp Of(const QString& path);

    bool operator==(const CFileStamp&) const = default;

private:
    bool m_exists = false;
    std::uint64_t m_device = 0;
    std::uint64_t m_inode = 0;
    std::int64_t m_size = 0;
    std::int64_t m_modifiedSeconds = 0;
    std::int64_t m_modifiedNanoseconds = 0;
};
