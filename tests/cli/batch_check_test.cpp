/*
 * Checks that CheckFiles gives the same verdicts in the same order whatever the number of workers,
 * by comparing it with a plain loop over one CProfileFileReader. The file list mixes profiles that
 * load, profiles with warnings and files that are refused. CheckWorkers, which picks the number of
 * threads, is tested by its limits.
 */
#include "cli/batch_check.h"
#include "cli/profile_file_reader.h"
#include "fields/strict_check.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

const std::string kData = CALVARO_TEST_DATA_DIR "/cli/";

// Repeats the seven names in turn: 61 files are eight full rounds and the first five names again.
std::vector<std::string> MixedFiles(std::size_t count) {
    const std::string names[] = {"default.epfx",     "warnings.epfx",   "not_xml.epfx",
                                 "web720.epfx",      "wrong_root.epfx", "no_such_file.epfx",
                                 "missing_tune.epfx"};
    std::vector<std::string> files;
    for (std::size_t i = 0; i < count; ++i) {
        files.push_back(kData + names[i % std::size(names)]);
    }
    return files;
}

// However many threads share the work, each verdict is the one a single reader gives
// for that file, in argument order.
TEST(BatchCheckTest, VerdictsFollowTheArgumentsWhateverTheThreads) {
    const std::vector<std::string> files = MixedFiles(61);
    for (const bool strict : {false, true}) {
        CProfileFileReader reader;
        std::vector<FileVerdict> expected;
        for (const std::string& file : files) {
            ProfileSettings profile;
            FileVerdict verdict{reader.Read(file, profile), {}};
            // Only a profile that loaded has settings worth checking, so a refused file is
            // expected to carry no warnings.
            if (strict && verdict.load) {
                verdict.warnings = StrictCheck(profile);
            }
            expected.push_back(verdict);
        }
        // Includes 0 and, with 61 files, more workers than there is work for.
        for (const unsigned workers : {0U, 1U, 2U, 3U, 8U, 100U}) {
            const std::vector<FileVerdict> got = CheckFiles(files, strict, workers);
            ASSERT_EQ(got.size(), files.size());
            for (std::size_t i = 0; i < files.size(); ++i) {
                EXPECT_EQ(got[i].load.status, expected[i].load.status) << files[i];
                EXPECT_EQ(got[i].load.Describe(), expected[i].load.Describe()) << files[i];
                EXPECT_EQ(WarningTexts(got[i].warnings), WarningTexts(expected[i].warnings))
                    << files[i];
            }
        }
    }
    // Guards the comparison above against passing on empty lists alone: index 1 is warnings.epfx,
    // which must give warnings.
    EXPECT_FALSE(CheckFiles(MixedFiles(2), true, 1)[1].warnings.empty());
}

TEST(BatchCheckTest, NoFilesGiveNoVerdicts) {
    EXPECT_TRUE(CheckFiles({}, true, 4).empty());
}

TEST(BatchCheckTest, FewFilesStayOnOneThread) {
    EXPECT_EQ(CheckWorkers(0), 1U);
    EXPECT_EQ(CheckWorkers(1), 1U);
    EXPECT_EQ(CheckWorkers(255), 1U);
    // For a long list only the bounds are checked, 1 to 8, not an exact number.
    EXPECT_GE(CheckWorkers(100000), 1U);
    EXPECT_LE(CheckWorkers(100000), 8U);
}

} // namespace
