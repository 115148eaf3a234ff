/*
 * Checks the lines DiffProfiles gives for two profiles: one per differing field, with the key, the
 * old value and the new one. Lines follow the order of the profile record, the first argument is
 * the old side, and values are written as show prints them, with the entry's name added for list
 * fields.
 */
#include "fields/profile_diff.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

TEST(ProfileDiffTest, EqualProfilesGiveNoLines) {
    EXPECT_TRUE(DiffProfiles(ProfileSettings{}, ProfileSettings{}).empty());
}

TEST(ProfileDiffTest, ListsEachDifferenceInRecordOrderInTheShownForm) {
    ProfileSettings from;
    ProfileSettings to;
    // The fields are set out of order on purpose: h264 comes first here but last in the output,
    // and bitrate precedes tune there. Lines in order of assignment would fail.
    to.h264.tune = 0;
    to.h264.bitrate = 2500;
    to.common.name = "web \"720p\"";
    to.common.framerate = 29.97;
    to.common.sizeDefault = false;
    to.aac.bitrate = 64000;
    const std::vector<std::string> expected{
        R"(common.name: "default" → "web \"720p\"")",
        "common.framerate: 0 → 29.97",
        "common.sizeDefault: true → false",
        "aac.bitrate: 128000 → 64000",
        "h264.bitrate: 1000 → 2500",
        "h264.tune: 8 (none) → 0 (film)",
    };
    EXPECT_EQ(DiffProfiles(from, to), expected);
}

// A list field shows its number, as show prints it, and the entry a person sees.
TEST(ProfileDiffTest, ListFieldsShowNumberAndName) {
    ProfileSettings from;
    ProfileSettings to;
    to.h264.preset = 2;
    to.h264.rcMode = 0;
    to.aac.objectType = 2;
    to.aac.outputType = 1;
    // An unknown number must still be shown, or the line would hide what the profile holds.
    from.aac.mpegVersion = 7; // no entry: the number alone
    const std::vector<std::string> expected{
        "aac.mpegVersion: 7 → 0 (MPEG-4)",
        "aac.objectType: 1 (MAIN) → 2 (LOW(Low Complexity))",
        "aac.outputType: 0 (Raw) → 1 (ADTS)",
        "h264.rcMode: 2 (ABR) → 0 (CQP)",
        "h264.preset: 5 (medium(default)) → 2 (veryfast)",
    };
    EXPECT_EQ(DiffProfiles(from, to), expected);
}

TEST(ProfileDiffTest, DirectionFollowsTheArguments) {
    ProfileSettings a;
    ProfileSettings b;
    b.common.width = -5;
    EXPECT_EQ(DiffProfiles(a, b), std::vector<std::string>{"common.width: 0 → -5"});
    EXPECT_EQ(DiffProfiles(b, a), std::vector<std::string>{"common.width: -5 → 0"});
}

TEST(ProfileDiffTest, NegativeZeroFrameRateDiffers) {
    ProfileSettings a;
    ProfileSettings b;
    // Since 0.0 == -0.0 is true, a plain comparison of doubles would find no difference here; the
    // sign has to be compared too.
    b.common.framerate = -0.0;
    EXPECT_EQ(DiffProfiles(a, b), std::vector<std::string>{"common.framerate: 0 → -0.0"});
}

} // namespace
