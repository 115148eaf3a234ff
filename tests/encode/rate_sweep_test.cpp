#include "../support/cli_process.h"
#include "../support/qstring_print.h"
#include "../support/required_tools.h"
#include "../support/x264_preset.h"
#include "encode/encode_failure_words.h"
#include "encode/rate_sweep.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>
#include <unistd.h>

// Rate–quality curves and target searches with the real FFmpeg on the built-in pattern,
// one second at a time, at a fast x264 preset: the curve and the search are the product's,
// not the default preset's.
namespace {

// What went wrong, as the command-line tool says it.
template <class Outcome> std::string Said(const Outcome& outcome) {
    return encode_failure_words::Said(outcome.failure).toStdString();
}

class RateSweepTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        static int argc = 1;
        static char name[] = "encode_rate_sweep_test";
        static char* argv[] = {name, nullptr};
        static QCoreApplication application(argc, argv);
    }

    void SetUp() override {
        REQUIRE_TOOLS("ffmpeg", "ffprobe");
        ASSERT_TRUE(m_temp.isValid());
        m_oldTemp = qgetenv("TMPDIR");
        qputenv("TMPDIR", m_temp.path().toLocal8Bit());
        QObject::connect(&m_sweep, &CRateSweep::PointMeasured,
                         [this](const RatePoint& point) { m_points.push_back(point); });
        QObject::connect(&m_sweep, &CRateSweep::Finished, [this](const RateSweepOutcome& outcome) {
            m_outcomes.push_back(outcome);
        });
    }

    void TearDown() override {
        if (m_temp.isValid()) {
            qputenv("TMPDIR", m_oldTemp);
        }
    }

    static TestEncodeRequest Request(std::uint8_t mode, std::int32_t value, int seconds = 1,
                                     std::string_view preset = "ultrafast") {
        TestEncodeRequest request;
        request.profile = WithX264Preset(request.profile, preset);
        request.seconds = seconds;
        request.profile.h264.rcMode = mode;
        (mode == 0 ? request.profile.h264.qpConstant = static_cast<std::uint8_t>(value)
                   : request.profile.h264.bitrate = value);
        request.profile.common.enableAudio = false;
        return request;
    }

    RateSweepOutcome Wait() {
        EXPECT_TRUE(m_sweep.IsRunning());
        QEventLoop loop;
        QObject::connect(&m_sweep, &CRateSweep::Finished, &loop, &QEventLoop::quit);
        QTimer::singleShot(600000, &loop, &QEventLoop::quit);
        loop.exec();
        EXPECT_EQ(m_outcomes.size(), 1u);
        return m_outcomes.empty() ? RateSweepOutcome{} : m_outcomes.back();
    }

    // The score of one value encoded on its own, as a person would check the answer.
    static double ScoreAlone(const TestEncodeRequest& request, QualityTarget::Measure measure) {
        CTestEncode runner;
        QEventLoop loop;
        TestEncodeOutcome outcome;
        QObject::connect(&runner, &CTestEncode::Finished, &loop, [&](const TestEncodeOutcome& o) {
            outcome = o;
            loop.quit();
        });
        runner.Start(request);
        loop.exec();
        EXPECT_EQ(outcome.status, TestEncodeOutcome::Status::Done) << Said(outcome);
        return outcome.report.quality ? ScoreOf(*outcome.report.quality, measure) : 0.0;
    }

    QStringList TempEntries() const {
        return QDir(m_temp.path())
            .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    }

    QTemporaryDir m_temp;
    QByteArray m_oldTemp;
    CRateSweep m_sweep;
    std::vector<RatePoint> m_points;
    std::vector<RateSweepOutcome> m_outcomes;
};

struct CurveCase {
    const char* name;
    std::uint8_t mode;
    std::int32_t value;
};

class RateSweepCurveTest : public RateSweepTest, public ::testing::WithParamInterface<CurveCase> {};

// On the pattern more bits never score lower: each point's bitrate got and both scores
// rise from the fewest bits to the most, and the profile's own value is among them.
TEST_P(RateSweepCurveTest, MoreBitsNeverScoreLowerOnThePattern) {
    const CurveCase& c = GetParam();
    m_sweep.StartCurve(Request(c.mode, c.value), {});
    const RateSweepOutcome outcome = Wait();
    ASSERT_EQ(outcome.status, RateSweepOutcome::Status::Done) << Said(outcome);
    ASSERT_EQ(outcome.points.size(), 5u);
    EXPECT_EQ(outcome.encodes, 5);
    EXPECT_EQ(m_points.size(), 5u);
    EXPECT_EQ(std::count_if(outcome.points.begin(), outcome.points.end(),
                            [&](const RatePoint& p) { return p.own && p.value == c.value; }),
              1);
    for (std::size_t i = 1; i < outcome.points.size(); ++i) {
        const RatePoint& fewer = outcome.points[i - 1];
        const RatePoint& more = outcome.points[i];
        ASSERT_TRUE(fewer.kbps && more.kbps);
        EXPECT_LT(*fewer.kbps, *more.kbps) << i;
        EXPECT_LE(fewer.quality.ssimDb, more.quality.ssimDb) << i;
        EXPECT_LE(fewer.quality.psnrAverage, more.quality.psnrAverage) << i;
    }
    // The ends are far apart, not equal by a measure that did not change.
    EXPECT_GT(outcome.points.back().quality.ssimDb, outcome.points.front().quality.ssimDb + 2.0);
    EXPECT_EQ(TempEntries(), QStringList());
}

INSTANTIATE_TEST_SUITE_P(Modes, RateSweepCurveTest,
                         ::testing::Values(CurveCase{"abr", 2, 1000}, CurveCase{"cbr", 4, 800},
                                           CurveCase{"cqp", 0, 26}),
                         [](const auto& param) { return std::string(param.param.name); });

struct SearchCase {
    const char* name;
    std::uint8_t mode;
    std::int32_t value;
    QualityTarget target;
    const char* preset;
};

class RateSweepSearchTest : public RateSweepTest,
                            public ::testing::WithParamInterface<SearchCase> {};

// The answer reaches the target; the candidate one step below, encoded again on its own,
// does not; and the search took no more encodes than the bound.
TEST_P(RateSweepSearchTest, LandsOnTheFewestBitsThatReach) {
    const SearchCase& c = GetParam();
    const TestEncodeRequest request = Request(c.mode, c.value, 1, c.preset);
    m_sweep.StartSearch(request, {}, c.target);
    const RateSweepOutcome outcome = Wait();
    ASSERT_EQ(outcome.status, RateSweepOutcome::Status::Done) << Said(outcome);
    ASSERT_TRUE(outcome.found);
    const std::vector<std::int32_t> candidates = rate_points::SearchValues(outcome.axis, {});
    EXPECT_LE(outcome.encodes, 6);
    EXPECT_LE(outcome.encodes, rate_points::MostEncodes(candidates.size()));
    EXPECT_EQ(static_cast<int>(outcome.points.size()), outcome.encodes);

    const auto found = std::find(candidates.begin(), candidates.end(), *outcome.found);
    ASSERT_NE(found, candidates.end());
    const auto point = std::find_if(outcome.points.begin(), outcome.points.end(),
                                    [&](const RatePoint& p) { return p.value == *outcome.found; });
    ASSERT_NE(point, outcome.points.end());
    EXPECT_GE(ScoreOf(point->quality, c.target.measure), c.target.decibels);
    // The target lies inside the range here, so there is a step below the answer.
    ASSERT_NE(found, candidates.begin());
    TestEncodeRequest below = request;
    rate_points::SetValue(below.profile, outcome.axis, *(found - 1));
    EXPECT_LT(ScoreAlone(below, c.target.measure), c.target.decibels) << *(found - 1);
    EXPECT_EQ(TempEntries(), QStringList());
}

// Without a lookahead (ultrafast) a one-second ABR encode overshoots by a factor that
// grows with x264's threads: from 2 to 15 cores the range's scores move by up to 6 dB. Veryfast
// keeps 17.5 dB well inside the range on both; a quantizer's scores do not move at all.
INSTANTIATE_TEST_SUITE_P(
    Targets, RateSweepSearchTest,
    ::testing::Values(
        SearchCase{"abr_ssim", 2, 1000, {QualityTarget::Measure::SsimDb, 17.5}, "veryfast"},
        SearchCase{"cqp_psnr", 0, 26, {QualityTarget::Measure::PsnrDb, 46.0}, "ultrafast"}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(RateSweepTest, NoValueReachesATargetBeyondTheRangeAfterOneEncode) {
    m_sweep.StartSearch(Request(2, 1000), {}, {QualityTarget::Measure::SsimDb, 60.0});
    const RateSweepOutcome outcome = Wait();
    ASSERT_EQ(outcome.status, RateSweepOutcome::Status::Done) << Said(outcome);
    EXPECT_FALSE(outcome.found);
    EXPECT_EQ(outcome.encodes, 1);
    ASSERT_EQ(outcome.points.size(), 1u);
    EXPECT_EQ(outcome.points[0].value, 2000); // the most bits of the range
}

// Cancel in the second encode, once it has its folder: it ends at once, with no FFmpeg
// and no file left.
TEST_F(RateSweepTest, CancelMidSweepLeavesNoProcessAndNoFile) {
    bool cancelled = false;
    QObject::connect(&m_sweep, &CRateSweep::Progressed, [&](double, int encode, int) {
        if (encode == 2 && !cancelled && !TempEntries().isEmpty()) {
            cancelled = true;
            // From the event loop, not from within the signal.
            QTimer::singleShot(0, &m_sweep, [this] {
                EXPECT_GT(ChildProcesses(getpid()), 0);
                m_sweep.Cancel();
                // Already over: the outcome came from within Cancel().
                EXPECT_FALSE(m_sweep.IsRunning());
                EXPECT_EQ(m_outcomes.size(), 1u);
                EXPECT_EQ(ChildProcesses(getpid()), 0);
                EXPECT_EQ(TempEntries(), QStringList());
            });
        }
    });
    m_sweep.StartCurve(Request(2, 1000, 3), {});
    const RateSweepOutcome outcome = Wait();
    EXPECT_TRUE(cancelled);
    EXPECT_EQ(outcome.status, RateSweepOutcome::Status::Cancelled);
    EXPECT_EQ(outcome.encodes, 1);
    EXPECT_EQ(ChildProcesses(getpid()), 0);
    EXPECT_EQ(TempEntries(), QStringList());
}

// A profile whose rate control has nothing to vary is refused later, never from within
// the start, and runs nothing.
TEST_F(RateSweepTest, AModeWithoutAValueIsRefusedWithoutAnEncode) {
    TestEncodeRequest request = Request(3, 1000);
    m_sweep.StartCurve(request, {});
    EXPECT_TRUE(m_outcomes.empty());
    const RateSweepOutcome outcome = Wait();
    EXPECT_EQ(outcome.status, RateSweepOutcome::Status::Failed);
    EXPECT_NE(Said(outcome).find("rate control"), std::string::npos) << Said(outcome);
    EXPECT_EQ(outcome.encodes, 0);
    EXPECT_EQ(ChildProcesses(getpid()), 0);
}

} // namespace
