#include "../support/test_files.h"
#include "fs/temporary_folder.h"

#include <QTemporaryDir>
#include <algorithm>
#include <cstdlib>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// The test encode's private folder: made where TMPDIR says when it can be, removed
// through its own descriptor whatever is renamed or linked in its place, and left by a
// killed run only until the next run.
namespace {

using test_files::ReadNativeBytes;
using test_files::WriteNativeBytes;

constexpr const char* kPrefix = "calvaro-test";

// Sets TMPDIR for one scope.
class TmpdirScope {
public:
    explicit TmpdirScope(const std::string& value) {
        if (const char* old = std::getenv("TMPDIR")) {
            m_old = old;
        }
        ::setenv("TMPDIR", value.c_str(), 1);
    }
    ~TmpdirScope() {
        if (m_old) {
            ::setenv("TMPDIR", m_old->c_str(), 1);
        } else {
            ::unsetenv("TMPDIR");
        }
    }
    TmpdirScope(const TmpdirScope&) = delete;
    TmpdirScope& operator=(const TmpdirScope&) = delete;

private:
    std::optional<std::string> m_old;
};

std::vector<std::string> Entries(const std::string& folder) {
    std::vector<std::string> names;
    for (const QString& name : test_files::Entries(QString::fromStdString(folder))) {
        names.push_back(name.toStdString());
    }
    return names;
}

// A process id no process has: a child that has ended and was reaped.
pid_t GonePid() {
    const pid_t child = ::fork();
    if (child == 0) {
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return child;
}

class TemporaryFolderTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }
    std::string Base() const { return m_dir.path().toStdString(); }

    QTemporaryDir m_dir;
};

TEST_F(TemporaryFolderTest, IsPrivateNamedByItsProcessAndGoesAtTheEnd) {
    const TmpdirScope tmpdir(Base());
    std::string path;
    {
        const CTemporaryFolder folder(kPrefix);
        ASSERT_TRUE(folder.IsValid()) << folder.Error();
        EXPECT_FALSE(folder.PassedOver());
        path = folder.Path();
        const std::string start = Base() + "/" + kPrefix + "-" + std::to_string(::getpid()) + "-";
        EXPECT_EQ(path.rfind(start, 0), 0U) << path;
        EXPECT_EQ(path.size(), start.size() + 6) << path;
        struct stat info {};
        ASSERT_EQ(::lstat(path.c_str(), &info), 0);
        EXPECT_TRUE(S_ISDIR(info.st_mode));
        EXPECT_EQ(info.st_mode & 07777, 0700U);
        ASSERT_EQ(::mkdir((path + "/sub").c_str(), 0700), 0);
        ASSERT_TRUE(WriteNativeBytes(path + "/sub/deep.mp4", "x"));
        ASSERT_TRUE(WriteNativeBytes(path + "/output.mp4", "x"));
    }
    EXPECT_EQ(Entries(Base()), std::vector<std::string>{});
}

// Another user who may write into TMPDIR renames the folder away and puts a link to a
// folder of its choosing in its place: the clean-up empties the folder it made, wherever
// it now is, and never what the link points at.
TEST_F(TemporaryFolderTest, ALinkPutInItsPlaceIsNotFollowedByTheCleanUp) {
    QTemporaryDir victim; // elsewhere than TMPDIR
    ASSERT_TRUE(victim.isValid());
    const TmpdirScope tmpdir(Base());
    const std::string precious = victim.path().toStdString() + "/precious";
    ASSERT_TRUE(WriteNativeBytes(precious, "keep me"));
    const std::string moved = Base() + "/moved";
    {
        const CTemporaryFolder folder(kPrefix);
        ASSERT_TRUE(folder.IsValid()) << folder.Error();
        ASSERT_TRUE(WriteNativeBytes(folder.Path() + "/output.mp4", "x"));
        ASSERT_EQ(::rename(folder.Path().c_str(), moved.c_str()), 0);
        ASSERT_EQ(::symlink(victim.path().toStdString().c_str(), folder.Path().c_str()), 0);
    }
    EXPECT_EQ(ReadNativeBytes(precious), "keep me");
    EXPECT_EQ(Entries(moved), std::vector<std::string>{});
    const std::vector<std::string> left = Entries(Base());
    EXPECT_EQ(left.size(), 2U); // the emptied folder under its new name, and the link
}

// A folder a killed run left goes with the next run; one of a running process, one of
// another user and one not named as the program names them stay.
TEST_F(TemporaryFolderTest, FoldersOfKilledRunsGoWithTheNextRun) {
    const TmpdirScope tmpdir(Base());
    const std::string prefix = std::string(kPrefix) + "-";
    const std::string stale = prefix + std::to_string(GonePid()) + "-abcdef";
    const std::string running = prefix + std::to_string(::getppid()) + "-abcdef";
    const std::string othersStale = prefix + std::to_string(GonePid()) + "-ghijkl";
    const std::string unlike = prefix + std::to_string(GonePid()) + "-abc";
    const std::string staleFile = prefix + std::to_string(GonePid()) + "-mnopqr";
    for (const std::string& name : {stale, running, othersStale, unlike}) {
        ASSERT_EQ(::mkdir((Base() + "/" + name).c_str(), 0700), 0) << name;
        ASSERT_TRUE(WriteNativeBytes(Base() + "/" + name + "/output.mp4", "x")) << name;
    }
    ASSERT_TRUE(WriteNativeBytes(Base() + "/" + staleFile, "x"));
    const bool root = ::geteuid() == 0;
    if (root) {
        ASSERT_EQ(::chown((Base() + "/" + othersStale).c_str(), 65534, 65534), 0);
    }
    std::vector<std::string> expected = {running, unlike, staleFile};
    if (root) {
        expected.push_back(othersStale);
    }
    std::sort(expected.begin(), expected.end());
    {
        const CTemporaryFolder folder(kPrefix);
        ASSERT_TRUE(folder.IsValid()) << folder.Error();
    }
    EXPECT_EQ(Entries(Base()), expected);
}

// A TMPDIR that names nothing usable is passed over, and said; an empty one is as none.
TEST_F(TemporaryFolderTest, AnUnusableTmpdirFallsBackToTheSystemsFolder) {
    const std::string file = Base() + "/file";
    ASSERT_TRUE(WriteNativeBytes(file, "x"));
    for (const std::string& unusable : {Base() + "/missing", file}) {
        const TmpdirScope tmpdir(unusable);
        const CTemporaryFolder folder(kPrefix);
        ASSERT_TRUE(folder.IsValid()) << folder.Error();
        EXPECT_EQ(folder.PassedOver(), unusable);
        EXPECT_EQ(folder.Path().rfind(std::string(P_tmpdir) + "/" + kPrefix + "-", 0), 0U)
            << folder.Path();
    }
    const TmpdirScope tmpdir("");
    std::optional<std::string> passedOver;
    EXPECT_EQ(CTemporaryFolder::TemporaryBase(passedOver), P_tmpdir);
    EXPECT_FALSE(passedOver);
}

} // namespace
