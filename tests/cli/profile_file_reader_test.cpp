/*
 * Compares CProfileFileReader with ReadProfile: both read the same path, and status, description
 * and resulting profile must agree. One reader object is kept across many files, so state left
 * over from an earlier file would show as a difference, while ReadProfile is called afresh for
 * each path and serves as the reference.
 */
#include "../support/profile_paths.h"
#include "../support/test_files.h"
#include "cli/profile_file_reader.h"
#include "profile/profile_io.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <string>

namespace {

// Ends in a slash, so file names are appended as they are.
const std::string kData = CALVARO_TEST_DATA_DIR "/cli/";

struct Outcome {
    ProfileLoadResult result;
    ProfileSettings profile;
};

Outcome ThroughReader(CProfileFileReader& reader, const std::string& path) {
    Outcome outcome;
    // A mark set before reading. If one side overwrites the profile on a failed read and the other
    // leaves it alone, the names differ and the comparison fails.
    outcome.profile.common.name = "untouched";
    outcome.result = reader.Read(path, outcome.profile);
    return outcome;
}

Outcome ThroughReadProfile(const std::string& path) {
    Outcome outcome;
    outcome.profile.common.name = "untouched";
    outcome.result = ReadProfile(QString::fromStdString(path), outcome.profile);
    return outcome;
}

void ExpectSame(const Outcome& got, const Outcome& expected, const std::string& path) {
    EXPECT_EQ(got.result.status, expected.result.status) << path;
    EXPECT_EQ(got.result.Describe(), expected.result.Describe()) << path;
    // Compared after failures too, so what a refused file leaves in the profile is part of the
    // agreement.
    EXPECT_EQ(got.profile, expected.profile) << path;
}

// One reader over files of several sizes and outcomes, in an order where a large file
// comes before smaller ones: nothing of an earlier file may leak into a later one.
TEST(ProfileFileReaderTest, ReadsEachFileAsReadProfileDoes) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string padded = dir.filePath("padded.epfx").toStdString();
    std::string text = test_files::ReadBytes(QString::fromStdString(kData + "web720.epfx"));
    ASSERT_NE(text.find("</Profile>"), std::string::npos);
    // 200 KiB of spaces go in before the closing tag, inside the root element, so the file is much
    // larger but still well-formed.
    text.insert(text.find("</Profile>"), std::string(200 * 1024, ' '));
    ASSERT_TRUE(test_files::WriteBytes(QString::fromStdString(padded), text));
    const std::string paths[] = {
        padded,
        kData + "default.epfx",
        kData + "web720.epfx",
        kData + "not_xml.epfx",
        kData + "wrong_root.epfx",
        kData + "missing_tune.epfx",
        kData + "default.epfx",
        kData + "no_such_file.epfx",
        dir.path().toStdString(),
        kData + "warnings.epfx",
    };
    // Declared outside the loop on purpose: a new reader for each path would hide anything carried
    // over.
    CProfileFileReader reader;
    for (const std::string& path : paths) {
        ExpectSame(ThroughReader(reader, path), ThroughReadProfile(path), path);
    }
}

// The limit is the reader's: at it a file is read, one byte past it is refused as
// ReadProfile refuses it.
TEST(ProfileFileReaderTest, KeepsTheReadersSizeLimit) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string text = test_files::ReadData("cli/default.epfx");
    ASSERT_FALSE(text.empty());
    CProfileFileReader reader;
    for (const std::size_t size : {kMaxProfileFileSize, kMaxProfileFileSize + 1}) {
        const std::string path = dir.filePath(QString::number(size)).toStdString();
        std::string padded = text;
        // Spaces after the root element are allowed in XML, so the file can be brought to an exact
        // size without changing what it says.
        padded.resize(size, ' ');
        ASSERT_TRUE(test_files::WriteBytes(QString::fromStdString(path), padded));
        const Outcome got = ThroughReader(reader, path);
        ExpectSame(got, ThroughReadProfile(path), path);
        // Agreement alone would also hold if both refused both files, so the side of the limit is
        // checked as well.
        EXPECT_EQ(static_cast<bool>(got.result), size == kMaxProfileFileSize);
    }
}

} // namespace
