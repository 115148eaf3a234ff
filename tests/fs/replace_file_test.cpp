#include "../support/test_files.h"
#include "fs/file_system.h"
#include "saved_texts.h"

#include <QTemporaryDir>
#include <algorithm>
#include <array>
#include <cerrno>
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <spawn.h>
#include <string>
#include <string_view>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <vector>

extern char** environ;

// What another user sharing the profile's folder can do to a save: plant or squat names,
// link its own files in, read along, put other kinds of objects where the save writes.
namespace {

using file_system::ReplaceFile;
using test_files::ReadNativeBytes;
using test_files::WriteNativeBytes;
using Names = std::vector<std::string>;

using saved_texts::kNew;
using saved_texts::kOld;

struct stat StatOf(const std::string& path) {
    struct stat info {};
    ::lstat(path.c_str(), &info);
    return info;
}

// The exit status of a program run with arguments, waited for.
int RunProgram(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const std::string& arg : args) {
        argv.push_back(const_cast<char*>(arg.c_str()));
    }
    argv.push_back(nullptr);
    pid_t child = 0;
    if (::posix_spawnp(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
        return -1;
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A shell command run as the unprivileged user "nobody" with no groups of root's.
std::vector<std::string> AsNobody(const std::string& script) {
    return {"setpriv", "--reuid=nobody", "--regid=nogroup", "--clear-groups", "sh", "-c", script};
}

// What a command prints, or nothing when it fails.
std::string OutputOf(const std::string& command) {
    std::string out;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char chunk[1024];
        for (std::size_t got; (got = std::fread(chunk, 1, sizeof chunk, pipe)) > 0;) {
            out.append(chunk, got);
        }
        if (::pclose(pipe) != 0) {
            out.clear();
        }
    }
    return out;
}

bool CanPlayAnotherUser() {
    return ::geteuid() == 0 && RunProgram({"sh", "-c", "command -v setpriv >/dev/null"}) == 0;
}

class ReplaceFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        // Shared like /tmp: everyone may create, only owners may remove.
        ASSERT_EQ(::chmod(Folder().c_str(), 01777), 0);
    }
    std::string Folder() const { return m_dir.path().toStdString(); }
    std::string Path(std::string_view name) const { return Folder() + "/" + std::string(name); }
    Names Entries() const {
        Names names;
        for (const QString& name : test_files::Entries(m_dir.path())) {
            names.push_back(name.toStdString());
        }
        return names;
    }

    QTemporaryDir m_dir;
};

// A name another user created first, whether the old fixed one or one that looks like
// the random ones, is neither written nor taken as the profile.
TEST_F(ReplaceFileTest, NamesPlantedByAnotherUserAreNeverUsed) {
    if (!CanPlayAnotherUser()) {
        GTEST_SKIP() << "needs root and setpriv to play another user";
    }
    const std::string path = Path("web.epfx");
    ASSERT_TRUE(WriteNativeBytes(path, kOld));
    ASSERT_EQ(::chmod(path.c_str(), 0600), 0);
    const Names planted = {"web.epfx.calvaro-tmp", "web.epfx.calvaro-aaaaaaaaaaaa",
                           "web.epfx.calvaro-zzzzzzzzzzzz"};
    for (const std::string& name : planted) {
        ASSERT_EQ(RunProgram(AsNobody("umask 0; echo nobody > '" + Path(name) + "'")), 0) << name;
    }
    ASSERT_TRUE(ReplaceFile(path, kNew));
    EXPECT_EQ(ReadNativeBytes(path), kNew);
    const struct stat saved = StatOf(path);
    EXPECT_EQ(saved.st_uid, 0U);
    EXPECT_EQ(saved.st_mode & 07777, 0600U);
    for (const std::string& name : planted) {
        EXPECT_EQ(ReadNativeBytes(Path(name)), "nobody\n") << name;
        EXPECT_NE(StatOf(Path(name)).st_ino, saved.st_ino) << name;
    }
    Names expected = planted;
    expected.push_back("web.epfx");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Entries(), expected);
}

// Another file linked in at the old temporary name is left as it was.
TEST_F(ReplaceFileTest, AHardLinkAtTheOldTemporaryNameIsLeftAlone) {
    const std::string path = Path("web.epfx");
    const std::string other = Path("other.txt");
    ASSERT_TRUE(WriteNativeBytes(path, kOld));
    ASSERT_EQ(::chmod(path.c_str(), 0644), 0);
    ASSERT_TRUE(WriteNativeBytes(other, "other"));
    ASSERT_EQ(::chmod(other.c_str(), 0600), 0);
    ASSERT_EQ(::link(other.c_str(), Path("web.epfx.calvaro-tmp").c_str()), 0);
    const struct stat before = StatOf(other);
    ASSERT_TRUE(ReplaceFile(path, kNew));
    EXPECT_EQ(ReadNativeBytes(path), kNew);
    EXPECT_EQ(ReadNativeBytes(other), "other");
    const struct stat after = StatOf(other);
    EXPECT_EQ(after.st_mode, before.st_mode);
    EXPECT_EQ(after.st_uid, before.st_uid);
    EXPECT_EQ(after.st_nlink, 2U);
    EXPECT_EQ(Entries(), (Names{"other.txt", "web.epfx", "web.epfx.calvaro-tmp"}));
}

// Another user trying to open every name in the folder while saves run never reads the
// new content of a profile only its owner may read.
TEST_F(ReplaceFileTest, NoOtherUserReadsAPrivateProfileWhileItIsSaved) {
    if (!CanPlayAnotherUser()) {
        GTEST_SKIP() << "needs root and setpriv to play another user";
    }
    const std::string path = Path("web.epfx");
    ASSERT_TRUE(WriteNativeBytes(path, kOld));
    ASSERT_EQ(::chmod(path.c_str(), 0600), 0);
    // What the reader can read, it does read: a file anyone may read beside the profile.
    const std::string control = Path("web.epfx.control");
    ASSERT_TRUE(WriteNativeBytes(control, "control"));
    ASSERT_EQ(::chmod(control.c_str(), 0644), 0);
    const std::string stop = Path("stop");
    const std::string seen = "/tmp/calvaro-seen-" + std::to_string(::getpid());
    // Bounded by count as well, should the stop sign never come.
    const std::string reader = "i=0; while [ $i -lt 20000 ] && [ ! -e '" + stop + "' ]; do cat '" +
                               Folder() + "'/web.epfx* 2>/dev/null; i=$((i+1)); done > '" + seen +
                               "'";
    std::vector<std::string> args = AsNobody(reader);
    std::vector<char*> argv;
    for (std::string& arg : args) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    pid_t child = 0;
    ASSERT_EQ(::posix_spawnp(&child, argv[0], nullptr, nullptr, argv.data(), environ), 0);
    constexpr int kSaves = 300;
    int saved = 0;
    for (int save = 0; save < kSaves; ++save) {
        saved +=
            ReplaceFile(path, "<Profile><Name>secret " + std::to_string(save) + "</Name></Profile>")
                ? 1
                : 0;
    }
    ASSERT_TRUE(WriteNativeBytes(stop, ""));
    int status = 0;
    ::waitpid(child, &status, 0);
    const std::string read = ReadNativeBytes(seen);
    ::unlink(seen.c_str());
    EXPECT_EQ(saved, kSaves);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_NE(read.find("control"), std::string::npos);
    EXPECT_EQ(read.find("secret"), std::string::npos) << read.substr(0, 200);
    EXPECT_EQ(StatOf(path).st_mode & 07777, 0600U);
}

// Whatever sits at the old temporary file's name, the save goes on and leaves it be.
TEST_F(ReplaceFileTest, ObjectsAtTheOldTemporaryNameDoNotBlockTheSave) {
    const std::string temp = Path("web.epfx.calvaro-tmp");
    const std::string path = Path("web.epfx");
    ASSERT_TRUE(WriteNativeBytes(Path("elsewhere.txt"), "elsewhere"));
    struct Case {
        const char* kind;
        mode_t type;
    };
    const Case cases[] = {{"directory", S_IFDIR},
                          {"symbolic link", S_IFLNK},
                          {"FIFO", S_IFIFO},
                          {"socket", S_IFSOCK}};
    for (const Case& c : cases) {
        ASSERT_TRUE(WriteNativeBytes(path, kOld));
        int made = -1;
        int socketFd = -1;
        switch (c.type) {
        case S_IFDIR:
            made = ::mkdir(temp.c_str(), 0700);
            break;
        case S_IFLNK:
            made = ::symlink("elsewhere.txt", temp.c_str());
            break;
        case S_IFIFO:
            made = ::mkfifo(temp.c_str(), 0600);
            break;
        default: {
            socketFd = ::socket(AF_UNIX, SOCK_STREAM, 0);
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            temp.copy(address.sun_path, sizeof address.sun_path - 1);
            made = ::bind(socketFd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
        }
        }
        ASSERT_EQ(made, 0) << c.kind;
        const FileSaveResult saved = ReplaceFile(path, kNew);
        EXPECT_TRUE(saved) << c.kind << ": " << saved.reason;
        EXPECT_EQ(ReadNativeBytes(path), kNew) << c.kind;
        EXPECT_EQ(StatOf(temp).st_mode & S_IFMT, c.type) << c.kind;
        EXPECT_EQ(ReadNativeBytes(Path("elsewhere.txt")), "elsewhere") << c.kind;
        EXPECT_EQ(Entries(), (Names{"elsewhere.txt", "web.epfx", "web.epfx.calvaro-tmp"}))
            << c.kind;
        if (socketFd >= 0) {
            ::close(socketFd);
        }
        c.type == S_IFDIR ? ::rmdir(temp.c_str()) : ::unlink(temp.c_str());
    }
}

// The access ACL and the other extended attributes stay, and the ACL's mask stays the
// mask rather than widening what the owning group may do.
TEST_F(ReplaceFileTest, ExtendedAttributesAndTheAccessAclAreKept) {
    const std::string path = Path("acl.epfx");
    ASSERT_TRUE(WriteNativeBytes(path, kOld));
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    if (::setxattr(path.c_str(), "user.tag", "blue", 4, 0) != 0) {
        GTEST_SKIP() << "this file system takes no user attributes";
    }
    ASSERT_EQ(RunProgram({"setfacl", "-m", "u:nobody:rw,g::r,m::rw", path}), 0);
    const std::string acl = OutputOf("getfacl -p '" + path + "'");
    ASSERT_NE(acl.find("user:nobody:rw-"), std::string::npos) << acl;
    const mode_t mode = StatOf(path).st_mode & 07777;
    ASSERT_EQ(mode, 0660U);

    ASSERT_TRUE(ReplaceFile(path, kNew));
    EXPECT_EQ(ReadNativeBytes(path), kNew);
    EXPECT_EQ(OutputOf("getfacl -p '" + path + "'"), acl);
    EXPECT_EQ(OutputOf("getfacl -p --omit-header '" + path + "'"),
              "user::rw-\nuser:nobody:rw-\ngroup::r--\nmask::rw-\nother::---\n\n");
    EXPECT_EQ(StatOf(path).st_mode & 07777, mode);
    std::array<char, 16> tag{};
    EXPECT_EQ(::getxattr(path.c_str(), "user.tag", tag.data(), tag.size()), 4);
    EXPECT_EQ(std::string(tag.data()), "blue");
}

// Owner, group and mode stay exactly, setuid and setgid included.
TEST_F(ReplaceFileTest, TheModeIsKeptExactly) {
    const std::string path = Path("mode.epfx");
    for (const mode_t mode :
         {mode_t{0640}, mode_t{0600}, mode_t{04755}, mode_t{02775}, mode_t{06711}}) {
        ASSERT_TRUE(WriteNativeBytes(path, kOld));
        if (::geteuid() == 0) {
            ASSERT_EQ(::chown(path.c_str(), 65534, 65534), 0);
        }
        ASSERT_EQ(::chmod(path.c_str(), mode), 0);
        ASSERT_TRUE(ReplaceFile(path, kNew)) << std::oct << mode;
        const struct stat info = StatOf(path);
        EXPECT_EQ(info.st_mode & 07777, mode) << std::oct << mode;
        if (::geteuid() == 0) {
            EXPECT_EQ(info.st_uid, 65534U) << std::oct << mode;
            EXPECT_EQ(info.st_gid, 65534U) << std::oct << mode;
        }
        EXPECT_EQ(ReadNativeBytes(path), kNew) << std::oct << mode;
    }
}

// Someone who may not give a file away still keeps the group it is shared with.
TEST_F(ReplaceFileTest, ANonRootSaveKeepsTheSharedGroup) {
    if (!CanPlayAnotherUser()) {
        GTEST_SKIP() << "needs root to play another user";
    }
    const group* shared = ::getgrnam("video");
    const passwd* nobody = ::getpwnam("nobody");
    const group* nogroup = ::getgrnam("nogroup");
    ASSERT_TRUE(shared != nullptr && nobody != nullptr && nogroup != nullptr);
    const gid_t sharedGid = shared->gr_gid;
    const uid_t nobodyUid = nobody->pw_uid;
    const gid_t nogroupGid = nogroup->gr_gid;
    // Not sticky, so that a member of the group may replace a file someone else owns.
    ASSERT_EQ(::chmod(Folder().c_str(), 0777), 0);
    const std::string path = Path("shared.epfx");
    ASSERT_TRUE(WriteNativeBytes(path, kOld));
    ASSERT_EQ(::chown(path.c_str(), 0, sharedGid), 0);
    ASSERT_EQ(::chmod(path.c_str(), 0660), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const bool dropped = ::setgroups(1, &sharedGid) == 0 &&
                             ::setresgid(nogroupGid, nogroupGid, nogroupGid) == 0 &&
                             ::setresuid(nobodyUid, nobodyUid, nobodyUid) == 0;
        ::_exit(dropped && ReplaceFile(path, kNew) ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(ReadNativeBytes(path), kNew);
    const struct stat info = StatOf(path);
    EXPECT_EQ(info.st_uid, nobodyUid);
    EXPECT_EQ(info.st_gid, sharedGid);
    EXPECT_EQ(info.st_mode & 07777, 0660U);
}

struct LinkCase {
    const char* name;
    mode_t folderMode;
    bool folderOfNobody; // the shared folder belongs to nobody rather than root
    bool linkOfNobody;   // the link was made by nobody rather than root
    bool followed;
};

// A symbolic link in a folder everyone may write into is followed only where the kernel's
// protected_symlinks would: a link of the caller's or of the folder's owner. Any other
// could point a save at a file its maker may not write.
TEST_F(ReplaceFileTest, LinksInASharedFolderAreFollowedOnlyAsTheKernelWould) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "needs root to give links and folders to another user";
    }
    const passwd* nobody = ::getpwnam("nobody");
    ASSERT_NE(nobody, nullptr);
    const LinkCase cases[] = {
        {"shared, another user's link", 01777, false, true, false},
        {"shared, own link", 01777, false, false, true},
        {"shared, the folder owner's link", 01777, true, true, true},
        {"writable by all but not sticky", 0777, false, true, true},
        {"sticky but not writable by all", 01775, false, true, true},
    };
    QTemporaryDir victims;
    ASSERT_TRUE(victims.isValid());
    int number = 0;
    for (const LinkCase& c : cases) {
        const std::string folder = Path("f" + std::to_string(++number));
        const std::string victim = victims.path().toStdString() + "/x" + std::to_string(number);
        ASSERT_TRUE(WriteNativeBytes(victim, kOld));
        ASSERT_EQ(::chmod(victim.c_str(), 0600), 0);
        ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
        ASSERT_EQ(::chown(folder.c_str(), c.folderOfNobody ? nobody->pw_uid : 0, 0), 0);
        ASSERT_EQ(::chmod(folder.c_str(), c.folderMode), 0);
        const std::string link = folder + "/t.epfx";
        ASSERT_EQ(::symlink(victim.c_str(), link.c_str()), 0);
        ASSERT_EQ(::lchown(link.c_str(), c.linkOfNobody ? nobody->pw_uid : 0, 0), 0);

        const FileSaveResult checked = file_system::CheckReplaceable(link);
        const FileSaveResult saved = ReplaceFile(link, kNew);
        EXPECT_EQ(saved.ok, c.followed) << c.name << ": " << saved.reason;
        EXPECT_EQ(checked.ok, c.followed) << c.name;
        EXPECT_EQ(checked.reason, saved.reason) << c.name;
        EXPECT_EQ(ReadNativeBytes(victim), c.followed ? kNew : kOld) << c.name;
        EXPECT_TRUE(S_ISLNK(StatOf(link).st_mode)) << c.name;
        if (!c.followed) {
            EXPECT_EQ(saved.problem, FileProblem::PermissionDenied) << c.name;
            EXPECT_EQ(saved.reason,
                      "is a symbolic link another user made in a shared folder (sticky and "
                      "writable by all); it is not followed")
                << c.name;
            EXPECT_FALSE(file_system::ReplaceFileWithCopy(link, victim)) << c.name;
            EXPECT_EQ(ReadNativeBytes(victim), kOld) << c.name;
        }
    }
}

// What a save writes with must not matter: the copy a test encode keeps and the check
// made before the encode refuse what a profile save refuses, with the same words, and
// leave it as it was.
TEST_F(ReplaceFileTest, EveryKindOfSaveRefusesWhatAProfileSaveRefuses) {
    const std::string source = Path("source.mp4");
    ASSERT_TRUE(WriteNativeBytes(source, kNew));
    ASSERT_EQ(::mkfifo(Path("fifo").c_str(), 0644), 0);
    ASSERT_TRUE(WriteNativeBytes(Path("readonly"), kOld));
    ASSERT_EQ(::chmod(Path("readonly").c_str(), 0444), 0);
    ASSERT_TRUE(WriteNativeBytes(Path("linked"), kOld));
    ASSERT_EQ(::link(Path("linked").c_str(), Path("other-name").c_str()), 0);
    ASSERT_EQ(::mkdir(Path("folder").c_str(), 0755), 0);
    const std::pair<std::string, std::string> cases[] = {
        {Path("fifo"), "is a FIFO"},
        {"/dev/null", "is a character device"},
        {Path("readonly"), "the file is read-only"},
        {Path("linked"), "the file has other names (hard links) a save would part from it"},
        {Path("folder"), "is a directory"},
        {Path("missing/out.mp4"), "No such file or directory"},
    };
    for (const auto& [target, reason] : cases) {
        const struct stat before = StatOf(target);
        const std::string bytes = S_ISREG(before.st_mode) ? ReadNativeBytes(target) : "";
        const FileSaveResult results[] = {ReplaceFile(target, kNew),
                                          file_system::ReplaceFileWithCopy(target, source),
                                          file_system::CheckReplaceable(target)};
        for (const FileSaveResult& result : results) {
            EXPECT_FALSE(result.ok) << target;
            EXPECT_EQ(result.reason, reason) << target;
            EXPECT_EQ(result.problem, results[0].problem) << target;
        }
        const struct stat after = StatOf(target);
        EXPECT_EQ(after.st_ino, before.st_ino) << target;
        EXPECT_EQ(after.st_mode, before.st_mode) << target;
        if (S_ISREG(before.st_mode)) {
            EXPECT_EQ(ReadNativeBytes(target), bytes) << target;
        }
    }
    EXPECT_EQ(Entries(),
              (Names{"fifo", "folder", "linked", "other-name", "readonly", "source.mp4"}));
}

// A copy keeps what a profile save keeps; one stopped half-way leaves the old file.
TEST_F(ReplaceFileTest, ACopyKeepsOwnerModeAndAttributesOrNothingWhenStopped) {
    const std::string source = Path("source.mp4");
    const std::string big(3 << 20, 'v'); // more than one piece
    ASSERT_TRUE(WriteNativeBytes(source, big));
    const std::string path = Path("kept.mp4");
    ASSERT_TRUE(WriteNativeBytes(path, kOld));
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(path.c_str(), 65534, 65534), 0);
    }
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    const bool attributes = ::setxattr(path.c_str(), "user.tag", "blue", 4, 0) == 0;

    int asked = 0;
    const FileSaveResult stopped =
        file_system::ReplaceFileWithCopy(path, source, [&asked] { return ++asked == 2; });
    EXPECT_FALSE(stopped);
    EXPECT_EQ(stopped.reason, "stopped");
    EXPECT_EQ(ReadNativeBytes(path), kOld);
    EXPECT_EQ(Entries(), (Names{"kept.mp4", "source.mp4"}));

    ASSERT_TRUE(file_system::ReplaceFileWithCopy(path, source));
    EXPECT_EQ(ReadNativeBytes(path), big);
    const struct stat info = StatOf(path);
    EXPECT_EQ(info.st_mode & 07777, 0640U);
    if (::geteuid() == 0) {
        EXPECT_EQ(info.st_uid, 65534U);
        EXPECT_EQ(info.st_gid, 65534U);
    }
    if (attributes) {
        std::array<char, 16> tag{};
        EXPECT_EQ(::getxattr(path.c_str(), "user.tag", tag.data(), tag.size()), 4);
        EXPECT_EQ(std::string(tag.data()), "blue");
    }
    EXPECT_EQ(Entries(), (Names{"kept.mp4", "source.mp4"}));
}

} // namespace
