#include "xml/file_system.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace file_system {
namespace {

struct ErrorText {
    int error;
    std::string_view text;
};

// Where the system's own wording says less than a person needs.
constexpr std::array kErrorTexts{
    ErrorText{ENOSPC, "no space left on the device"},
    ErrorText{EDQUOT, "the disk quota is exhausted"},
};

std::string ReasonOf(int error) {
    for (const ErrorText& known : kErrorTexts) {
        if (known.error == error) {
            return std::string(known.text);
        }
    }
    // Unlike strerror, safe on the threads that check runs.
    return std::error_code(error, std::generic_category()).message();
}

struct KindText {
    mode_t kind;
    std::string_view text;
};

constexpr std::array kKindTexts{
    KindText{S_IFDIR, "is a directory"},        KindText{S_IFIFO, "is a FIFO"},
    KindText{S_IFSOCK, "is a socket"},          KindText{S_IFCHR, "is a character device"},
    KindText{S_IFBLK, "is a block device"},
};

std::string KindReason(mode_t mode) {
    for (const KindText& known : kKindTexts) {
        if ((mode & S_IFMT) == known.kind) {
            return std::string(known.text);
        }
    }
    return "is not a regular file";
}

// Closes on every way out of a scope.
class Descriptor {
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor() {
        if (m_fd >= 0) {
            ::close(m_fd);
        }
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return m_fd; }

private:
    int m_fd;
};

bool SameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

XMLSaveResult SaveFailure(std::string reason) {
    return XMLSaveResult{false, std::move(reason)};
}

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The file a chain of symbolic links ends at (the path itself when it is none), so that
// the link survives the save and its target is what gets replaced.
std::optional<std::string> FinalTarget(const std::string& path, std::string& reason) {
    constexpr int kMaxLinks = 40;
    std::string current = path;
    for (int hop = 0; hop < kMaxLinks; ++hop) {
        struct stat info{};
        if (::lstat(current.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) {
            return current;
        }
        std::string target(static_cast<std::size_t>(info.st_size) + 1, '\0');
        const ssize_t length = ::readlink(current.c_str(), target.data(), target.size());
        if (length < 0) {
            reason = ReasonOf(errno);
            return std::nullopt;
        }
        target.resize(static_cast<std::size_t>(length));
        const std::size_t slash = current.rfind('/');
        current = target.starts_with('/') || slash == std::string::npos
                      ? target
                      : current.substr(0, slash + 1) + target;
    }
    reason = ReasonOf(ELOOP);
    return std::nullopt;
}

// The temporary file, opened and locked: one save at a time writes through it, and a
// save finding it left behind by a killed one takes it over. Returns -1 and sets reason
// when it cannot be had.
int OpenTemporary(const std::string& temp, std::string& reason) {
    constexpr int kAttempts = 100;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        const int fd = ::open(temp.c_str(),
                              O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0666);
        if (fd < 0) {
            reason = ReasonOf(errno);
            return -1;
        }
        struct stat opened{};
        struct stat named{};
        if (::fstat(fd, &opened) != 0) {
            reason = ReasonOf(errno);
            ::close(fd);
            return -1;
        }
        if (!S_ISREG(opened.st_mode)) {
            reason = KindReason(opened.st_mode);
            ::close(fd);
            return -1;
        }
        while (::flock(fd, LOCK_EX) != 0 && errno == EINTR) {
        }
        // Another save may have renamed the file away while this one waited for it.
        if (::stat(temp.c_str(), &named) == 0 && SameFile(opened, named)) {
            return fd;
        }
        ::close(fd);
    }
    reason = "the temporary file is in use by another save";
    return -1;
}

bool WriteAll(int fd, std::string_view bytes, std::string& reason) {
    while (!bytes.empty()) {
        const ssize_t wrote = ::write(fd, bytes.data(), bytes.size());
        if (wrote < 0 && errno == EINTR) {
            continue;
        }
        if (wrote <= 0) {
            // A write that takes nothing without an error still means a full device.
            reason = ReasonOf(wrote < 0 ? errno : ENOSPC);
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(wrote));
    }
    return true;
}

// The rename is durable only once the folder holding the new entry is on the disk.
bool SyncFolder(const std::string& path, std::string& reason) {
    const Descriptor folder(::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.Get() < 0 || (::fsync(folder.Get()) != 0 && errno != EINVAL)) {
        reason = "saved, but the folder could not be synced: " + ReasonOf(errno);
        return false;
    }
    return true;
}

} // namespace

std::optional<std::size_t> ReadRegularFile(const std::string& nativePath, std::size_t limit,
                                           std::vector<char>& buffer, std::string& reason) {
    // Without O_NONBLOCK, opening a FIFO would wait for a writer that may never come.
    const Descriptor file(
        ::open(nativePath.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (file.Get() < 0) {
        const int error = errno;
        struct stat info{};
        // A socket cannot be opened at all; say what it is rather than ENXIO's words.
        reason = error == ENXIO && ::stat(nativePath.c_str(), &info) == 0 &&
                         !S_ISREG(info.st_mode)
                     ? KindReason(info.st_mode)
                     : ReasonOf(error);
        return std::nullopt;
    }
    struct stat info{};
    if (::fstat(file.Get(), &info) != 0) {
        reason = ReasonOf(errno);
        return std::nullopt;
    }
    if (!S_ISREG(info.st_mode)) {
        reason = KindReason(info.st_mode);
        return std::nullopt;
    }
    const std::size_t cap = limit + 1;
    if (static_cast<std::uintmax_t>(info.st_size) >= cap) {
        return cap;
    }
    constexpr std::size_t kFirstChunk = 64 * 1024;
    std::size_t size = 0;
    while (size < cap) {
        if (size == buffer.size()) {
            buffer.resize(std::min(std::max(size * 2, kFirstChunk), cap));
        }
        const ssize_t got = ::read(file.Get(), buffer.data() + size, buffer.size() - size);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            reason = ReasonOf(errno);
            return std::nullopt;
        }
        if (got == 0) {
            break;
        }
        size += static_cast<std::size_t>(got);
    }
    return size;
}

XMLSaveResult ReplaceFile(const std::string& nativePath, std::string_view bytes) {
    if (nativePath.empty()) {
        return SaveFailure("empty file name");
    }
    std::string reason;
    const std::optional<std::string> target = FinalTarget(nativePath, reason);
    if (!target) {
        return SaveFailure(reason);
    }
    struct stat old{};
    const bool exists = ::stat(target->c_str(), &old) == 0;
    if (!exists && errno != ENOENT) {
        return SaveFailure(ReasonOf(errno));
    }
    if (exists && !S_ISREG(old.st_mode)) {
        return SaveFailure(KindReason(old.st_mode));
    }
    const std::string temp = *target + std::string(kTempSuffix);
    const Descriptor file(OpenTemporary(temp, reason));
    if (file.Get() < 0) {
        return SaveFailure(reason);
    }
    bool written = ::ftruncate(file.Get(), 0) == 0;
    if (!written) {
        reason = ReasonOf(errno);
    }
    if (written && exists) {
        ::fchmod(file.Get(), old.st_mode & 07777);
        // Only the superuser may give a file away; anyone else keeps their own files.
        if (::geteuid() == 0) {
            [[maybe_unused]] const int ignored = ::fchown(file.Get(), old.st_uid, old.st_gid);
        }
    }
    written = written && WriteAll(file.Get(), bytes, reason);
    if (written && ::fsync(file.Get()) != 0) {
        reason = ReasonOf(errno);
        written = false;
    }
    if (written && ::rename(temp.c_str(), target->c_str()) != 0) {
        reason = ReasonOf(errno);
        written = false;
    }
    if (!written) {
        ::unlink(temp.c_str());
        return SaveFailure(reason);
    }
    if (!SyncFolder(*target, reason)) {
        return SaveFailure(reason);
    }
    return XMLSaveResult{true, {}};
}

std::optional<FileStamp> StampOf(const std::string& nativePath) {
    struct stat info{};
    if (::stat(nativePath.c_str(), &info) != 0) {
        return std::nullopt;
    }
    constexpr std::int64_t kNsPerSecond = 1'000'000'000;
    return FileStamp{static_cast<std::uint64_t>(info.st_dev),
                     static_cast<std::uint64_t>(info.st_ino),
                     static_cast<std::int64_t>(info.st_size),
                     static_cast<std::int64_t>(info.st_mtim.tv_sec) * kNsPerSecond +
                         static_cast<std::int64_t>(info.st_mtim.tv_nsec)};
}

} // namespace file_system
