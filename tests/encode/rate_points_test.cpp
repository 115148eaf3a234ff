/*
 * Checks the arithmetic behind rate–quality curves and target searches with made-up scores in
 * place of encodes. An axis says which setting varies, the profile's own value and its limits;
 * from it come either a few curve points or a list of search candidates, both ordered from the
 * fewest bits to the most. NextStep keeps no state: it gets all the measurements so far and names
 * the next candidate to encode or the end of the search. A table pins single steps, and random
 * walks run whole searches against a plain scan of the scores.
 */
#include "encode/rate_points.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <random>

// The points of a rate–quality curve and the steps of a target search, without FFmpeg.
namespace {

using rate_points::Axis;
using rate_points::Measured;
using rate_points::Range;
using rate_points::Step;
using Kind = Step::Kind;
using h264_tables::RateValue;

// The numbers are the profile's own value, the minimum and the maximum.
constexpr Axis kAbr1000{RateValue::Bitrate, 1000, 1, 5000};
constexpr Axis kCqp23{RateValue::QpConstant, 23, 0, 69};

struct CurveCase {
    const char* what;
    Axis axis;
    // Lowest and highest multiple of the profile's own bitrate, then the number of points. Left
    // empty it means 0.4 to 2 in five points, as the first case shows.
    Range range;
    std::vector<std::int32_t> values;
};

TEST(RatePointsTest, CurveSpansTheRangeOnALogScaleThroughTheProfilesOwnValue) {
    // Equal ratios from 400 to 2000 give 400, 598, 894, 1337 and 2000, and the own value 1000
    // replaces its nearest, 894. For quantizers a doubled bitrate counts as 6 steps down, so 23
    // becomes 17 at 2x. Values past a limit are clamped and duplicates dropped: from 4000 both
    // 5350 and 8000 turn into 5000, leaving four points.
    const CurveCase cases[] = {
        {"default range", kAbr1000, {}, {400, 598, 1000, 1337, 2000}},
        {"quantizers, most first", kCqp23, {}, {31, 27, 23, 20, 17}},
        {"clamped to 5000 and met once",
         {RateValue::Bitrate, 4000, 1, 5000},
         {},
         {1600, 2393, 4000, 5000}},
        {"a range without 1x", kAbr1000, {1.2, 2.0, 3}, {1200, 1549, 2000}},
        {"tiny bitrates round together", {RateValue::Bitrate, 2, 1, 5000}, {}, {1, 2, 3, 4}},
        {"quantizer at the table's end",
         {RateValue::QpConstant, 66, 0, 69},
         {0.5, 2.0, 3},
         {69, 66, 60}},
        {"two points, own replaces the nearer", kAbr1000, {0.9, 3.0, 2}, {1000, 3000}},
    };
    for (const CurveCase& c : cases) {
        EXPECT_EQ(rate_points::CurveValues(c.axis, c.range), c.values) << c.what;
    }
}

TEST(RatePointsTest, SearchCandidatesAreEveryQuantizerOrBitratesAConstantRatioApart) {
    const std::vector<std::int32_t> quantizers = rate_points::SearchValues(kCqp23, {});
    ASSERT_EQ(quantizers.size(), 15u);
    EXPECT_EQ(quantizers.front(), 31);
    EXPECT_EQ(quantizers.back(), 17);
    // One encode for the most bits, then halvings: 15 candidates need 4 more, and the 32 bitrates
    // below need 5 more.
    EXPECT_EQ(rate_points::MostEncodes(quantizers.size()), 5);

    const std::vector<std::int32_t> bitrates = rate_points::SearchValues(kAbr1000, {});
    ASSERT_EQ(bitrates.size(), rate_points::kSearchBitrates);
    EXPECT_EQ(bitrates.front(), 400);
    EXPECT_EQ(bitrates.back(), 2000);
    // 32 values from 400 to 2000 make 31 equal steps, each about 1.053. The tolerance is for
    // rounding to whole numbers, which weighs most at the low end.
    const double step = std::pow(5.0, 1.0 / 31.0);
    for (std::size_t i = 1; i < bitrates.size(); ++i) {
        EXPECT_NEAR(bitrates[i] / static_cast<double>(bitrates[i - 1]), step, 0.01) << i;
    }
    EXPECT_EQ(rate_points::MostEncodes(bitrates.size()), 6);
}

TEST(RatePointsTest, AxisFollowsTheModeAndRefusesWhatHasNoValue) {
    ProfileSettings profile;
    profile.h264.rcMode = 0;
    profile.h264.qpConstant = 30;
    ASSERT_TRUE(rate_points::AxisOf(profile));
    EXPECT_EQ(rate_points::AxisOf(profile)->value, RateValue::QpConstant);
    EXPECT_EQ(rate_points::AxisOf(profile)->own, 30);
    // Writes only the setting the axis stands for; the bitrate must still be the default one.
    rate_points::SetValue(profile, *rate_points::AxisOf(profile), 35);
    EXPECT_EQ(profile.h264.qpConstant, 35);
    EXPECT_EQ(profile.h264.bitrate, ProfileSettings{}.h264.bitrate);

    profile.h264.rcMode = 4;
    profile.h264.bitrate = 2500;
    EXPECT_EQ(rate_points::AxisOf(profile)->value, RateValue::Bitrate);
    EXPECT_EQ(rate_points::AxisOf(profile)->maximum, 5000);
    profile.h264.bitrate = 0;
    EXPECT_FALSE(rate_points::AxisOf(profile));
    // Puts a usable bitrate back, so that the refusal below can only come from the mode.
    profile.h264.bitrate = 2500;
    profile.h264.rcMode = 3;
    EXPECT_FALSE(rate_points::AxisOf(profile));
}

struct StepCase {
    const char* what;
    std::size_t candidates;
    std::vector<Measured> measured;
    double target;
    Step step;
};

TEST(RatePointsTest, NextStepTable) {
    // Indexes count from the fewest bits. With 20 at index 19 and 15 at index 9, a target of 19
    // lies 4/5 of the way up, at 17. For 15.5 the line points at 10, but a miss there would leave
    // nine possible answers and the three encodes left can tell only eight apart, so it moves to
    // 11. Found needs a miss just below the answer or the answer at index 0.
    const StepCase cases[] = {
        {"the most bits first", 32, {}, 18.0, {Kind::Encode, 31}},
        {"the most bits miss", 32, {{31, 17.9}}, 18.0, {Kind::NoneReaches, 31}},
        {"bisection where the bound leaves no room", 32, {{31, 20.0}}, 18.0, {Kind::Encode, 15}},
        {"the middle without a slope", 20, {{19, 20.0}}, 19.0, {Kind::Encode, 9}},
        {"interpolated between the nearest", 20, {{19, 20.0}, {9, 15.0}}, 19.0, {Kind::Encode, 17}},
        {"interpolation kept within the bound",
         20,
         {{19, 20.0}, {9, 15.0}},
         15.5,
         {Kind::Encode, 11}},
        {"extrapolated below the lowest reaching, within the bound",
         20,
         {{19, 20.0}, {9, 19.5}},
         19.0,
         {Kind::Encode, 1}},
        {"neighbours: found", 3, {{2, 20.0}, {1, 17.0}}, 18.0, {Kind::Found, 2}},
        {"the fewest bits reach", 4, {{3, 20.0}, {0, 18.0}}, 18.0, {Kind::Found, 0}},
        {"one candidate", 1, {{0, 20.0}}, 18.0, {Kind::Found, 0}},
        {"no candidate", 0, {}, 18.0, {Kind::NoneReaches, 0}},
        {"infinite scores reach", 2, {{1, INFINITY}, {0, 10.0}}, 18.0, {Kind::Found, 1}},
    };
    for (const StepCase& c : cases) {
        EXPECT_EQ(rate_points::NextStep(c.candidates, c.measured, c.target), c.step) << c.what;
    }
}

// Runs the search over scores as an encoder would give them.
struct SearchRun {
    Step end;
    std::vector<Measured> measured;
};
// Plays the encoder: looks up the score at each index asked for and hands all results back until
// NextStep names an end.
SearchRun Search(const std::vector<double>& scores, double target) {
    SearchRun run;
    for (;;) {
        const Step step = rate_points::NextStep(scores.size(), run.measured, target);
        if (step.kind != Kind::Encode) {
            run.end = step;
            return run;
        }
        EXPECT_TRUE(std::none_of(run.measured.begin(), run.measured.end(),
                                 [&](const Measured& m) { return m.index == step.index; }))
            << "encoded twice: " << step.index;
        run.measured.push_back({step.index, scores[step.index]});
        // The check above does not stop the loop, so this ends a search that keeps asking for the
        // same index.
        if (run.measured.size() > scores.size()) {
            ADD_FAILURE() << "no end";
            return run;
        }
    }
}

// Against a plain model: with rising scores the answer is the first that reaches; with
// scores that dip now and then, the answer reaches and the one below it was seen to miss.
TEST(RatePointsTest, SeededSearchesLandOnTheFirstReachingWithinTheBound) {
    // The fixed seed repeats the same walks on each run with the same standard library, so a walk
    // number in a failure can be found again.
    std::mt19937 random(2512);
    for (int walk = 0; walk < 2000; ++walk) {
        const std::size_t count = std::uniform_int_distribution<std::size_t>(1, 40)(random);
        const bool rising = walk % 2 == 0;
        std::vector<double> scores;
        double score = std::uniform_real_distribution<double>(5.0, 15.0)(random);
        for (std::size_t i = 0; i < count; ++i) {
            // A rising walk may stand still but never falls; the others can drop by up to 0.5 a
            // step.
            score += std::uniform_real_distribution<double>(rising ? 0.0 : -0.5, 1.0)(random);
            scores.push_back(score);
        }
        // Reaches from below the lowest possible start to above the last score, so both "all
        // reach" and "none reaches" can come up.
        const double target = std::uniform_real_distribution<double>(4.0, score + 2.0)(random);
        const SearchRun run = Search(scores, target);
        ASSERT_LE(static_cast<int>(run.measured.size()), rate_points::MostEncodes(count))
            << "walk " << walk;
        // Only the last score counts, even if a dipping walk reached the target earlier, because
        // the search gives up when the most bits miss.
        if (scores.back() < target) {
            EXPECT_EQ(run.end.kind, Kind::NoneReaches) << "walk " << walk;
            continue;
        }
        ASSERT_EQ(run.end.kind, Kind::Found) << "walk " << walk;
        EXPECT_GE(scores[run.end.index], target) << "walk " << walk;
        if (rising) {
            const auto first = std::find_if(scores.begin(), scores.end(),
                                            [target](double s) { return s >= target; });
            EXPECT_EQ(run.end.index, static_cast<std::size_t>(first - scores.begin()))
                << "walk " << walk;
        } else if (run.end.index > 0) {
            // With dips the answer need not be the first that reaches, but its lower neighbour
            // must have been encoded and missed, not just assumed to.
            EXPECT_TRUE(std::any_of(run.measured.begin(), run.measured.end(),
                                    [&](const Measured& m) {
                                        return m.index == run.end.index - 1 && m.score < target;
                                    }))
                << "walk " << walk;
        }
    }
}

} // namespace
