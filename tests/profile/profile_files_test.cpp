/*
 * Runs the profile load and save calls against real files in a temporary folder. Paths are handed
 * over as native bytes, so names that are not valid UTF-8 can be tested alongside FIFOs, folders
 * and malformed XML. The tests check the status and problem codes, that a refused read leaves the
 * caller's profile alone, and that a saved file reads back as written, except for characters that
 * had to be replaced.
 */
#include "../support/profile_paths.h"
#include "../support/test_files.h"
#include "profile/profile_io.h"
#include "profile_fixtures.h"

#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

// The profile API the editor and the tool call with paths as they received them.
namespace {

class ProfileFilesTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }
    // Appends the name byte for byte, with no trip through QString that would alter invalid UTF-8.
    std::string Native(std::string_view name) const {
        return m_dir.path().toStdString() + "/" + std::string(name);
    }

    QTemporaryDir m_dir;
};

// The editor's start-up, Import and drop all load through these: a FIFO is refused at
// once, with its reason, whichever form the path comes in.
TEST_F(ProfileFilesTest, AFifoIsRefusedAtOnce) {
    const std::string fifo = Native("fifo.epfx");
    // Nothing writes to this FIFO, so a plain blocking open for reading would wait for ever and
    // hang the test.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    ProfileSettings profile;
    // A marker to show that the failed reads below write nothing to the name.
    profile.common.name = "kept";
    const ProfileLoadResult byText = ReadProfile(QString::fromStdString(fifo), profile);
    EXPECT_EQ(byText.status, ProfileLoadStatus::NotReadable);
    EXPECT_EQ(byText.Describe(), "cannot read the file: is a FIFO");
    EXPECT_FALSE(LoadProfile(QString::fromStdString(fifo), profile));
    const ProfileLoadResult byBytes =
        ReadProfileAt(ProfilePathOfUrl(QUrl::fromLocalFile(QString::fromStdString(fifo))), profile);
    EXPECT_EQ(byBytes.Describe(), "cannot read the file: is a FIFO");
    EXPECT_EQ(profile.common.name, "kept");
}

// The editor words its reasons from these codes, so each failure carries one.
TEST_F(ProfileFilesTest, LoadResultsSayWhyInACode) {
    ASSERT_EQ(::mkdir(Native("folder.epfx").c_str(), 0700), 0);
    ASSERT_EQ(::mkfifo(Native("fifo.epfx").c_str(), 0600), 0);
    ASSERT_TRUE(test_files::WriteNativeBytes(Native("cut.epfx"), "<Profile>\n  <Name>x</Nme>"));
    ASSERT_TRUE(test_files::WriteNativeBytes(Native("other.epfx"), "<Other/>"));
    struct Case {
        const char* name;
        ProfileLoadStatus status;
        ProfileFileProblem problem;
        std::size_t line;
        std::size_t column;
    };
    const Case cases[] = {
        {"missing.epfx", ProfileLoadStatus::NotReadable, ProfileFileProblem::Missing, 0, 0},
        {"folder.epfx", ProfileLoadStatus::NotReadable, ProfileFileProblem::NotRegularFile, 0, 0},
        {"fifo.epfx", ProfileLoadStatus::NotReadable, ProfileFileProblem::NotRegularFile, 0, 0},
        {"cut.epfx", ProfileLoadStatus::NotWellFormed, ProfileFileProblem::None, 2, 12},
        {"other.epfx", ProfileLoadStatus::WrongRoot, ProfileFileProblem::None, 0, 0},
    };
    for (const Case& c : cases) {
        ProfileSettings profile;
        const ProfileLoadResult result = ReadProfileAt(Native(c.name), profile);
        EXPECT_EQ(result.status, c.status) << c.name;
        EXPECT_EQ(result.problem, c.problem) << c.name;
        EXPECT_EQ(result.line, c.line) << c.name;
        EXPECT_EQ(result.column, c.column) << c.name;
    }
}

TEST_F(ProfileFilesTest, SaveResultsSayWhyInACode) {
    ASSERT_EQ(::mkdir(Native("folder.epfx").c_str(), 0700), 0);
    struct Case {
        const char* name;
        bool ok;
        ProfileFileProblem problem;
    };
    const Case cases[] = {
        {"saved.epfx", true, ProfileFileProblem::None},
        {"missing/x.epfx", false, ProfileFileProblem::FolderMissing},
        {"folder.epfx", false, ProfileFileProblem::TargetIsFolder},
    };
    for (const Case& c : cases) {
        const ProfileSaveResult saved = SaveProfileAt(FullProfile(), Native(c.name));
        EXPECT_EQ(saved.ok, c.ok) << c.name;
        EXPECT_EQ(saved.problem, c.problem) << c.name;
        // A reason is given exactly when the save failed.
        EXPECT_EQ(saved.reason.empty(), c.ok) << c.name;
    }
}

TEST_F(ProfileFilesTest, SavesAndReadsTheVeryFileNamed) {
    // The byte FF occurs in no valid UTF-8 text. Decoding it gives U+FFFD, whose own three bytes
    // make up the name of lookalike, so a path converted to QString and back would hit that file
    // instead.
    const std::string bad = Native("p\xFF.epfx");
    const std::string lookalike = Native("p\xEF\xBF\xBD.epfx");
    ASSERT_TRUE(test_files::WriteNativeBytes(lookalike, "unrelated"));
    const ProfileSaveResult saved = SaveProfileAt(FullProfile(), bad);
    ASSERT_TRUE(saved) << saved.reason;
    EXPECT_EQ(test_files::ReadNativeBytes(bad), SerializeProfile(FullProfile()));
    EXPECT_EQ(test_files::ReadNativeBytes(lookalike), "unrelated");
    ProfileSettings read;
    ASSERT_TRUE(ReadProfileAt(bad, read));
    EXPECT_EQ(read, FullProfile());
    // A drop hands over a URL; its escapes give back the same bytes.
    EXPECT_EQ(ProfilePathOfUrl(QUrl(QStringLiteral("file://") +
                                    QString::fromStdString(m_dir.path().toStdString()) +
                                    QStringLiteral("/p%FF.epfx"))),
              bad);
    // For display only: the bad byte shows as U+FFFD, and the result no longer leads back to the
    // file.
    EXPECT_EQ(ProfilePathForDisplay(bad), m_dir.path() + QStringLiteral("/p\uFFFD.epfx"));
    ::unlink(bad.c_str()); // Qt cannot name it to remove it
}

TEST_F(ProfileFilesTest, SaveNamesTheTextsItHadToRepair) {
    ProfileSettings profile = FullProfile();
    // XML 1.0 allows neither the control character 07 nor U+FFFF, which is EF BF BF in UTF-8; both
    // come back as U+FFFD.
    profile.common.name = "bell\x07";
    profile.common.videoEncoder = "H264\xEF\xBF\xBF";
    const ProfileSaveResult saved = SaveProfileAt(profile, Native("r.epfx"));
    ASSERT_TRUE(saved) << saved.reason;
    EXPECT_EQ(saved.replaced, (std::vector<std::string>{"Name", "VideoParams/VideoEncoder"}));
    ProfileSettings read;
    ASSERT_TRUE(ReadProfileAt(Native("r.epfx"), read));
    EXPECT_EQ(read.common.name, "bell\xEF\xBF\xBD");
    EXPECT_EQ(read.common.videoEncoder, "H264\xEF\xBF\xBD");
    // The list belongs to one save: a profile with valid text over the same file reports nothing.
    EXPECT_TRUE(SaveProfileAt(FullProfile(), Native("r.epfx")).replaced.empty());
}

TEST_F(ProfileFilesTest, StampTellsAnotherProgramsWrite) {
    const std::string path = Native("s.epfx");
    EXPECT_EQ(StampOfProfileFile(path), std::nullopt);
    ASSERT_TRUE(SaveProfileAt(FullProfile(), path));
    const auto saved = StampOfProfileFile(path);
    ASSERT_TRUE(saved.has_value());
    // Without a write in between, the stamp must not change, or each check would report a foreign
    // write.
    EXPECT_EQ(StampOfProfileFile(path), saved);
    ASSERT_TRUE(test_files::WriteNativeBytes(path, SerializeProfile(ProfileSettings{})));
    EXPECT_NE(StampOfProfileFile(path), saved);
}

} // namespace
