/*
 * Creates a private folder for one run and deletes it through open descriptors. Construction opens
 * a base, clears the folders of dead processes, then makes and opens the new folder and records
 * its device and inode. Destruction empties the folder by descriptor and removes its name only
 * while that identity still matches. Both clean-ups share one removal routine.
 */
#include "fs/number_text.h"
#include "fs/temporary_folder.h"
#include "words/words.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace {

// Deep enough for anything the program puts in its folders; deeper is left alone.
constexpr int kMaxDepth = 16;
// The random part mkdtemp fills in.
constexpr std::string_view kRandomPart = "XXXXXX";

std::string ErrorText(int error) {
    return std::error_code(error, std::generic_category()).message();
}

// Removes every entry of the open folder, never following a link: each name is unlinked
// relative to the folder, and a subfolder is opened relative to it to be emptied first.
void EmptyFolder(int folder, int depth) {
    // closedir closes the descriptor it was given, so the list gets a duplicate and folder stays
    // open for the calls below. The two share a read position, hence the rewind.
    const int listed = ::dup(folder);
    DIR* list = listed >= 0 ? ::fdopendir(listed) : nullptr;
    if (list == nullptr) {
        if (listed >= 0) {
            ::close(listed);
        }
        return;
    }
    ::rewinddir(list);
    while (const dirent* entry = ::readdir(list)) {
        const std::string_view name = entry->d_name;
        if (name == "." || name == "..") {
            continue;
        }
        // Unlinking a folder this way fails with EISDIR or EPERM, depending on the system, so only
        // these lead on to the recursion; after any other failure the entry stays. At depth 16
        // files still go but subfolders stay, and the folders above them then cannot be removed,
        // not being empty.
        if (::unlinkat(folder, entry->d_name, 0) == 0 || (errno != EISDIR && errno != EPERM) ||
            depth >= kMaxDepth) {
            continue;
        }
        const int sub =
            ::openat(folder, entry->d_name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (sub >= 0) {
            EmptyFolder(sub, depth + 1);
            ::close(sub);
            ::unlinkat(folder, entry->d_name, AT_REMOVEDIR);
        }
    }
    ::closedir(list);
}

// Removes the folder name in parent when it is still the folder identified by made.
void RemoveFolderAt(int parent, const std::string& name, int folder, const struct stat& made) {
    // Works on the descriptor, so the right folder is emptied even if name now means something
    // else.
    EmptyFolder(folder, 0);
    struct stat now {};
    if (::fstatat(parent, name.c_str(), &now, AT_SYMLINK_NOFOLLOW) == 0 &&
        now.st_dev == made.st_dev && now.st_ino == made.st_ino) {
        ::unlinkat(parent, name.c_str(), AT_REMOVEDIR);
    }
}

// The process id in "prefix-PID-XXXXXX", when name is one of those.
std::optional<pid_t> MakerOf(std::string_view name, std::string_view prefix) {
    if (!name.starts_with(prefix) || name.size() <= prefix.size() + 1 ||
        name[prefix.size()] != '-') {
        return std::nullopt;
    }
    // With prefix "work", "work-1234-Ab3xYz" leaves "1234-Ab3xYz": the number takes 4 characters,
    // and "-Ab3xYz" has the required 7.
    name.remove_prefix(prefix.size() + 1);
    const auto pid =
        number_text::ReadNumberAt<pid_t>(name, {.extent = number_text::Extent::Leading});
    const std::string_view rest = pid ? name.substr(pid->length) : std::string_view();
    // Zero and negative ids must not get through: kill would take them as process groups.
    if (!pid || pid->value <= 0 || rest.size() != kRandomPart.size() + 1 || rest[0] != '-') {
        return std::nullopt;
    }
    return pid->value;
}

// Folders of this user left by runs whose process is gone (killed before clean-up).
void RemoveStale(int base, std::string_view prefix) {
    const int listed = ::dup(base);
    DIR* list = listed >= 0 ? ::fdopendir(listed) : nullptr;
    if (list == nullptr) {
        if (listed >= 0) {
            ::close(listed);
        }
        return;
    }
    while (const dirent* entry = ::readdir(list)) {
        const std::optional<pid_t> maker = MakerOf(entry->d_name, prefix);
        struct stat info {};
        // Signal 0 only tests whether the process exists. ESRCH alone means it is gone; EPERM
        // means it runs under another user. A folder whose id has been reused is kept for now, and
        // this process's own folders are skipped because they may be in use.
        if (!maker || *maker == ::getpid() ||
            ::fstatat(base, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0 ||
            !S_ISDIR(info.st_mode) || info.st_uid != ::geteuid() ||
            !(::kill(*maker, 0) != 0 && errno == ESRCH)) {
            continue;
        }
        const int folder =
            ::openat(base, entry->d_name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        struct stat opened {};
        // The name may have been given to another folder since fstatat, so the opened one must be
        // the one whose owner was checked.
        if (folder >= 0 && ::fstat(folder, &opened) == 0 && opened.st_dev == info.st_dev &&
            opened.st_ino == info.st_ino) {
            RemoveFolderAt(base, entry->d_name, folder, opened);
        }
        if (folder >= 0) {
            ::close(folder);
        }
    }
    ::closedir(list);
}

} // namespace

// A descriptor of -1 is not open. The path stays empty until every step of construction has
// succeeded, which is what IsValid tests.
struct CTemporaryFolder::State {
    std::string path;
    std::string name; // the folder's own name in the base
    std::string error;
    std::optional<std::string> passedOver;
    int base = -1;
    int folder = -1;
    struct stat made {};
};

std::string CTemporaryFolder::TemporaryBase(std::optional<std::string>& passedOver) {
    passedOver.reset();
    const char* tmpdir = std::getenv("TMPDIR");
    if (tmpdir == nullptr || *tmpdir == '\0') {
        return P_tmpdir;
    }
    struct stat info {};
    // Creating entries takes both write and search permission, tested for the effective user. stat
    // follows links, so a link to a folder is accepted.
    if (::stat(tmpdir, &info) == 0 && S_ISDIR(info.st_mode) &&
        ::faccessat(AT_FDCWD, tmpdir, W_OK | X_OK, AT_EACCESS) == 0) {
        return tmpdir;
    }
    passedOver = tmpdir;
    return P_tmpdir;
}

CTemporaryFolder::CTemporaryFolder(std::string_view prefix) : m_state(std::make_unique<State>()) {
    State& s = *m_state;
    const std::string base = TemporaryBase(s.passedOver);
    s.base = ::open(base.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (s.base < 0) {
        s.error = ErrorText(errno);
        return;
    }
    RemoveStale(s.base, prefix);
    std::string path = base + (base.ends_with('/') ? "" : "/") + std::string(prefix) + "-" +
                       std::to_string(::getpid()) + "-" + std::string(kRandomPart);
    if (::mkdtemp(path.data()) == nullptr) {
        s.error = ErrorText(errno);
        return;
    }
    // mkdtemp has filled in the random part within path, so the name can be taken only now.
    s.name = path.substr(path.rfind('/') + 1);
    s.folder = ::openat(s.base, s.name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (s.folder < 0 || ::fstat(s.folder, &s.made) != 0 || s.made.st_uid != ::geteuid()) {
        s.error = WordsWith({QT_TRANSLATE_NOOP("Calvaro", "新文件夹在打开之前已被替换")});
        return;
    }
    s.path = std::move(path);
}

CTemporaryFolder::~CTemporaryFolder() {
    State& s = *m_state;
    if (s.folder >= 0) {
        // With an empty path the opened folder failed its check in the constructor, so it is
        // closed but its contents are left alone.
        if (!s.path.empty()) {
            RemoveFolderAt(s.base, s.name, s.folder, s.made);
        }
        ::close(s.folder);
    }
    if (s.base >= 0) {
        ::close(s.base);
    }
}

bool CTemporaryFolder::IsValid() const {
    return !m_state->path.empty();
}

const std::string& CTemporaryFolder::Path() const {
    return m_state->path;
}

const std::string& CTemporaryFolder::Error() const {
    return m_state->error;
}

const std::optional<std::string>& CTemporaryFolder::PassedOver() const {
    return m_state->passedOver;
}
