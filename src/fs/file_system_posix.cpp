#include "fs/file_reason_text.h"
#include "fs/file_system.h"
#include "words/words.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <functional>
#include <sys/random.h>
#include <sys/stat.h>
#include <sys/xattr.h>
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
    MarkedText text; // none: the system's own words say enough
};

constexpr std::array kErrorTexts{
    ErrorText{ENOSPC,
              FileProblem::DiskFull,
              FileProblem::DiskFull,
              {QT_TRANSLATE_NOOP("Calvaro", "设备上没有剩余空间")}},
    ErrorText{EDQUOT,
              FileProblem::DiskFull,
              FileProblem::DiskFull,
              {QT_TRANSLATE_NOOP("Calvaro", "磁盘配额已用完")}},
    ErrorText{ENOENT, FileProblem::Missing, FileProblem::FolderMissing, {}},
    ErrorText{ENOTDIR, FileProblem::Missing, FileProblem::FolderMissing, {}},
    ErrorText{EACCES, FileProblem::PermissionDenied, FileProblem::PermissionDenied, {}},
    ErrorText{EPERM, FileProblem::PermissionDenied, FileProblem::PermissionDenied, {}},
    ErrorText{EROFS, FileProblem::PermissionDenied, FileProblem::PermissionDenied, {}},
    ErrorText{EISDIR, FileProblem::NotRegularFile, FileProblem::TargetIsFolder, {}},
    ErrorText{EFBIG,
              FileProblem::Other,
              FileProblem::Other,
              {QT_TRANSLATE_NOOP("Calvaro", "文件超出了大小上限")}},
    ErrorText{ENOMEM, FileProblem::OutOfMemory, FileProblem::OutOfMemory, kNotEnoughMemory},
};

FileRefusal RefusalOf(int error, Access access) {
    // Unlike strerror, safe on the threads that check runs.
    FileRefusal refusal{FileProblem::Other,
                        std::error_code(error, std::generic_category()).message()};
    for (const ErrorText& known : kErrorTexts) {
        if (known.error == error) {
            refusal.problem = access == Access::Reading ? known.reading : known.writing;
            if (known.text.source != nullptr) {
                refusal.reason = WordsWith(known.text);
            }
        }
    }
    return refusal;
}

struct KindText {
    mode_t kind;
    const char* text;
};

constexpr std::array kKindTexts{
    KindText{S_IFDIR, kIsDirectory},
    KindText{S_IFIFO, QT_TRANSLATE_NOOP("Calvaro", "是命名管道（FIFO）")},
    KindText{S_IFSOCK, QT_TRANSLATE_NOOP("Calvaro", "是套接字")},
    KindText{S_IFCHR, QT_TRANSLATE_NOOP("Calvaro", "是字符设备")},
    KindText{S_IFBLK, QT_TRANSLATE_NOOP("Calvaro", "是块设备")},
};

FileRefusal KindRefusal(mode_t mode, Access access) {
    FileRefusal refusal{access == Access::Writing && S_ISDIR(mode) ? FileProblem::TargetIsFolder
                                                                   : FileProblem::NotRegularFile,
                        WordsWith({kNotRegularFile})};
    for (const KindText& known : kKindTexts) {
        if ((mode & S_IFMT) == known.kind) {
            refusal.reason = WordsWith({known.text});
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

FileSaveResult SaveFailure(FileRefusal refusal) {
    return FileSaveResult{false, std::move(refusal.reason), refusal.problem};
}

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Whether the kernel's protected_symlinks would follow the link: outside a sticky folder
// anyone may write into, or when the link is the caller's or the folder owner's. Links
// are resolved here rather than by the kernel, so its rule is applied here too.
bool MayFollow(const std::string& link, const struct stat& linkInfo) {
    struct stat folder {};
    if (::stat(FolderOf(link).c_str(), &folder) != 0) {
        return false;
    }
    const bool shared = (folder.st_mode & S_ISVTX) != 0 && (folder.st_mode & S_IWOTH) != 0;
    return !shared || linkInfo.st_uid == ::geteuid() || linkInfo.st_uid == folder.st_uid;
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
        if (!MayFollow(current, info)) {
            refusal = {FileProblem::PermissionDenied,
                       WordsWith({QT_TRANSLATE_NOOP(
                           "Calvaro", "是另一个用户在共享文件夹（设有粘滞位且所有人可写）中"
                                      "建立的符号链接，不予跟随")})};
            return std::nullopt;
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

// A name no other program can have guessed: the profile's name, then random letters.
std::string RandomNameBeside(const std::string& target) {
    constexpr std::string_view kLetters = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::array<unsigned char, 12> random{};
    std::size_t got = 0;
    while (got < random.size()) {
        const ssize_t n = ::getrandom(random.data() + got, random.size() - got, 0);
        if (n > 0) {
            got += static_cast<std::size_t>(n);
        }
    }
    std::string name = target + ".calvaro-";
    for (const unsigned char byte : random) {
        name += kLetters[byte % kLetters.size()];
    }
    return name;
}

// A save's new file: unnamed while it is written where the system can (nothing of it is
// left by a crash, no other program can open it), otherwise under a fresh random name.
// Either way it is created 0600 and only ever reached through its own descriptor.
class NewFile {
public:
    ~NewFile() {
        if (!m_name.empty()) {
            ::unlink(m_name.c_str());
        }
        if (m_fd >= 0) {
            ::close(m_fd);
        }
    }

    bool Create(const std::string& target, FileRefusal& refusal) {
        m_fd = ::open(FolderOf(target).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
        if (m_fd >= 0) {
            return true;
        }
        // Kernels and file systems without unnamed files answer with one of these.
        if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) {
            refusal = CreationRefusal(errno, target);
            return false;
        }
        constexpr int kAttempts = 100;
        for (int attempt = 0; attempt < kAttempts; ++attempt) {
            std::string name = RandomNameBeside(target);
            m_fd = ::open(name.c_str(),
                          O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0600);
            if (m_fd >= 0) {
                m_name = std::move(name);
                return true;
            }
            if (errno != EEXIST) {
                refusal = CreationRefusal(errno, target);
                return false;
            }
        }
        refusal = RefusalOf(EEXIST, Access::Writing);
        return false;
    }

    int Get() const { return m_fd; }

    // Puts the written file in place of target in one step.
    bool ReplaceTarget(const std::string& target, FileRefusal& refusal) {
        if (m_name.empty() && !LinkUnderRandomName(target, refusal)) {
            return false;
        }
        if (::rename(m_name.c_str(), target.c_str()) != 0) {
            refusal = RefusalOf(errno, Access::Writing);
            return false;
        }
        m_name.clear();
        return true;
    }

private:
    bool LinkUnderRandomName(const std::string& target, FileRefusal& refusal) {
        const std::string self = "/proc/self/fd/" + std::to_string(m_fd);
        constexpr int kAttempts = 100;
        for (int attempt = 0; attempt < kAttempts; ++attempt) {
            std::string name = RandomNameBeside(target);
            int linked =
                ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW);
            if (linked != 0 && errno == ENOENT) {
                // No /proc mounted: only a privileged process may link a descriptor itself.
                linked = ::linkat(m_fd, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH);
            }
            if (linked == 0) {
                m_name = std::move(name);
                return true;
            }
            if (errno != EEXIST) {
                refusal = RefusalOf(errno, Access::Writing);
                return false;
            }
        }
        refusal = RefusalOf(EEXIST, Access::Writing);
        return false;
    }

    // A missing name in a folder that exists means the file system takes no new files
    // there (/proc), not that the folder is missing.
    static FileRefusal CreationRefusal(int error, const std::string& target) {
        struct stat folder {};
        if (error == ENOENT && ::stat(FolderOf(target).c_str(), &folder) == 0 &&
            S_ISDIR(folder.st_mode)) {
            return {
                FileProblem::Other,
                WordsWith({QT_TRANSLATE_NOOP("Calvaro", "文件系统不再接受在此文件夹中新建文件")})};
        }
        return RefusalOf(error, Access::Writing);
    }

    int m_fd = -1;
    std::string m_name; // empty while the file has no name of its own
};

// What a save must not do to the file it would replace: write a file nobody may write,
// or split a file that has other names from them.
std::optional<FileRefusal> RefusalToReplace(const std::string& target, const struct stat& info) {
    if (!S_ISREG(info.st_mode)) {
        return KindRefusal(info.st_mode, Access::Writing);
    }
    // The superuser may write anything; a file without any write permission is still
    // read-only to them.
    if ((info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 ||
        ::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) {
        return FileRefusal{FileProblem::ReadOnly, WordsWith({kReadOnly})};
    }
    if (info.st_nlink > 1) {
        return FileRefusal{FileProblem::HardLinked, WordsWith({kHardLinked})};
    }
    return std::nullopt;
}

// A new file gets what the system gives new files: 0666 narrowed by the umask.
constexpr mode_t kNewFileMode = 0666;

mode_t CurrentUmask() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

// The extended attributes of from, the access ACL among them, onto to. One the file
// system refuses is left out; the mode set after carries the old one's permissions.
void CopyAttributes(int from, int to) {
    std::vector<char> names(4096);
    ssize_t length = 0;
    while ((length = ::flistxattr(from, names.data(), names.size())) < 0 && errno == ERANGE) {
        names.resize(names.size() * 2);
    }
    std::vector<char> value;
    for (ssize_t at = 0; at < length;) {
        const char* name = names.data() + at;
        at += static_cast<ssize_t>(std::string_view(name).size()) + 1;
        ssize_t size = ::fgetxattr(from, name, nullptr, 0);
        if (size < 0) {
            continue;
        }
        value.resize(static_cast<std::size_t>(size));
        size = ::fgetxattr(from, name, value.data(), value.size());
        if (size >= 0) {
            ::fsetxattr(to, name, value.data(), static_cast<std::size_t>(size), 0);
        }
    }
}

// Owner and group first, since changing them clears setuid and setgid; the attributes
// next, since an access ACL rewrites the group bits; the exact mode last. Whoever may
// not give a file away keeps the group when they belong to it.
void KeepOwnerAndAttributes(int fd, int old, const struct stat& info) {
    if (::fchown(fd, info.st_uid, info.st_gid) != 0) {
        [[maybe_unused]] const int groupOnly = ::fchown(fd, static_cast<uid_t>(-1), info.st_gid);
    }
    if (old >= 0) {
        CopyAttributes(old, fd);
    }
    ::fchmod(fd, info.st_mode & 07777);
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
        refusal = {FileProblem::Other,
                   WordsWith({QT_TRANSLATE_NOOP("Calvaro", "已保存，但无法同步文件夹：%1")},
                             {RefusalOf(errno, Access::Writing).reason})};
        return false;
    }
    return true;
}

// What copying a file takes at a time: memory stays small whatever its size.
constexpr std::size_t kCopyPieceBytes = std::size_t{1} << 20U;

// The file a save replaces, once links are followed and it passed every refusal.
struct SaveTarget {
    std::string path;
    bool exists = false;
    struct stat oldInfo {};

    static std::optional<SaveTarget> Find(const std::string& nativePath, FileRefusal& refusal) {
        if (nativePath.empty()) {
            refusal = {FileProblem::Other, WordsWith({kEmptyFileName})};
            return std::nullopt;
        }
        std::optional<std::string> path = FinalTarget(nativePath, refusal);
        if (!path) {
            return std::nullopt;
        }
        SaveTarget target{std::move(*path)};
        target.exists = ::stat(target.path.c_str(), &target.oldInfo) == 0;
        if (!target.exists && errno != ENOENT) {
            refusal = RefusalOf(errno, Access::Writing);
            return std::nullopt;
        }
        if (target.exists) {
            if (std::optional<FileRefusal> kept = RefusalToReplace(target.path, target.oldInfo)) {
                refusal = std::move(*kept);
                return std::nullopt;
            }
        }
        return target;
    }
};

// Fills a save's new file through its descriptor.
using ContentWriter = std::function<bool(int fd, FileRefusal& refusal)>;

FileSaveResult Replace(const std::string& nativePath, const ContentWriter& write) {
    FileRefusal refusal;
    const std::optional<SaveTarget> target = SaveTarget::Find(nativePath, refusal);
    if (!target) {
        return SaveFailure(std::move(refusal));
    }
    // The old file's attributes are copied from it; one that cannot be read has none kept.
    const Descriptor old(target->exists
                             ? ::open(target->path.c_str(),
                                      O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY)
                             : -1);
    NewFile file;
    if (!file.Create(target->path, refusal) || !write(file.Get(), refusal)) {
        return SaveFailure(std::move(refusal));
    }
    if (target->exists) {
        KeepOwnerAndAttributes(file.Get(), old.Get(), target->oldInfo);
    } else {
        ::fchmod(file.Get(), kNewFileMode & ~CurrentUmask());
    }
    if (::fsync(file.Get()) != 0) {
        return SaveFailure(RefusalOf(errno, Access::Writing));
    }
    if (!file.ReplaceTarget(target->path, refusal) || !SyncFolder(target->path, refusal)) {
        return SaveFailure(std::move(refusal));
    }
    return FileSaveResult{true, {}};
}

} // namespace

std::optional<std::size_t> ReadRegularFile(const std::string& nativePath, std::size_t limit,
                                           std::vector<char>& buffer, FileRefusal& refusal) {
    const std::optional<int> opened = OpenRegularFile(nativePath, refusal);
    if (!opened) {
        return std::nullopt;
    }
    const Descriptor file(*opened);
    struct stat info {};
    if (::fstat(file.Get(), &info) != 0) {
        refusal = RefusalOf(errno, Access::Reading);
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

std::optional<int> OpenRegularFile(const std::string& nativePath, FileRefusal& refusal) {
    // Without O_NONBLOCK, opening a FIFO would wait for a writer that may never come.
    const int fd = ::open(nativePath.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        const int error = errno;
        struct stat info {};
        // A socket cannot be opened at all; say what it is rather than ENXIO's words.
        refusal = error == ENXIO && ::stat(nativePath.c_str(), &info) == 0 && !S_ISREG(info.st_mode)
                      ? KindRefusal(info.st_mode, Access::Reading)
                      : RefusalOf(error, Access::Reading);
        return std::nullopt;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        refusal = S_ISREG(info.st_mode) ? RefusalOf(errno, Access::Reading)
                                        : KindRefusal(info.st_mode, Access::Reading);
        ::close(fd);
        return std::nullopt;
    }
    // Reads block as they do for any file once it is known to be one.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

std::optional<FileRefusal> RegularFileRefusal(const std::string& nativePath) {
    FileRefusal refusal;
    const std::optional<int> fd = OpenRegularFile(nativePath, refusal);
    if (!fd) {
        return refusal;
    }
    ::close(*fd);
    return std::nullopt;
}

void CloseFile(int fd) {
    ::close(fd);
}

FileSaveResult CheckReplaceable(const std::string& nativePath) {
    FileRefusal refusal;
    const std::optional<SaveTarget> target = SaveTarget::Find(nativePath, refusal);
    if (!target) {
        return SaveFailure(std::move(refusal));
    }
    if (target->exists) {
        return FileSaveResult{true, {}};
    }
    // A new file needs a folder that takes it.
    const std::string folder = FolderOf(target->path);
    struct stat info {};
    if (::stat(folder.c_str(), &info) != 0) {
        return SaveFailure(RefusalOf(errno, Access::Writing));
    }
    if (!S_ISDIR(info.st_mode)) {
        return SaveFailure(RefusalOf(ENOTDIR, Access::Writing));
    }
    if (::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) != 0) {
        return SaveFailure(RefusalOf(errno, Access::Writing));
    }
    return FileSaveResult{true, {}};
}

FileSaveResult ReplaceFile(const std::string& nativePath, std::string_view bytes) {
    return Replace(nativePath,
                   [bytes](int fd, FileRefusal& refusal) { return WriteAll(fd, bytes, refusal); });
}

FileSaveResult ReplaceFileWithCopy(const std::string& nativePath, const std::string& sourcePath,
                                   const std::function<bool()>& stopped) {
    const Descriptor source(
        ::open(sourcePath.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    struct stat info {};
    if (source.Get() < 0 || ::fstat(source.Get(), &info) != 0) {
        return SaveFailure(RefusalOf(errno, Access::Reading));
    }
    if (!S_ISREG(info.st_mode)) {
        return SaveFailure(KindRefusal(info.st_mode, Access::Reading));
    }
    return Replace(nativePath, [&source, &stopped](int fd, FileRefusal& refusal) {
        std::vector<char> piece(kCopyPieceBytes);
        for (;;) {
            const ssize_t got = ::read(source.Get(), piece.data(), piece.size());
            if (got < 0 && errno == EINTR) {
                continue;
            }
            if (got < 0) {
                refusal = RefusalOf(errno, Access::Reading);
                return false;
            }
            if (got == 0) {
                return true;
            }
            if (!WriteAll(fd, {piece.data(), static_cast<std::size_t>(got)}, refusal)) {
                return false;
            }
            if (stopped && stopped()) {
                refusal = {FileProblem::Other, WordsWith({QT_TRANSLATE_NOOP("Calvaro", "已停止")})};
                return false;
            }
        }
    });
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
