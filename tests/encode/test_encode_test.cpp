/*
 * Runs CTestEncode from Start() to its outcome and checks the report, the kept output and what is
 * left on disk and among the processes. The fixture's handlers store the runner's signals in
 * m_progress and m_outcomes; Wait() turns the event loop until m_outcomes holds something, so a
 * test that wants the outcome of a further encode has to clear the list before starting it. TMPDIR
 * points into m_temp during a test, which lets TempEntries() show what the runner left behind, and
 * ChildProcesses(getpid()) shows whether a tool still runs. Scores are checked against separate
 * runs of FFmpeg's own filters.
 */
#include "../support/cli_process.h"
#include "../support/required_tools.h"
#include "../support/x264_preset.h"
#include "encode/encode_failure_words.h"
#include "encode/test_encode.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <cmath>
#include <csignal>
#include <functional>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

// The runner with the real FFmpeg and ffprobe on short generated inputs. What it reports
// does not hang on x264's preset: the requests ask the profile for ultrafast, and the
// clips made as inputs are made at it too.
namespace {

// A request for the built-in pattern whose profile asks for ultrafast.
TestEncodeRequest FastRequest() {
    TestEncodeRequest request;
    request.profile = WithX264Preset(request.profile, "ultrafast");
    return request;
}

// What went wrong, as the command-line tool says it.
template <class Outcome> std::string Said(const Outcome& outcome) {
    return encode_failure_words::Said(outcome.failure).toStdString();
}

// Gives the first row for the fact, or null when the report has none, which some tests expect. The
// pointer goes into report.rows, so the report has to stay alive and unchanged while the row is in
// use.
const EncodeRow* RowOf(const EncodeReport& report, EncodeFact fact) {
    for (const EncodeRow& row : report.rows) {
        if (row.fact == fact) {
            return &row;
        }
    }
    return nullptr;
}

class TestEncodeTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        static int argc = 1;
        static char name[] = "encode_test_encode_test";
        static char* argv[] = {name, nullptr};
        // QCoreApplication holds references to argc and argv, so these are static like the object
        // itself. It stays until the program ends, since the timers, event loops and processes of
        // the tests need it.
        static QCoreApplication application(argc, argv);
    }

    void SetUp() override {
        REQUIRE_TOOLS("ffmpeg", "ffprobe");
        // The runner's temporary folder goes where TMPDIR says, here one of this test's.
        ASSERT_TRUE(m_temp.isValid());
        // Read before it is overwritten, so that TearDown() can put it back.
        m_oldTemp = qgetenv("TMPDIR");
        qputenv("TMPDIR", m_temp.path().toLocal8Bit());
        connect();
    }

    void TearDown() override {
        // GoogleTest calls TearDown() even after an assertion in SetUp() failed. With an invalid
        // folder SetUp() stopped before it read or changed TMPDIR, so there is nothing to put
        // back.
        if (m_temp.isValid()) {
            qputenv("TMPDIR", m_oldTemp);
        }
    }

    // The lambdas run within the emit, with no event queue between, so an outcome given from
    // inside Cancel() is in m_outcomes when Cancel() returns. One call per fixture is right: a
    // second would record each signal twice.
    void connect() {
        QObject::connect(
            &m_runner, &CTestEncode::Progressed,
            [this](const EncodeProgress& progress) { m_progress.push_back(progress); });
        QObject::connect(
            &m_runner, &CTestEncode::Finished,
            [this](const TestEncodeOutcome& outcome) { m_outcomes.push_back(outcome); });
    }

    // Runs the event loop until the runner has said how its encode ended.
    TestEncodeOutcome Wait() {
        // Polls the list instead of connecting to Finished, so an outcome that came before this
        // call, as after a Cancel(), is found too.
        QEventLoop loop;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (!m_outcomes.empty()) {
                loop.quit();
            }
        });
        poll.start(10);
        // When the time runs out with no outcome, a default-made one is returned. The loop is the
        // timer's context object, so a timer still pending when Wait() returns is dropped with the
        // loop.
        QTimer::singleShot(std::chrono::milliseconds(kProcessTimeout), &loop, &QEventLoop::quit);
        loop.exec();
        return m_outcomes.empty() ? TestEncodeOutcome{} : m_outcomes.back();
    }

    // Stops on an outcome as well as on progress, so an encode that fails before its first
    // progress gives false instead of leaving the loop to run on.
    bool WaitForProgress() {
        QEventLoop loop;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (!m_progress.empty() || !m_outcomes.empty()) {
                loop.quit();
            }
        });
        poll.start(10);
        loop.exec();
        return !m_progress.empty();
    }

    // Hidden entries count, since a leftover may start with a dot; "." and ".." are left out, or
    // the list would never be empty.
    QStringList TempEntries() const {
        return QDir(m_temp.path())
            .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    }

    // A clip made by FFmpeg from a lavfi graph, in this test's folder.
    QString MakeClip(const char* name, const QStringList& arguments) {
        const QString clip = m_temp.filePath(QString::fromLatin1(name));
        // -nostdin keeps FFmpeg from reading the terminal. With no -y it refuses to write over a
        // file, so a clip name can be made once in a test; a caller that repeats one has to look
        // for the file first.
        QStringList all{"-nostdin", "-loglevel", "error"};
        all << arguments << clip;
        const ProcessResult made = RunProcess(QStringLiteral("ffmpeg"), all);
        EXPECT_EQ(made.exitCode, 0) << made.err;
        return clip;
    }

    // What FFmpeg's ssim and psnr filters print when run by hand on two files: SSIM All, its
    // dB, PSNR y and average, each as FFmpeg writes it.
    static QStringList ScoresByHand(const QString& output, const QStringList& reference,
                                    const QString& outputFilters) {
        // Input 0 is the output under test and input 1 the reference, the order that [0:v] and
        // [1:v] in the graph rely on. The log level stays at FFmpeg's default because the filters
        // print their scores as information on stderr.
        QStringList arguments{"-nostdin", "-hide_banner", "-i", output};
        arguments << reference << "-lavfi"
                  << QStringLiteral("[0:v]%1[a];[a][1:v]ssim").arg(outputFilters) << "-f"
                  << "null"
                  << "-";
        const ProcessResult ssim = RunProcess(QStringLiteral("ffmpeg"), arguments);
        // The second run differs just in its graph. The search is for "-lavfi" as a whole
        // argument, so the "lavfi" of a generated reference is not mistaken for it.
        arguments[arguments.indexOf(QStringLiteral("-lavfi")) + 1] =
            QStringLiteral("[0:v]%1[a];[a][1:v]psnr").arg(outputFilters);
        const ProcessResult psnr = RunProcess(QStringLiteral("ffmpeg"), arguments);
        // The class [0-9.inf] takes digits as well as the word inf: "All:0.990000 (20.000000)"
        // gives 0.990000 and 20.000000.
        const auto ssimAll = QRegularExpression(QStringLiteral(R"(All:([0-9.]+) \(([0-9.inf]+)\))"))
                                 .match(QString::fromStdString(ssim.err));
        const auto psnrs =
            QRegularExpression(QStringLiteral(R"(PSNR y:([0-9.inf]+) .* average:([0-9.inf]+))"))
                .match(QString::fromStdString(psnr.err));
        EXPECT_TRUE(ssimAll.hasMatch()) << ssim.err;
        EXPECT_TRUE(psnrs.hasMatch()) << psnr.err;
        return {ssimAll.captured(1), ssimAll.captured(2), psnrs.captured(1), psnrs.captured(2)};
    }

    // The quality of a finished encode, to compare with numbers FFmpeg printed.
    static void ExpectScores(const TestEncodeOutcome& outcome, const QStringList& byHand) {
        // A failed ASSERT ends this function alone; the calling test goes on.
        ASSERT_TRUE(outcome.report.quality);
        ASSERT_EQ(byHand.size(), 4);
        const EncodeQuality& quality = *outcome.report.quality;
        // In the order ScoresByHand() returns them. The tolerances follow the same order: for SSIM
        // 1e-6, the last place FFmpeg prints, and a wider 1e-4 for the three dB values.
        const double got[] = {quality.ssimAll, quality.ssimDb, quality.psnrY, quality.psnrAverage};
        const double within[] = {1e-6, 1e-4, 1e-4, 1e-4};
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR(got[i], byHand[i].toDouble(), within[i]) << i;
        }
    }

    // Members are destroyed in reverse order, so the runner goes before the folder its files lie
    // in.
    QTemporaryDir m_temp;
    QByteArray m_oldTemp;
    CTestEncode m_runner;
    std::vector<EncodeProgress> m_progress;
    std::vector<TestEncodeOutcome> m_outcomes;
};

TEST_F(TestEncodeTest, APatternEncodeReportsWhatFfprobeFoundAndKeepsTheOutputWhileItLives) {
    TestEncodeRequest request = FastRequest();
    request.seconds = 2;
    request.container = 1; // mkv
    request.profile.common.sizeDefault = false;
    request.profile.common.width = 320;
    request.profile.common.height = 240;
    request.profile.h264.bitrate = 400;
    request.profile.h264.maxKeyInt = 10;
    request.profile.aac.objectType = 2; // Low Complexity
    m_runner.Start(request);
    EXPECT_TRUE(m_runner.IsRunning());
    EXPECT_TRUE(m_outcomes.empty()); // never from within Start()
    const TestEncodeOutcome outcome = Wait();
    ASSERT_EQ(outcome.status, TestEncodeOutcome::Status::Done) << Said(outcome);
    const EncodeReport& report = outcome.report;
    // 2 s at 25 frames a second make 50 frames, and a longest key interval of 10 shows as a gap of
    // 10. The rows must also count as met, so the value got and the judgement are checked apart.
    const std::pair<EncodeFact, const char*> got[] = {
        {EncodeFact::Container, "mkv"},       {EncodeFact::VideoCodec, "h264"},
        {EncodeFact::Size, "320x240"},        {EncodeFact::FrameRate, "25/1"},
        {EncodeFact::FrameCount, "50"},       {EncodeFact::KeyframeGap, "10"},
        {EncodeFact::AudioCodec, "aac"},      {EncodeFact::AacProfile, "LC"},
        {EncodeFact::SampleRate, "48000 Hz"}, {EncodeFact::Channels, "1"},
    };
    for (const auto& [fact, value] : got) {
        const EncodeRow* row = RowOf(report, fact);
        ASSERT_NE(row, nullptr) << static_cast<int>(fact);
        EXPECT_EQ(row->got, value) << static_cast<int>(fact);
        EXPECT_FALSE(row->miss) << static_cast<int>(fact);
    }
    // An encoder does not hit 400 kbit/s exactly, so just the form of the text is checked.
    EXPECT_TRUE(RowOf(report, EncodeFact::VideoBitrate)->got.ends_with(" kbit/s"));
    ASSERT_FALSE(m_progress.empty());
    EXPECT_TRUE(m_progress.back().ended);
    EXPECT_DOUBLE_EQ(m_progress.back().fraction, 1.0);
    EXPECT_EQ(m_progress.back().frames, 50);

    // The output outlives its encode: the runner keeps it in its own folder, and the path stays
    // valid until a new start.
    const QString output = m_runner.OutputFile();
    EXPECT_TRUE(output.endsWith(QLatin1String("/output.mkv")));
    EXPECT_TRUE(QFile::exists(output));
    EXPECT_EQ(QFileInfo(QFileInfo(output).path()).permissions() & QFileDevice::ReadOther,
              QFileDevice::Permissions()); // the folder is the user's alone
    EXPECT_EQ(ChildProcesses(getpid()), 0);
    // The next start parts from the last output.
    request.seconds = 1;
    m_runner.Start(request);
    // Checked before the event loop runs again, so the old output has to go within Start() itself.
    EXPECT_FALSE(QFile::exists(output));
    EXPECT_EQ(Wait().status, TestEncodeOutcome::Status::Done);
}

TEST_F(TestEncodeTest, CancelStopsAtOnceAndLeavesNothing) {
    TestEncodeRequest request;
    // Long enough that FFmpeg is still at work when Cancel() comes. Waiting for progress first
    // makes sure there is a process to stop and a folder to remove.
    request.seconds = 600;
    m_runner.Start(request);
    ASSERT_TRUE(WaitForProgress());
    EXPECT_EQ(TempEntries().size(), 1); // the encode's own folder
    m_runner.Cancel();
    // No Wait() here: Cancel() has to report, stop FFmpeg and remove the folder before it returns.
    ASSERT_EQ(m_outcomes.size(), 1U);
    EXPECT_EQ(m_outcomes.back().status, TestEncodeOutcome::Status::Cancelled);
    EXPECT_FALSE(m_runner.IsRunning());
    EXPECT_TRUE(m_runner.OutputFile().isEmpty());
    EXPECT_EQ(TempEntries(), QStringList());
    EXPECT_EQ(ChildProcesses(getpid()), 0);
}

TEST_F(TestEncodeTest, ARunnerEndedMidEncodeLeavesNoProcessAndNoFile) {
    {
        // A runner of its own, not m_runner, because its destructor at the end of the block is
        // what is tested: it must end FFmpeg and remove the folder without a Cancel().
        CTestEncode runner;
        TestEncodeRequest request;
        request.seconds = 600;
        runner.Start(request);
        // The fixture's handlers listen to m_runner, so this runner needs a flag of its own to
        // show that its encode is under way.
        bool progressed = false;
        QObject::connect(&runner, &CTestEncode::Progressed, [&] { progressed = true; });
        QEventLoop loop;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (progressed) {
                loop.quit();
            }
        });
        poll.start(10);
        loop.exec();
    }
    EXPECT_EQ(TempEntries(), QStringList());
    EXPECT_EQ(ChildProcesses(getpid()), 0);
}

TEST_F(TestEncodeTest, FailuresSayWhichToolAndWhy) {
    // A folder with no tools in it: handed to SetToolFolder(), it makes the first case end as
    // ToolMissing.
    const QString empty = m_temp.filePath(QStringLiteral("no-tools"));
    ASSERT_TRUE(QDir().mkpath(empty));
    const QString text = m_temp.filePath(QStringLiteral("notes.txt"));
    {
        // The end of the block closes the file, so the text is on disk before ffprobe reads it.
        QFile file(text);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not a film\n");
    }
    struct Case {
        const char* what;
        std::function<void(TestEncodeRequest&)> change;
        bool noTools;
        TestEncodeOutcome::Status status;
        const char* tool;
        const char* reason; // a part of it
    };
    // The failures come at different stages: no program to start, FFmpeg refusing the width 321
    // because it is odd, and ffprobe refusing an input that is plain text.
    const Case cases[] = {
        {"not installed", [](TestEncodeRequest&) {}, true, TestEncodeOutcome::Status::ToolMissing,
         "ffmpeg", ""},
        {"odd width",
         [](TestEncodeRequest& r) {
             r.profile.common.sizeDefault = false;
             r.profile.common.width = 321;
             r.profile.common.height = 240;
         },
         false, TestEncodeOutcome::Status::Failed, "ffmpeg", "width not divisible by 2"},
        {"not media", [&](TestEncodeRequest& r) { r.inputFile = text.toStdString(); }, false,
         TestEncodeOutcome::Status::Failed, "ffprobe",
         "the input: Invalid data found when processing input"},
    };
    for (const Case& c : cases) {
        m_outcomes.clear();
        TestEncodeRequest request = FastRequest();
        request.seconds = 1;
        c.change(request);
        // Set in each round because the cases share m_runner; the first case's folder would
        // otherwise stay in force for the others.
        m_runner.SetToolFolder(c.noTools ? empty : QString());
        m_runner.Start(request);
        // Even a missing tool is reported later, from the event loop, so a caller can finish its
        // own work after Start() before Finished arrives.
        EXPECT_TRUE(m_outcomes.empty()) << c.what;
        const TestEncodeOutcome outcome = Wait();
        EXPECT_EQ(outcome.status, c.status) << c.what;
        EXPECT_EQ(outcome.tool, c.tool) << c.what;
        EXPECT_NE(Said(outcome).find(c.reason), std::string::npos)
            << c.what << ": " << Said(outcome);
        if (c.noTools) {
            EXPECT_EQ(outcome.package, "ffmpeg");
        }
        EXPECT_TRUE(m_runner.OutputFile().isEmpty()) << c.what;
        // Both names are this test's own. A folder left by a failed encode would show as a third.
        EXPECT_EQ(TempEntries(), QStringList({"no-tools", "notes.txt"})) << c.what;
    }
}

TEST_F(TestEncodeTest, AMediaFileStandsForWhatSameAsInputMeans) {
    // The generated sources have no end, so -t 2 sets the length. Rate, sample rate and channels
    // differ from those of the pattern encode above (25/1, 48000 Hz, 1), so a value taken from
    // there instead of from the clip would show.
    const QString clip =
        MakeClip("clip.mkv", {"-f", "lavfi", "-i", "testsrc2=size=320x180:rate=30000/1001", "-f",
                              "lavfi", "-i", "sine=sample_rate=44100", "-ac", "2", "-t", "2",
                              "-c:v", "libx264", "-preset", "ultrafast", "-c:a", "flac"});
    TestEncodeRequest request = FastRequest();
    request.inputFile = clip.toStdString();
    request.seconds = 5; // longer than the clip: the clip's length counts
    request.profile.aac.objectType = 2;
    m_runner.Start(request);
    const TestEncodeOutcome outcome = Wait();
    ASSERT_EQ(outcome.status, TestEncodeOutcome::Status::Done) << Said(outcome);
    // 2 s at 30000/1001 frames a second come to 59.94, so 60 frames. The request fixes no size,
    // rate or sound format, so both the value asked and the value got have to follow the clip.
    const std::pair<EncodeFact, const char*> asked[] = {
        {EncodeFact::Size, "320x180"},  {EncodeFact::FrameRate, "30000/1001"},
        {EncodeFact::FrameCount, "60"}, {EncodeFact::SampleRate, "44100 Hz"},
        {EncodeFact::Channels, "2"},
    };
    for (const auto& [fact, value] : asked) {
        const EncodeRow* row = RowOf(outcome.report, fact);
        ASSERT_NE(row, nullptr) << static_cast<int>(fact);
        EXPECT_EQ(row->askedValue, value) << static_cast<int>(fact);
        EXPECT_EQ(row->got, value) << static_cast<int>(fact);
    }
    // Progress is measured against the clip's 2 s; against the 5 s requested it would stop near
    // 0.4.
    EXPECT_DOUBLE_EQ(m_progress.back().fraction, 1.0);

    // A rate below the input's gives length x rate frames, not one or two more.
    m_outcomes.clear();
    request.seconds = 2;
    request.profile.common.framerateDefault = false;
    request.profile.common.framerate = 15.0;
    m_runner.Start(request);
    const TestEncodeOutcome slower = Wait();
    ASSERT_EQ(slower.status, TestEncodeOutcome::Status::Done) << Said(slower);
    EXPECT_EQ(RowOf(slower.report, EncodeFact::FrameCount)->got, "30");
    EXPECT_EQ(RowOf(slower.report, EncodeFact::FrameRate)->got, "15/1");
    EXPECT_FALSE(RowOf(slower.report, EncodeFact::FrameCount)->miss);
}

TEST_F(TestEncodeTest, QualityIsWhatFfmpegsFiltersSayOfTheKeptOutputAgainstTheInput) {
    const QString clip =
        MakeClip("clip.mkv", {"-f", "lavfi", "-i", "testsrc2=size=320x240:rate=25", "-t", "2",
                              "-c:v", "libx264", "-preset", "ultrafast", "-qp", "0"});
    struct Case {
        const char* what;
        int width;          // 0: the input's size
        double framerate;   // 0: the input's rate
        const char* byHand; // what the output goes through before the filters by hand
    };
    // Each filter undoes what the profile changed, so that FFmpeg compares frames of the same size
    // and rate: 160x120 goes back to 320x240, and 10 frames a second to 25. "null" passes the
    // frames on as they are.
    const Case cases[] = {
        {"input's size", 0, 0, "null"},
        {"scaled", 160, 0, "scale=320:240:flags=bicubic"},
        // Each of the output's 10 frames a second stands for the input's 2.5 shown with it.
        {"fewer frames", 0, 10, "fps=25"},
    };
    for (const Case& c : cases) {
        m_outcomes.clear();
        TestEncodeRequest request = FastRequest();
        request.inputFile = clip.toStdString();
        request.seconds = 2;
        request.profile.h264.bitrate = 150;
        if (c.width != 0) {
            request.profile.common.sizeDefault = false;
            request.profile.common.width = c.width;
            // Keeps the clip's 4:3 shape: a width of 160 gives a height of 120.
            request.profile.common.height = c.width * 3 / 4;
        }
        if (c.framerate != 0) {
            request.profile.common.framerateDefault = false;
            request.profile.common.framerate = c.framerate;
        }
        m_runner.Start(request);
        const TestEncodeOutcome outcome = Wait();
        ASSERT_EQ(outcome.status, TestEncodeOutcome::Status::Done) << c.what << Said(outcome);
        const QString kept = m_temp.filePath(QStringLiteral("kept.mp4"));
        // The cases share one file name, so the copy kept in the round before has to go first.
        QFile::remove(kept);
        ASSERT_EQ(m_runner.KeepOutput(kept.toStdString()), std::nullopt) << c.what;
        ExpectScores(outcome, ScoresByHand(kept, {"-i", clip}, QString::fromLatin1(c.byHand)));
        const EncodeQuality& quality = *outcome.report.quality;
        // Scores are taken at the input's size, whatever the size of the output: the 160x120 case
        // is compared at 320x240 too.
        EXPECT_EQ(quality.width, 320) << c.what;
        EXPECT_EQ(quality.height, 240) << c.what;
        EXPECT_EQ(quality.scaledBack, c.width != 0) << c.what;
        // The row is there just when the output was scaled for the comparison; with equal sizes
        // the report must leave it out.
        const EncodeRow* scaled = RowOf(outcome.report, EncodeFact::QualityScaledBack);
        EXPECT_EQ(scaled != nullptr, c.width != 0) << c.what;
        if (scaled != nullptr) {
            EXPECT_EQ(scaled->got, "320x240");
        }
        for (EncodeFact fact : {EncodeFact::SsimAll, EncodeFact::SsimDb, EncodeFact::PsnrY,
                                EncodeFact::PsnrAverage}) {
            const EncodeRow* row = RowOf(outcome.report, fact);
            ASSERT_NE(row, nullptr) << c.what;
            // A profile asks for no score, so these rows are shown without a judgement and must
            // not count as a miss, however low the value.
            EXPECT_EQ(row->asked, EncodeRow::Asked::NotJudged) << c.what;
            EXPECT_FALSE(row->miss) << c.what;
        }
        EXPECT_EQ(ChildProcesses(getpid()), 0);
    }
}

TEST_F(TestEncodeTest, OnThePatternAHigherBitrateNeverScoresLower) {
    // Holds the scores of the round before. It is empty in the first round, so comparing starts at
    // 250 kbit/s, and the bitrates in the loop must stay in rising order.
    std::optional<EncodeQuality> lower;
    for (const int kbps : {60, 250, 1000}) {
        m_outcomes.clear();
        TestEncodeRequest request = FastRequest();
        request.seconds = 1;
        request.profile.common.sizeDefault = false;
        request.profile.common.width = 320;
        request.profile.common.height = 180;
        request.profile.h264.bitrate = kbps;
        m_runner.Start(request);
        const TestEncodeOutcome outcome = Wait();
        ASSERT_EQ(outcome.status, TestEncodeOutcome::Status::Done) << Said(outcome);
        ASSERT_TRUE(outcome.report.quality) << kbps;
        const EncodeQuality& quality = *outcome.report.quality;
        // Compared at the pattern's own size.
        EXPECT_EQ(quality.width, 1280);
        EXPECT_TRUE(quality.scaledBack);
        // The reference has no file here: the same graph is generated again for 1 s, and the
        // 320x180 output is scaled up to its 1280x720 before the filters see it.
        if (kbps == 1000) {
            const QString kept = m_temp.filePath(QStringLiteral("pattern.mp4"));
            ASSERT_EQ(m_runner.KeepOutput(kept.toStdString()), std::nullopt);
            ExpectScores(outcome, ScoresByHand(kept,
                                               {"-f", "lavfi", "-i",
                                                "testsrc2=size=1280x720:rate=25:duration=1"},
                                               QStringLiteral("scale=1280:720:flags=bicubic")));
        }
        if (lower) {
            // Equal scores pass: what is asked is that more bits do no harm, not that they gain
            // something each time.
            EXPECT_GE(quality.ssimAll, lower->ssimAll) << kbps;
            EXPECT_GE(quality.psnrAverage, lower->psnrAverage) << kbps;
        }
        lower = quality;
    }
}

// A lossless encode of a 4:2:0 clip gives back its very frames: FFmpeg's "inf" dB.
TEST_F(TestEncodeTest, IdenticalFramesScoreOneAndInfiniteDecibels) {
    // yuv420p fixes the chroma format in the clip, so the encode under test needs no conversion
    // that would change a sample. A constant quantizer of 0 makes x264 lossless at 8 bits, in the
    // clip and in the request alike.
    const QString clip =
        MakeClip("lossless.mkv", {"-f", "lavfi", "-i", "testsrc2=size=160x120:rate=25", "-t", "1",
                                  "-pix_fmt", "yuv420p", "-c:v", "libx264", "-qp", "0"});
    TestEncodeRequest request;
    request.inputFile = clip.toStdString();
    request.seconds = 1;
    request.profile.h264.rcMode = 0; // CQP
    request.profile.h264.qpConstant = 0;
    request.profile.h264.bPreset = false;
    m_runner.Start(request);
    const TestEncodeOutcome outcome = Wait();
    ASSERT_EQ(outcome.status, TestEncodeOutcome::Status::Done) << Said(outcome);
    ASSERT_TRUE(outcome.report.quality);
    // An exact comparison is meant. Identical frames have an SSIM of 1 and a mean squared error of
    // 0; the dB values take the logarithm of 1 - SSIM and of the inverse of the error, so both
    // become infinite.
    EXPECT_EQ(outcome.report.quality->ssimAll, 1.0);
    EXPECT_TRUE(std::isinf(outcome.report.quality->psnrY));
    EXPECT_EQ(RowOf(outcome.report, EncodeFact::SsimAll)->got, "1.000000");
    EXPECT_EQ(RowOf(outcome.report, EncodeFact::SsimDb)->got, "inf dB");
    EXPECT_EQ(RowOf(outcome.report, EncodeFact::PsnrAverage)->got, "inf dB");
}

TEST_F(TestEncodeTest, QualityCanBeLeftOutAndAnOutputWithoutVideoHasNone) {
    struct Case {
        const char* what;
        bool measure;
        bool noVideo;
    };
    // Two ways to end without scores: the measure is not asked for, or it is asked for and there
    // is no video to measure. Neither makes the encode fail.
    const Case cases[] = {{"switched off", false, false}, {"no video", true, true}};
    for (const Case& c : cases) {
        m_outcomes.clear();
        TestEncodeRequest request = FastRequest();
        request.seconds = 1;
        request.measureQuality = c.measure;
        request.profile.common.sizeDefault = false;
        request.profile.common.width = 160;
        request.profile.common.height = 90;
        request.profile.common.enableVideo = !c.noVideo;
        m_runner.Start(request);
        const TestEncodeOutcome outcome = Wait();
        ASSERT_EQ(outcome.status, TestEncodeOutcome::Status::Done) << c.what << Said(outcome);
        EXPECT_FALSE(outcome.report.quality) << c.what;
        // The row itself is missing, rather than there with a zero that could be read as a very
        // bad score.
        EXPECT_EQ(RowOf(outcome.report, EncodeFact::SsimAll), nullptr) << c.what;
        EXPECT_EQ(ChildProcesses(getpid()), 0);
    }
}

TEST_F(TestEncodeTest, CancelWhileMeasuringStopsTheMeasureAndLeavesNothing) {
    TestEncodeRequest request = FastRequest();
    request.seconds = 1;
    request.profile.common.sizeDefault = false;
    request.profile.common.width = 160;
    request.profile.common.height = 90;
    bool cancelled = false;
    // Cancels from within the runner's own signal, so Cancel() has to stand being called while
    // Progressed is emitted. The flag is set first, so a further progress signal cannot cancel a
    // second time.
    QObject::connect(&m_runner, &CTestEncode::Progressed, [&](const EncodeProgress& progress) {
        if (progress.measuring && !cancelled) {
            cancelled = true;
            m_runner.Cancel();
        }
    });
    m_runner.Start(request);
    const TestEncodeOutcome outcome = Wait();
    // Tells a measure that never reported progress from a Cancel() that went wrong.
    ASSERT_TRUE(cancelled);
    EXPECT_EQ(outcome.status, TestEncodeOutcome::Status::Cancelled);
    // The output being measured goes as well: a cancelled run keeps nothing, even when it got as
    // far as its scores.
    EXPECT_EQ(TempEntries(), QStringList());
    EXPECT_EQ(ChildProcesses(getpid()), 0);
}

// Faults an output can have that a profile's words do not show, each on a clip made to
// have it: the report says each by a row, a note or a row not judged.
TEST_F(TestEncodeTest, DeliveryFaultsAreSaidByARowOrANote) {
    using K = EncodeNote::Kind;
    const QStringList pattern{"-f", "lavfi", "-i"};
    // got lists just the rows a case is about, while notes, missed and unjudged are compared
    // whole, so a note or a miss that a case does not name makes it fail.
    struct Case {
        const char* what;
        QStringList clip; // FFmpeg's arguments for the input; empty: the built-in pattern
        const char* clipName;
        std::function<void(TestEncodeRequest&)> profile;
        std::size_t container;
        std::vector<std::pair<EncodeFact, std::string>> got; // rows and what they got
        std::vector<K> notes;
        std::vector<EncodeFact> missed;
        std::vector<EncodeFact> unjudged;
    };
    const auto fixedSize = [](int width, int height) {
        // Captures by value: the lambda is called long after fixedSize has returned and its
        // parameters are gone.
        return [=](TestEncodeRequest& r) {
            r.profile.common.sizeDefault = false;
            r.profile.common.width = width;
            r.profile.common.height = height;
        };
    };
    const auto highTen = [](TestEncodeRequest& r) {
        r.profile.h264.bPreset = true;
        r.profile.h264.profile = 3; // high10
    };
    // 3 s at 30 fps with frames 30 to 59 left out, their gap kept: 60 frames, 20 a second.
    const QStringList variableRate =
        pattern + QStringList{"testsrc2=size=320x240:rate=30:duration=3",
                              "-vf",
                              "select='not(between(n,30,59))'",
                              "-fps_mode",
                              "vfr",
                              "-c:v",
                              "libx264",
                              "-preset",
                              "ultrafast",
                              "-pix_fmt",
                              "yuv420p"};
    // Cases with the same clipName must have the same clip arguments, as the file is made once and
    // used again: tenbit.mkv and variable.mp4 serve two cases each. The variable clip gives 90
    // frames (3 s at 30) in MP4 but its own 60 in MKV, where the count is a miss. The H265 case
    // has to stay last, since the check after the loop reads its outcome.
    const Case cases[] = {
        {"a vertical clip through a fixed landscape size is stretched",
         pattern + QStringList{"testsrc2=size=180x320:rate=25:duration=2", "-pix_fmt", "yuv420p",
                               "-preset", "ultrafast"},
         "vertical.mp4",
         fixedSize(320, 180),
         0,
         {{EncodeFact::Size, "320x180"},
          {EncodeFact::DisplayAspect, "16:9"},
          {EncodeFact::SampleAspect, "1:1"}},
         {K::Stretched},
         {EncodeFact::DisplayAspect},
         {}},
        {"a 10-bit clip comes out in 8 bits every player decodes",
         pattern + QStringList{"testsrc2=size=320x240:rate=25:duration=2", "-c:v", "libx264",
                               "-preset", "ultrafast", "-pix_fmt", "yuv420p10le"},
         "tenbit.mkv",
         [](TestEncodeRequest&) {},
         0,
         {{EncodeFact::PixelFormat, "yuv420p"},
          {EncodeFact::BitDepth, "8 bit"},
          {EncodeFact::Chroma, "4:2:0"}},
         {},
         {},
         {}},
        {"a high10 profile keeps the 10 bits",
         pattern + QStringList{"testsrc2=size=320x240:rate=25:duration=2", "-c:v", "libx264",
                               "-preset", "ultrafast", "-pix_fmt", "yuv420p10le"},
         "tenbit.mkv",
         highTen,
         0,
         {{EncodeFact::PixelFormat, "yuv420p10le"},
          {EncodeFact::BitDepth, "10 bit"},
          {EncodeFact::H264Profile, "High 10"}},
         {},
         {},
         {}},
        {"a variable-rate clip into MP4 is made constant: every frame a constant rate holds",
         variableRate,
         "variable.mp4",
         [](TestEncodeRequest&) {},
         0,
         {{EncodeFact::FrameRate, "30/1"}, {EncodeFact::FrameCount, "90"}},
         {K::VariableRateInput},
         {},
         {}},
        {"a variable-rate clip into MKV keeps its gaps: fewer frames than a constant rate's",
         variableRate,
         "variable.mp4",
         [](TestEncodeRequest&) {},
         1,
         {{EncodeFact::FrameRate, "30/1"}, {EncodeFact::FrameCount, "60"}},
         {K::VariableRateInput},
         {EncodeFact::FrameCount},
         {}},
        {"a video codec the export has no encoder for is not judged, its size shown as fixed",
         {},
         "",
         [](TestEncodeRequest& r) {
             r.profile.common.videoEncoder = "H265";
             r.profile.common.sizeDefault = false;
             r.profile.common.width = 320;
             r.profile.common.height = 240;
         },
         0,
         {{EncodeFact::VideoCodec, "h264"}, {EncodeFact::Size, "1280x720"}},
         {K::VideoNotMapped},
         {},
         {EncodeFact::VideoCodec, EncodeFact::Size}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestEncodeRequest request = FastRequest();
        // 3 s covers the longest clip in the table; the 2 s clips end at their own length.
        request.seconds = c.clip.isEmpty() ? 1 : 3;
        request.container = c.container;
        request.measureQuality = false;
        // A constant quantiser: a small clip's bitrate is not what these cases are about.
        request.profile.h264.rcMode = 0;
        if (!c.clip.isEmpty()) {
            const QString clip = m_temp.filePath(QString::fromLatin1(c.clipName));
            request.inputFile =
                (QFile::exists(clip) ? clip : MakeClip(c.clipName, c.clip)).toStdString();
        }
        // Comes after the common settings, so a case has the last word on them.
        c.profile(request);
        m_outcomes.clear();
        m_runner.Start(request);
        const TestEncodeOutcome outcome = Wait();
        ASSERT_EQ(outcome.status, TestEncodeOutcome::Status::Done) << Said(outcome);
        const EncodeReport& report = outcome.report;
        for (const auto& [fact, value] : c.got) {
            const EncodeRow* row = RowOf(report, fact);
            ASSERT_NE(row, nullptr) << static_cast<int>(fact);
            EXPECT_EQ(row->got, value) << static_cast<int>(fact);
        }
        std::vector<K> notes;
        for (const EncodeNote& note : report.notes) {
            notes.push_back(note.kind);
        }
        // Order counts in these comparisons: notes come as the report lists them, missed and
        // unjudged in the order of its rows.
        EXPECT_EQ(notes, c.notes);
        std::vector<EncodeFact> missed;
        std::vector<EncodeFact> unjudged;
        for (const EncodeRow& row : report.rows) {
            if (row.miss) {
                missed.push_back(row.fact);
            }
            if (IsNotMapped(row)) {
                unjudged.push_back(row.fact);
            }
        }
        EXPECT_EQ(missed, c.missed);
        EXPECT_EQ(unjudged, c.unjudged);
    }
    // The list was cleared in each round, so this is the H265 case. Its size row got 1280x720, as
    // the loop checked, and must still say that the profile asked for 320x240.
    const EncodeReport& last = m_outcomes.back().report;
    EXPECT_EQ(RowOf(last, EncodeFact::Size)->askedValue, "320x240");
}

// Under a file size limit FFmpeg ends without an error status once the trailer cannot be
// written, and the MP4 it leaves has no index: the reason is FFmpeg's, not ffprobe's.
TEST_F(TestEncodeTest, AnOutputFfmpegCouldNotFinishFailsWithFfmpegsReason) {
    // The limit belongs to this process and is inherited by the FFmpeg it starts, so the old
    // values are saved to be put back.
    struct rlimit before {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
    // By default SIGXFSZ ends a process that writes past the limit. An ignored signal stays
    // ignored in a program started from here, so FFmpeg's write fails with an error that it can
    // report instead.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit limited = before;
    // 307200 bytes, which the 3 s of output have to exceed for the test to work. Just the soft
    // limit is lowered: with the hard one untouched, the process may raise it again without
    // privileges.
    limited.rlim_cur = 300 * 1024;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
    TestEncodeRequest request = FastRequest();
    request.seconds = 3;
    request.measureQuality = false;
    m_runner.Start(request);
    const TestEncodeOutcome outcome = Wait();
    // Put back before the outcome is asserted: a failed ASSERT leaves the test at once, and the
    // limit and the ignored signal would then stay for the tests that follow.
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, oldHandler);
    ASSERT_EQ(outcome.status, TestEncodeOutcome::Status::Failed);
    EXPECT_EQ(outcome.tool, "ffmpeg");
    EXPECT_NE(Said(outcome).find("File too large"), std::string::npos) << Said(outcome);
    EXPECT_EQ(Said(outcome).find("moov atom"), std::string::npos) << Said(outcome);
    EXPECT_TRUE(TempEntries().isEmpty());
}

} // namespace
