#include "xml/file_system.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace file_system {
namespace {

// One error means another thing to a read than to a save: a missing name is a missing
// file to the one, a missing folder to the other (a save creates the file).
enum class Access { Reading, Writing };

struct ErrorText {
    int error;
    FileProblem reading;
    FileProblem writing;
    std::string_view text; // empty: the system's own words say enough
};

constexpr std::array kErrorTexts{
    ErrorText{ENOSPC, FileProblem::DiskFull, FileProblem::DiskFull, "no space left on the device"},
    ErrorText{EDQUOT, FileProblem::DiskFull, FileProblem::DiskFull, "the disk quota is exhausted"},
    ErrorText{ENOENT, FileProblem::Missing, FileProblem::FolderMissing, {}},
    ErrorText{ENOTDIR, FileProblem::Missing, FileProblem::FolderMissing, {}},
    ErrorText{EACCES, FileProblem::PermissionDenied, FileProblem::PermissionDenied, {}},
    ErrorText{EPERM, FileProblem::PermissionDenied, FileProblem::PermissionDenied, {}},
    ErrorText{EROFS, FileProblem::PermissionDenied, FileProblem::PermissionDenied, {}},
    ErrorText{EISDIR, FileProblem::NotRegularFile, FileProblem::TargetIsFolder, {}},
};

FileRefusal RefusalOf(int error, Access access) {
    // Unlike strerror, safe on the threads that check runs.
    FileRefusal refusal{FileProblem::Other,
                        std::error_code(error, std::generic_category()).message()};
    for (const ErrorText& known : kErrorTexts) {
        if (known.error == error) {
            refusal.problem = access == Access::Reading ? known.reading : known.writing;
            if (!known.text.empty()) {
                refusal.reason = std::string(known.text);
            }
        }
    }
    return refusal;
}

struct KindText {
    mode_t kind;
    std::string_view text;
};

constexpr std::array kKindTexts{
    KindText{S_IFDIR, "is a directory"},    KindText{S_IFIFO, "is a FIFO"},
    KindText{S_IFSOCK, "is a socket"},      KindText{S_IFCHR, "is a character device"},
    KindText{S_IFBLK, "is a block device"},
};

FileRefusal KindRefusal(mode_t mode, Access access) {
    FileRefusal refusal{access == Access::Writing && S_ISDIR(mode) ? FileProblem::TargetIsFolder
                                                                   : FileProblem::NotRegularFile,
                        "is not a regular file"};
    for (const KindText& known : kKindTexts) {
        if ((mode & S_IFMT) == known.kind) {
            refusal.reason = std::string(known.text);
        }
    }
    return refusal;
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

XMLSaveResult SaveFailure(FileRefusal refusal) {
    return XMLSaveResult{false, std::move(refusal.reason), refusal.problem};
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
std::optional<std::string> FinalTarget(const std::string& path, FileRefusal& refusal) {
    constexpr int kMaxLinks = 40;
    std::string current = path;
    for (int hop = 0; hop < kMaxLinks; ++hop) {
        struct stat info {};
        if (::lstat(current.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) {
            return current;
        }
        std::string target(static_cast<std::size_t>(info.st_size) + 1, '\0');
        const ssize_t length = ::readlink(current.c_str(), target.data(), target.size());
        if (length < 0) {
            refusal = RefusalOf(errno, Access::Writing);
            return std::nullopt;
        }
        target.resize(static_cast<std::size_t>(length));
        const std::size_t slash = current.rfind('/');
        current = target.starts_with('/') || slash == std::string::npos
                      ? target
                      : current.substr(0, slash + 1) + target;
    }
    refusal = RefusalOf(ELOOP, Access::Writing);
    return std::nullopt;
}

// The temporary file, opened and locked: one save at a time writes through it, and a
// save finding it left behind by a killed one takes it over. Returns -1 and says why in
// refusal when it cannot be had.
int OpenTemporary(const std::string& temp, FileRefusal& refusal) {
    constexpr int kAttempts = 100;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        const int fd =
            ::open(temp.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0666);
        if (fd < 0) {
            refusal = RefusalOf(errno, Access::Writing);
            return -1;
        }
        struct stat opened {};
        struct stat named {};
        if (::fstat(fd, &opened) != 0) {
            refusal = RefusalOf(errno, Access::Writing);
            ::close(fd);
            return -1;
        }
        if (!S_ISREG(opened.st_mode)) {
            refusal = KindRefusal(opened.st_mode, Access::Writing);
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
    refusal = {FileProblem::Other, "the temporary file is in use by another save"};
    return -1;
}

bool WriteAll(int fd, std::string_view bytes, FileRefusal& refusal) {
    while (!bytes.empty()) {
        const ssize_t wrote = ::write(fd, bytes.data(), bytes.size());
        if (wrote < 0 && errno == EINTR) {
            continue;
        }
        if (wrote <= 0) {
            // A write that takes nothing without an error still means a full device.
            refusal = RefusalOf(wrote < 0 ? errno : ENOSPC, Access::Writing);
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(wrote));
    }
    return true;
}

// The rename is durable only once the folder holding the new entry is on the disk.
bool SyncFolder(const std::string& path, FileRefusal& refusal) {
    const Descriptor folder(::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.Get() < 0 || (::fsync(folder.Get()) != 0 && errno != EINVAL)) {
        refusal = {FileProblem::Other, "saved, but the folder could not be synced: " +
                                           RefusalOf(errno, Access::Writing).reason};
        return false;
    }
    return true;
}

} // namespace

std::optional<std::size_t> ReadRegularFile(const std::string& nativePath, std::size_t limit,
                                           std::vector<char>& buffer, FileRefusal& refusal) {
    // Without O_NONBLOCK, opening a FIFO would wait for a writer that may never come.
    const Descriptor file(::open(nativePath.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (file.Get() < 0) {
        const int error = errno;
        struct stat info {};
        // A socket cannot be opened at all; say what it is rather than ENXIO's words.
        refusal = error == ENXIO && ::stat(nativePath.c_str(), &info) == 0 && !S_ISREG(info.st_mode)
                      ? KindRefusal(info.st_mode, Access::Reading)
                      : RefusalOf(error, Access::Reading);
        return std::nullopt;
    }
    struct stat info {};
    if (::fstat(file.Get(), &info) != 0) {
        refusal = RefusalOf(errno, Access::Reading);
        return std::nullopt;
    }
    if (!S_ISREG(info.st_mode)) {
        refusal = KindRefusal(info.st_mode, Access::Reading);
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
            refusal = RefusalOf(errno, Access::Reading);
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
        return SaveFailure({FileProblem::Other, "empty file name"});
    }
    FileRefusal refusal;
    const std::optional<std::string> target = FinalTarget(nativePath, refusal);
    if (!target) {
        return SaveFailure(std::move(refusal));
    }
    struct stat old {};
    const bool exists = ::stat(target->c_str(), &old) == 0;
    if (!exists && errno != ENOENT) {
        return SaveFailure(RefusalOf(errno, Access::Writing));
    }
    if (exists && !S_ISREG(old.st_mode)) {
        return SaveFailure(KindRefusal(old.st_mode, Access::Writing));
    }
    const std::string temp = *target + std::string(kTempSuffix);
    const Descriptor file(OpenTemporary(temp, refusal));
    if (file.Get() < 0) {
        return SaveFailure(std::move(refusal));
    }
    bool written = ::ftruncate(file.Get(), 0) == 0;
    if (!written) {
        refusal = RefusalOf(errno, Access::Writing);
    }
    if (written && exists) {
        ::fchmod(file.Get(), old.st_mode & 07777);
        // Only the superuser may give a file away; anyone else keeps their own files.
        if (::geteuid() == 0) {
            [[maybe_unused]] const int ignored = ::fchown(file.Get(), old.st_uid, old.st_gid);
        }
    }
    written = written && WriteAll(file.Get(), bytes, refusal);
    if (written && ::fsync(file.Get()) != 0) {
        refusal = RefusalOf(errno, Access::Writing);
        written = false;
    }
    if (written && ::rename(temp.c_str(), target->c_str()) != 0) {
        refusal = RefusalOf(errno, Access::Writing);
        written = false;
    }
    if (!written) {
        ::unlink(temp.c_str());
        return SaveFailure(std::move(refusal));
    }
    if (!SyncFolder(*target, refusal)) {
        return SaveFailure(std::move(refusal));
    }
    return XMLSaveResult{true, {}};
}

std::optional<FileStamp> StampOf(const std::string& nativePath) {
    struct stat info {};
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
