/*
 * Exercises saving, naming, stamping and locking of profile files on a real file system, mostly
 * inside a temporary folder made anew for each fixture test. A typical save test puts old bytes in
 * place, calls ReplaceFile, then compares the file's bytes and the folder's list of names, so a
 * leftover temporary file is caught as well as wrong content. Tests that need the POSIX layer skip
 * themselves when CALVARO_POSIX_FILES is false. Some change state of the whole process, such as
 * the file size limit, or fork a child, and must undo that before they go on.
 */
#include "../support/test_files.h"
#include "../support/tmpfs_mount.h"
#include "fs/file_lock.h"
#include "fs/file_system.h"
#include "saved_texts.h"
#include "xml/xml_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QUrl>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <string>
#include <string_view>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using file_system::ReplaceFile;
using test_files::ReadNativeBytes;
using test_files::WriteNativeBytes;

using saved_texts::kNew;
using saved_texts::kOld;

class FileSystemTest : public ::testing::Test {
protected:
    // A fatal failure in SetUp makes gtest skip the test body, so no test writes under an invalid
    // folder path.
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }

    // Joined as bytes, not through QString, so a name that is not UTF-8 arrives unchanged.
    std::string Path(std::string_view name) const {
        return m_dir.path().toStdString() + "/" + std::string(name);
    }
    // The folder's entries as the file system holds their names, sorted.
    std::vector<std::string> Entries() const { return EntriesOf(m_dir.path().toStdString()); }
    // Hidden files are listed too. A folder that cannot be opened gives the same empty list as an
    // empty one, so a test that expects no entries must know by other means that the folder
    // exists, as the one for folder.epfx does from its mkdir.
    static std::vector<std::string> EntriesOf(const std::string& folder) {
        std::vector<std::string> names;
        if (DIR* dir = ::opendir(folder.c_str())) {
            while (const dirent* entry = ::readdir(dir)) {
                // Copied, because the next readdir may overwrite the entry.
                const std::string name = entry->d_name;
                if (name != "." && name != "..") {
                    names.push_back(name);
                }
            }
            ::closedir(dir);
        }
        // readdir promises no order, so the names are sorted to compare with a plain list. The
        // order is by unsigned byte: EF comes before FF.
        std::sort(names.begin(), names.end());
        return names;
    }

    // QTemporaryDir deletes the folder and its contents when the fixture is destroyed.
    QTemporaryDir m_dir;
};

using Names = std::vector<std::string>;

TEST_F(FileSystemTest, ReplacesALongerFileCompletely) {
    const std::string path = Path("old.epfx");
    // A save that wrote over the start of the file without truncating it would leave a tail of x
    // behind.
    ASSERT_TRUE(WriteNativeBytes(path, std::string(10000, 'x')));
    const FileSaveResult saved = ReplaceFile(path, kNew);
    EXPECT_TRUE(saved) << saved.reason;
    EXPECT_EQ(saved.reason, "");
    EXPECT_EQ(ReadNativeBytes(path), kNew);
    EXPECT_EQ(Entries(), Names{"old.epfx"});
}

TEST_F(FileSystemTest, FailedSaveSaysWhyAndLeavesNoTrace) {
    // An ordinary if, not a preprocessor one, so the body below has to compile either way.
    if (!CALVARO_POSIX_FILES) {
        GTEST_SKIP() << "the reasons are the POSIX layer's";
    }
    const std::string existing = Path("existing.epfx");
    ASSERT_TRUE(WriteNativeBytes(existing, kOld));
    ASSERT_EQ(::mkdir(Path("folder.epfx").c_str(), 0700), 0);
    // Renaming a new file over a FIFO would succeed and turn it into a regular file, so this
    // target has to be refused on purpose.
    ASSERT_EQ(::mkfifo(Path("fifo.epfx").c_str(), 0600), 0);
    const std::string readOnly = Path("read-only.epfx");
    ASSERT_TRUE(WriteNativeBytes(readOnly, kOld));
    // A rename asks for write permission on the folder, not on the file it replaces, so a
    // read-only file also needs a refusal of its own.
    ASSERT_EQ(::chmod(readOnly.c_str(), 0444), 0);
    const std::string linked = Path("linked.epfx");
    ASSERT_TRUE(WriteNativeBytes(linked, kOld));
    // Replacing a file by rename puts a new file under one name; second-name.epfx would go on
    // showing the old content.
    ASSERT_EQ(::link(linked.c_str(), Path("second-name.epfx").c_str()), 0);
    struct Case {
        std::string target;
        const char* reason;
        FileProblem problem;
    };
    // The reason is the exact text and the problem is the kind of failure. Several reasons can
    // share a kind: a missing folder and a file used as a folder are both FolderMissing.
    const Case cases[] = {
        {Path("missing/x.epfx"), "No such file or directory", FileProblem::FolderMissing},
        {Path("existing.epfx/x.epfx"), "Not a directory", FileProblem::FolderMissing},
        {Path("folder.epfx"), "is a directory", FileProblem::TargetIsFolder},
        {Path("fifo.epfx"), "is a FIFO", FileProblem::NotRegularFile},
        {"", "empty file name", FileProblem::Other},
        {readOnly, "the file is read-only", FileProblem::ReadOnly},
        {linked, "the file has other names (hard links) a save would part from it",
         FileProblem::HardLinked},
        // The folder is there; the file system takes no new files in it.
        {"/proc/x.epfx", "the file system takes no new files in this folder", FileProblem::Other},
    };
    for (const Case& c : cases) {
        const FileSaveResult saved = ReplaceFile(c.target, kNew);
        EXPECT_FALSE(saved) << c.target;
        EXPECT_EQ(saved.reason, c.reason) << c.target;
        EXPECT_EQ(saved.problem, c.problem) << c.target;
    }
    // Checked once after all the refusals: the contents are unchanged, and the exact list of names
    // shows that no temporary file was left, not even inside folder.epfx.
    EXPECT_EQ(ReadNativeBytes(existing), kOld);
    EXPECT_EQ(ReadNativeBytes(readOnly), kOld);
    EXPECT_EQ(ReadNativeBytes(linked), kOld);
    EXPECT_EQ(Entries(), (Names{"existing.epfx", "fifo.epfx", "folder.epfx", "linked.epfx",
                                "read-only.epfx", "second-name.epfx"}));
    EXPECT_EQ(EntriesOf(Path("folder.epfx")), Names{});
}

// A write that fails part-way, here at the file size limit, leaves the old file as it
// was and says why in the system's words.
TEST_F(FileSystemTest, WriteFailureKeepsTheOldFile) {
    if (!CALVARO_POSIX_FILES) {
        GTEST_SKIP() << "the system's own words come from the POSIX layer";
    }
    const std::string existing = Path("existing.epfx");
    ASSERT_TRUE(WriteNativeBytes(existing, kOld));
    // Both lengths are well past the limit of 64 bytes set below. The old file is written before
    // the limit comes down.
    for (const std::size_t length : {std::size_t{4096}, std::size_t{100000}}) {
        rlimit previous{};
        ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &previous), 0);
        rlimit small = previous;
        // The soft limit alone is lowered. With the hard one untouched, a process without
        // privileges can raise it again.
        small.rlim_cur = 64;
        // By default SIGXFSZ kills the process on a write past the limit. Ignored, it lets the
        // write fail with EFBIG, which ReplaceFile can report. This has to come before the limit
        // is set.
        const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
        const FileSaveResult saved = ReplaceFile(existing, std::string(length, 'n'));
        // Put back before the checks, because the limit also applies to files the test program
        // itself writes, such as a report.
        setrlimit(RLIMIT_FSIZE, &previous);
        std::signal(SIGXFSZ, previousHandler);

        EXPECT_FALSE(saved) << length;
        EXPECT_EQ(saved.reason, "file too large for the limit") << length;
        // A limit on this process, not a full disk.
        EXPECT_EQ(saved.problem, FileProblem::Other) << length;
        EXPECT_EQ(ReadNativeBytes(existing), kOld) << length;
        EXPECT_EQ(Entries(), Names{"existing.epfx"}) << length;
    }
}

// A disk that fills in the middle of a save: a small tmpfs, where the test may mount one.
TEST_F(FileSystemTest, FullDiskSaysSoAndKeepsTheOldFile) {
    if (!CALVARO_POSIX_FILES) {
        GTEST_SKIP() << "the system's own words come from the POSIX layer";
    }
    const std::string mountPoint = Path("small");
    ASSERT_EQ(::mkdir(mountPoint.c_str(), 0700), 0);
    // 64k of space against a save of 256 KiB, so the new file cannot fit. The object has to stay
    // in scope until the last read from the mount.
    const CTmpfsMount small(mountPoint, "64k");
    if (!small) {
        GTEST_SKIP() << "cannot mount a tmpfs here; WriteFailureKeepsTheOldFile stands in";
    }
    const std::string existing = mountPoint + "/existing.epfx";
    // The outcome goes into locals before the first check, so a failed assertion cannot end the
    // test before the folder has been read.
    const bool prepared = WriteNativeBytes(existing, kOld);
    const FileSaveResult saved = ReplaceFile(existing, std::string(256 * 1024, 'n'));
    const std::string after = ReadNativeBytes(existing);
    const Names entries = EntriesOf(mountPoint);

    ASSERT_TRUE(prepared);
    EXPECT_FALSE(saved);
    EXPECT_EQ(saved.reason, "no space left on the device");
    EXPECT_EQ(saved.problem, FileProblem::DiskFull);
    EXPECT_EQ(after, kOld);
    EXPECT_EQ(entries, Names{"existing.epfx"});
}

TEST_F(FileSystemTest, SymbolicLinkKeepsPointingAtTheReplacedTarget) {
    ASSERT_EQ(::mkdir(Path("real").c_str(), 0700), 0);
    const std::string target = Path("real/target.epfx");
    ASSERT_TRUE(WriteNativeBytes(target, kOld));
    // A relative link target is resolved from the link's own folder, not from the working
    // directory. The path is chain.epfx, then link.epfx, then real/target.epfx.
    ASSERT_EQ(::symlink("real/target.epfx", Path("link.epfx").c_str()), 0);
    ASSERT_EQ(::symlink("link.epfx", Path("chain.epfx").c_str()), 0);
    // A rename onto chain.epfx itself would turn the link into a regular file and leave the target
    // with its old bytes, so both links have to be followed first.
    ASSERT_TRUE(ReplaceFile(Path("chain.epfx"), kNew));
    const QFileInfo link(QString::fromStdString(Path("link.epfx")));
    EXPECT_TRUE(link.isSymLink());
    EXPECT_TRUE(QFileInfo(QString::fromStdString(Path("chain.epfx"))).isSymLink());
    EXPECT_EQ(ReadNativeBytes(target), kNew);
    EXPECT_EQ(Entries(), (Names{"chain.epfx", "link.epfx", "real"}));
    EXPECT_EQ(EntriesOf(Path("real")), Names{"target.epfx"});
}

TEST_F(FileSystemTest, PermissionsOfTheOldFileAreKept) {
    if (!CALVARO_POSIX_FILES) {
        GTEST_SKIP() << "Qt keeps the permissions it can read";
    }
    // Three modes, so that no fixed mode for new files can pass: one made with 0600 would match a
    // single round, and the common 0644 none.
    for (const mode_t mode : {mode_t{0640}, mode_t{0600}, mode_t{0200}}) {
        const std::string path = Path("kept.epfx");
        ::unlink(path.c_str());
        ASSERT_TRUE(WriteNativeBytes(path, kOld));
        ASSERT_EQ(::chmod(path.c_str(), mode), 0);
        ASSERT_TRUE(ReplaceFile(path, kNew));
        struct stat info {};
        ASSERT_EQ(::stat(path.c_str(), &info), 0);
        // The mask drops the file type and keeps the permission bits with setuid, setgid and
        // sticky.
        EXPECT_EQ(info.st_mode & 07777, mode);
        EXPECT_EQ(ReadNativeBytes(path), kNew);
    }
}

// A name another program left or made is never reused: the save does not touch it.
TEST_F(FileSystemTest, AnOldTemporaryFileIsLeftAlone) {
    const std::string path = Path("p.epfx");
    ASSERT_TRUE(WriteNativeBytes(path, kOld));
    // A save that always used this one temporary name would overwrite the 5000 bytes or take them
    // for its own leftover.
    ASSERT_TRUE(WriteNativeBytes(path + ".calvaro-tmp", std::string(5000, '#')));
    ASSERT_TRUE(ReplaceFile(path, kNew));
    EXPECT_EQ(ReadNativeBytes(path), kNew);
    EXPECT_EQ(ReadNativeBytes(path + ".calvaro-tmp"), std::string(5000, '#'));
    EXPECT_EQ(Entries(), (Names{"p.epfx", "p.epfx.calvaro-tmp"}));
}

// A save killed at any moment leaves the old file or the new one, never a mix, and
// at most the new file under a random name beside the profile, if killed between
// naming it and renaming it.
TEST_F(FileSystemTest, KilledSaveLeavesOldOrNew) {
    const std::string path = Path("k.epfx");
    // Each content is one letter throughout, so a file that mixes the two, or is cut short, equals
    // neither.
    const std::string first(300 * 1024, 'a');
    const std::string second(300 * 1024, 'b');
    ASSERT_TRUE(WriteNativeBytes(path, first));
    constexpr int kRounds = 20;
    for (int round = 0; round < kRounds; ++round) {
        // The child sends one byte through this pipe after each save, which lets the parent time
        // the kill by saves done instead of by a sleep.
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(ready[0]);
            // The loop has no exit, so the child never returns into gtest; SIGKILL is what ends
            // it.
            for (int save = 0;; ++save) {
                ReplaceFile(path, save % 2 == 0 ? second : first);
                // Saves go on after the signal; the kill lands somewhere in one of them.
                const char tick = 't';
                [[maybe_unused]] const ssize_t wrote = ::write(ready[1], &tick, 1);
            }
        }
        ::close(ready[1]);
        // The parent has closed its own write end by now. If the child dies early, read returns 0
        // and the assertion fails, where an open write end would leave it waiting forever.
        char tick = 0;
        // Waits for one, two or three finished saves in turn: round 0 reads one byte, round 2
        // three, round 3 one again. The kill then comes after a different number of saves.
        for (int saves = 0; saves <= round % 3; ++saves) {
            ASSERT_EQ(::read(ready[0], &tick, 1), 1);
        }
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        ::close(ready[0]);
        // waitpid has returned, so the child is gone and nothing changes the file while it is
        // read.
        const std::string now = ReadNativeBytes(path);
        EXPECT_TRUE(now == first || now == second) << "round " << round;
        const Names entries = Entries();
        // The size is tested first, since entries[1] exists only with two names. The prefix has 15
        // characters and the random part 12, so a leftover name is 27 long. It sorts after k.epfx,
        // which is its beginning.
        const bool leftover = entries.size() == 2 && entries[1].starts_with("k.epfx.calvaro-") &&
                              entries[1].size() == std::string_view("k.epfx.calvaro-").size() + 12;
        EXPECT_TRUE(entries == Names{"k.epfx"} || (entries[0] == "k.epfx" && leftover))
            << "round " << round;
    }
}

// The name's bytes are the file: no other file is read, written or created.
TEST_F(FileSystemTest, ANameThatIsNotUtf8IsThatVeryFile) {
    if (!CALVARO_POSIX_FILES) {
        GTEST_SKIP() << "Qt names files by text";
    }
    const std::string bad = Path("bad\xFF.epfx");
    // FF cannot occur in UTF-8, and a decoder would put U+FFFD, the bytes EF BF BD, in its place.
    // A save that passed the name through text would therefore hit this second file.
    const std::string lookalike = Path("bad\xEF\xBF\xBD.epfx");
    ASSERT_TRUE(WriteNativeBytes(bad, kOld));
    ASSERT_TRUE(WriteNativeBytes(lookalike, "unrelated"));
    ASSERT_TRUE(ReplaceFile(bad, kNew));
    EXPECT_EQ(ReadNativeBytes(bad), kNew);
    EXPECT_EQ(ReadNativeBytes(lookalike), "unrelated");
    EXPECT_EQ(Entries(), (Names{"bad\xEF\xBF\xBD.epfx", "bad\xFF.epfx"}));
    // Loading through the same bytes must find the new profile too; the lookalike holds no XML at
    // all.
    CXMLFile file;
    ASSERT_TRUE(file.Load(bad));
    std::string name;
    EXPECT_TRUE(file.GetRoot("Profile").FindChild("Name").GetString(name));
    EXPECT_EQ(name, "new");
    ::unlink(bad.c_str()); // Qt cannot name it to remove it
}

TEST(FileSystemNameTest, PathsFromUrlsKeepTheirBytes) {
    struct Case {
        QUrl url;
        std::string native;
    };
    // Percent escapes are decoded to bytes once: %FF becomes the single byte FF, while the % in
    // "50%" from a local path stays as it is. A URL that is not a local file gives an empty path.
    const Case cases[] = {
        {QUrl(QStringLiteral("file:///tmp/bad%FF.epfx")), "/tmp/bad\xFF.epfx"},
        {QUrl(QStringLiteral("file:///tmp/a%20b%C3%A9.epfx")), "/tmp/a b\xC3\xA9.epfx"},
        {QUrl::fromLocalFile(QStringLiteral("/tmp/配置 50%.epfx")),
         "/tmp/\xE9\x85\x8D\xE7\xBD\xAE 50%.epfx"},
        {QUrl(QStringLiteral("https://example.org/p.epfx")), ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(file_system::NativePathOfUrl(c.url), c.native) << c.url.toString().toStdString();
    }
    // Made for showing, not for opening: the byte FF becomes U+FFFD, and the real name cannot be
    // recovered from it.
    EXPECT_EQ(file_system::DisplayName("bad\xFF.epfx"), QStringLiteral("bad\uFFFD.epfx"));
    EXPECT_EQ(file_system::NativePath(QStringLiteral("配置.epfx")),
              "\xE9\x85\x8D\xE7\xBD\xAE.epfx");
}

TEST_F(FileSystemTest, StampChangesWhenTheFileIsReplaced) {
    if (!CALVARO_POSIX_FILES) {
        GTEST_SKIP() << "Qt stamps in milliseconds without file identity";
    }
    const std::string path = Path("s.epfx");
    // A file that does not exist has no stamp, which is different from a stamp of size 0.
    EXPECT_EQ(file_system::StampOf(path), std::nullopt);
    ASSERT_TRUE(WriteNativeBytes(path, kOld));
    const auto first = file_system::StampOf(path);
    ASSERT_TRUE(first.has_value());
    // Taking a stamp must not alter it, or an untouched file would look changed.
    EXPECT_EQ(file_system::StampOf(path), first);
    EXPECT_EQ(first->size, static_cast<std::int64_t>(kOld.size()));
    // Even the same bytes, written again, are another version of the file.
    ASSERT_TRUE(ReplaceFile(path, kOld));
    // The size is the same as before, so it cannot tell the two versions apart; something else in
    // the stamp has to.
    EXPECT_NE(file_system::StampOf(path), first);
}

// No fixed limit on path length, and any characters the file system takes.
TEST_F(FileSystemTest, LongAndUnicodePaths) {
    std::string folder = m_dir.path().toStdString();
    // Each step adds 38 characters, so the path ends up at 300 or more while its added folder
    // names, 37 long, stay below the usual limit of 255 for one name.
    while (folder.size() < 300) {
        folder += "/a_rather_long_folder_name_for_testing";
    }
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(folder)));
    // Neither file exists yet, so these are also saves that create a file instead of replacing
    // one. The second name has a space and characters of two, three and four bytes.
    for (const std::string& path :
         {folder + "/profile.epfx",
          Path("\xE9\x85\x8D\xE7\xBD\xAE \xF0\x9F\x98\x80 \xC3\xBC.epfx")}) {
        ASSERT_TRUE(ReplaceFile(path, kNew)) << path;
        EXPECT_EQ(ReadNativeBytes(path), kNew) << path;
        CXMLFile file;
        EXPECT_TRUE(file.Load(path)) << path;
    }
}

// Another process cannot take the lock while it is held, and can once it is not.
TEST_F(FileSystemTest, LockExcludesOtherProcessesUntilReleased) {
    if (!CALVARO_POSIX_FILES) {
        GTEST_SKIP() << "Qt locks through a lock file, not flock";
    }
    const std::string path = Path("l.epfx");
    ASSERT_TRUE(WriteNativeBytes(path, kOld));
    // Asks from a forked child whether the lock is free: exit status 0 means it got it. The
    // child's own lock ends with the child, so asking leaves nothing behind.
    const auto othersMayLock = [&path] {
        const pid_t child = ::fork();
        if (child == 0) {
            // The child opens the file anew, because a descriptor inherited through fork shares
            // the parent's lock and would not conflict with it. LOCK_NB makes it fail at once
            // instead of waiting for the parent, which is itself waiting for the child.
            const int fd = ::open(path.c_str(), O_RDONLY);
            ::_exit(fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0 ? 0 : 1);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    };
    {
        const CFileLock lock(path);
        EXPECT_TRUE(lock.IsHeld());
        EXPECT_FALSE(othersMayLock());
    }
    // The lock object went out of scope with the block above, and that alone must release it.
    EXPECT_TRUE(othersMayLock());
}

// A lock another program keeps is waited for a bounded time, then said to be busy; one
// released during the wait is taken.
TEST_F(FileSystemTest, LockHeldElsewhereIsBusyAfterTheWait) {
    if (!CALVARO_POSIX_FILES) {
        GTEST_SKIP() << "Qt locks through a lock file, not flock";
    }
    const std::string path = Path("l.epfx");
    ASSERT_TRUE(WriteNativeBytes(path, kOld));
    // flock conflicts between open file descriptions, in one process as between two.
    const int other = ::open(path.c_str(), O_RDONLY);
    ASSERT_GE(other, 0);
    ASSERT_EQ(::flock(other, LOCK_EX), 0);
    {
        // Measured with the steady clock, which setting the system time does not move. The wait is
        // checked from below alone, since a loaded machine may take longer.
        const auto start = std::chrono::steady_clock::now();
        const CFileLock lock(path, std::chrono::milliseconds(300));
        const auto waited = std::chrono::steady_clock::now() - start;
        EXPECT_FALSE(lock.IsHeld());
        EXPECT_TRUE(lock.IsBusy());
        EXPECT_GE(waited, std::chrono::milliseconds(300));
    }
    // Drops the lock but keeps the file open, so the next attempt shows that an open descriptor
    // without a lock is no obstacle.
    ASSERT_EQ(::flock(other, LOCK_UN), 0);
    {
        const CFileLock lock(path, std::chrono::milliseconds(300));
        EXPECT_TRUE(lock.IsHeld());
        EXPECT_FALSE(lock.IsBusy());
    }
    ::close(other);
}

// What names no regular file is not locked, and nothing waits on it.
TEST_F(FileSystemTest, LockSkipsWhatIsNoRegularFile) {
    if (!CALVARO_POSIX_FILES) {
        GTEST_SKIP() << "Qt locks through a lock file, not flock";
    }
    // Opening a FIFO for reading normally blocks until a writer appears, so a lock that opened it
    // without care would hang the test here.
    ASSERT_EQ(::mkfifo(Path("fifo.epfx").c_str(), 0600), 0);
    for (const std::string& path :
         {Path("fifo.epfx"), Path("missing.epfx"), m_dir.path().toStdString()}) {
        // Built without a wait argument. The three paths are a FIFO, a missing file and a folder,
        // and construction must return for all of them with no lock held.
        const CFileLock lock(path);
        EXPECT_FALSE(lock.IsHeld()) << path;
    }
}

} // namespace
