/*
 * Runs the rate-quality command as a child process and checks its exit status, its output and what
 * it leaves on disk. The fixture makes a scratch folder per test, writes a profile there through
 * the tool's own write command, runs the sweep or search on it, and reads the profile back through
 * show to see what changed. Its TearDown then looks for leftovers, so a test that passes its body
 * can still fail there. A second, parameterized suite needs no encoder and covers command lines
 * and a profile that are refused.
 */
#include "cli_process.h"
#include "required_tools.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <regex>
#include <signal.h>
#include <string>

// calvaro-profile rate-quality run as a script runs it, with the real FFmpeg and ffprobe
// on one second of the built-in pattern, at a fast x264 preset the profile asks for. Each
// run gets a private TMPDIR, which must be empty afterwards.
namespace {

// A target out of reach has its own status, so a script can tell it from a run that failed (1) or
// a command line that was refused (2).
constexpr int kExitOk = 0;
constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;
constexpr int kExitNoneReaches = 3;

// The curve test relies on this bitrate: its three expected points are 0.4, 1 and 2 times 1000,
// and the middle one carries the mark.
constexpr const char* kAbr1000 = R"({"common": {"enableAudio": false},
    "h264": {"rcMode": 2, "bitrate": 1000, "bPreset": true, "preset": "ultrafast"}})";
// A search for an SSIM runs at veryfast: on one second, ultrafast's ABR overshoots by a
// factor that grows with x264's threads, and 17.5 dB could fall out of the range.
constexpr const char* kAbr1000Veryfast = R"({"common": {"enableAudio": false},
    "h264": {"rcMode": 2, "bitrate": 1000, "bPreset": true, "preset": "veryfast"}})";

class RateQualityCliTest : public ::testing::Test {
protected:
    // A skip or a failed assertion here keeps the test body from running, but GoogleTest still
    // calls TearDown. The variable goes into m_environment only, so the test process and the plain
    // RunTool calls keep their own TMPDIR.
    void SetUp() override {
        REQUIRE_TOOLS("ffmpeg", "ffprobe");
        ASSERT_TRUE(m_dir.isValid());
        ASSERT_TRUE(QDir(m_dir.path()).mkdir("tmp"));
        m_environment.insert("TMPDIR", TempFolder());
    }

    void TearDown() override {
        // Without a valid folder, or after a skip, there is nothing to inspect. Hidden entries are
        // asked for because QDir otherwise passes over dotfiles.
        if (m_dir.isValid() && !IsSkipped()) {
            EXPECT_EQ(QDir(TempFolder())
                          .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                      QStringList())
                << "left in TMPDIR";
        }
    }

    QString TempFolder() const { return m_dir.filePath("tmp"); }

    // Uses one fixed file name, so a second call in the same test replaces the first profile. The
    // check is EXPECT because GoogleTest's ASSERT macros cannot be used in a function that returns
    // a value.
    QString WriteProfile(const char* json) {
        const QString file = m_dir.filePath("profile.epfx");
        const ProcessResult written = RunTool({"write", file}, json);
        EXPECT_EQ(written.exitCode, 0) << written.err;
        return file;
    }

    // Returns parsed JSON, so comparisons ignore key order and spacing. Output that does not parse
    // gives an empty object, which is why the exit status is checked as well.
    QJsonObject Show(const QString& file) {
        const ProcessResult shown = RunTool({"show", file});
        EXPECT_EQ(shown.exitCode, 0) << shown.err;
        return QJsonDocument::fromJson(QByteArray::fromStdString(shown.out)).object();
    }

    ProcessResult RateQuality(const QStringList& args) {
        return RunToolIn(m_environment, QStringList{"rate-quality", "--seconds", "1"} + args);
    }

    QTemporaryDir m_dir;
    // Starts as a copy of the system environment, so that PATH and the rest still reach the tool.
    QProcessEnvironment m_environment = QProcessEnvironment::systemEnvironment();
};

// The same three points in CSV and JSON: the profile's own value marked, the bitrate got
// rising with the value asked, and a row of the table for each.
TEST_F(RateQualityCliTest, CurveInCsvJsonAndTableSaysTheSamePoints) {
    const QString profile = WriteProfile(kAbr1000);
    const ProcessResult csv = RateQuality({profile, "--points", "3", "--csv"});
    ASSERT_EQ(csv.exitCode, kExitOk) << csv.err;
    const QStringList lines = QString::fromStdString(csv.out).split('\n', Qt::SkipEmptyParts);
    // One header line and three points.
    ASSERT_EQ(lines.size(), 4) << csv.out;
    EXPECT_EQ(lines[0], "value,kbps,own,ssim_all,ssim_db,psnr_y_db,psnr_average_db");
    QStringList values;
    double lastKbps = 0.0;
    for (const QString& line : lines.mid(1)) {
        const QStringList cells = line.split(',');
        ASSERT_EQ(cells.size(), 7) << line.toStdString();
        // Joins the mark to the value, so the single comparison below checks both: 1000 with own
        // true becomes "1000*", and a mark on the wrong row would show up as "400*".
        values << cells[0] + (cells[2] == "true" ? "*" : "");
        // Strictly rising from 0.0, so the first row must have a bitrate above zero and two equal
        // rows fail.
        EXPECT_GT(cells[1].toDouble(), lastKbps) << line.toStdString();
        lastKbps = cells[1].toDouble();
    }
    EXPECT_EQ(values, (QStringList{"400", "1000*", "2000"}));

    // Also covers options placed before the profile and the --points=3 spelling.
    const ProcessResult json = RateQuality({"--json", profile, "--points=3"});
    ASSERT_EQ(json.exitCode, kExitOk) << json.err;
    const QJsonObject root = QJsonDocument::fromJson(QByteArray::fromStdString(json.out)).object();
    EXPECT_EQ(root["value"].toString(), "kbit/s");
    EXPECT_EQ(root["profile_value"].toInt(), 1000);
    EXPECT_EQ(root["encodes"].toInt(), 3);
    // A plain sweep has no target, hence no answer to report.
    EXPECT_FALSE(root.contains("found"));
    const QJsonArray points = root["points"].toArray();
    ASSERT_EQ(points.size(), 3);
    for (int i = 0; i < 3; ++i) {
        const QJsonObject point = points[i].toObject();
        const QStringList cells = lines[i + 1].split(',');
        EXPECT_EQ(point["value"].toInt(), cells[0].toInt());
        EXPECT_EQ(point["own"].toBool(), cells[2] == "true");
        // The same encode gives the same output and the same measure.
        EXPECT_NEAR(point["kbps"].toDouble(), cells[1].toDouble(), 0.05);
        EXPECT_NEAR(point["quality"].toObject()["ssim_db"].toDouble(), cells[4].toDouble(), 0.005);
    }

    const ProcessResult table = RateQuality({profile, "--points", "3"});
    ASSERT_EQ(table.exitCode, kExitOk) << table.err;
    // The mark must open the line, and the whitespace after 1000 keeps a value such as 10000 from
    // matching.
    EXPECT_TRUE(std::regex_search(table.out, std::regex(R"(\n\*\s+1000\s)"))) << table.out;
    EXPECT_NE(table.out.find("* the profile's own value\n"), std::string::npos) << table.out;
}

// The search's answer goes into the profile through set: only h264.bitrate changes.
TEST_F(RateQualityCliTest, SearchWithSetWritesTheAnswerAsSetDoes) {
    const QString profile = WriteProfile(kAbr1000Veryfast);
    // Read before the run, because --set rewrites the same file.
    QJsonObject expected = Show(profile);
    const ProcessResult run = RateQuality({profile, "--target-ssim-db", "17.5", "--set"});
    ASSERT_EQ(run.exitCode, kExitOk) << run.err;
    std::smatch found;
    ASSERT_TRUE(std::regex_search(
        run.out, found,
        std::regex(
            R"(lowest bitrate reaching SSIM 17\.50 dB: (\d+) kbit/s \(([1-6]) encodes?\)\n$)")))
        << run.out;
    const int bitrate = std::stoi(found[1]);
    EXPECT_NE(run.err.find("h264.bitrate=" + std::to_string(bitrate) + " written to"),
              std::string::npos)
        << run.err;
    // QJsonObject is a value type: this is a copy, and the edit counts only once it is put back
    // into expected.
    QJsonObject h264 = expected["h264"].toObject();
    h264["bitrate"] = bitrate;
    expected["h264"] = h264;
    EXPECT_EQ(Show(profile), expected);
}

// Nothing in the range reaches: said, exit 3, and --set writes nothing.
TEST_F(RateQualityCliTest, ATargetNothingReachesExitsThreeAndWritesNothing) {
    const QString profile = WriteProfile(R"({"common": {"enableAudio": false},
        "h264": {"rcMode": 0, "qpConstant": 30, "bPreset": true, "preset": "ultrafast"}})");
    const QJsonObject before = Show(profile);
    const ProcessResult run = RateQuality({profile, "--target-psnr-db", "90", "--set"});
    EXPECT_EQ(run.exitCode, kExitNoneReaches) << run.err;
    EXPECT_NE(run.out.find("no quantizer in the range reaches PSNR 90.00 dB (1 encode)\n"),
              std::string::npos)
        << run.out;
    EXPECT_EQ(Show(profile), before);
}

// Starts the tool through QProcess directly, since the test needs its process id while it is still
// running. Asking for 600 seconds keeps the sweep busy until the signal arrives.
TEST_F(RateQualityCliTest, SigtermMidSweepLeavesNothing) {
    const QString profile = WriteProfile(kAbr1000);
    QProcess tool;
    tool.setProcessEnvironment(m_environment);
    tool.start(CALVARO_PROFILE_TOOL, {"rate-quality", profile, "--seconds", "600"});
    ASSERT_TRUE(tool.waitForStarted());
    ASSERT_TRUE(QTest::qWaitFor(
        [this] {
            // The signal has to wait for a folder in TMPDIR; sent earlier, the empty TMPDIR at the
            // end would prove nothing about cleaning up.
            return !QDir(TempFolder()).entryList(QDir::Dirs | QDir::NoDotAndDotDot).isEmpty();
        },
        60000));
    // Then a child must be running too, so the signal lands during its work.
    ASSERT_TRUE(QTest::qWaitFor([&tool] { return ChildProcesses(tool.processId()) > 0; }, 60000));
    ASSERT_EQ(::kill(static_cast<pid_t>(tool.processId()), SIGTERM), 0);
    ASSERT_TRUE(tool.waitForFinished(30000));
    // The shell's convention for a signal, 128 + 15 = 143, here returned as an ordinary exit
    // status.
    EXPECT_EQ(tool.exitCode(), 128 + SIGTERM) << tool.readAllStandardError().toStdString();
    EXPECT_EQ(tool.readAllStandardOutput().toStdString(), "");
    // TearDown: TMPDIR is empty.
}

struct UsageCase {
    const char* name;
    QStringList args;
    int status;
    // A part of the expected error text, not the whole of it.
    std::string message;
};

class RateQualityUsageTest : public ::testing::TestWithParam<UsageCase> {};

// Refused before anything runs, with one line saying why.
TEST_P(RateQualityUsageTest, RefusedWithOneLine) {
    const UsageCase& c = GetParam();
    QTemporaryDir dir;
    const QString profile = dir.filePath("p.epfx");
    // This profile has no bitrate to vary, which alone gives kExitFailed. The cases expecting
    // kExitUsage use it too, so they also show that bad arguments are reported ahead of the
    // profile's own problem.
    ASSERT_EQ(RunTool({"write", profile}, R"({"h264": {"rcMode": 3}})").exitCode, 0);
    QStringList args{"rate-quality", profile};
    args += c.args;
    const ProcessResult run = RunTool(args);
    EXPECT_EQ(run.exitCode, c.status);
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
}

// Names become part of the test names, where GoogleTest accepts only letters, digits and
// underscores. In low_over_high both factors are within 0.1 to 10, so only their order can be
// refused.
INSTANTIATE_TEST_SUITE_P(
    Cases, RateQualityUsageTest,
    ::testing::Values(
        UsageCase{"low_zero",
                  {"--low", "0"},
                  kExitUsage,
                  R"(rate-quality: --low takes a factor from 0.1 to 10, not "0")"},
        UsageCase{"high_text", {"--high", "2x"}, kExitUsage, R"(--high takes a factor)"},
        UsageCase{"low_over_high",
                  {"--low", "2", "--high", "1.5"},
                  kExitUsage,
                  "rate-quality: --low must be below --high"},
        UsageCase{"one_point",
                  {"--points", "1"},
                  kExitUsage,
                  R"(--points takes a whole number from 2 to 12, not "1")"},
        UsageCase{"half_point", {"--points", "2.5"}, kExitUsage, "--points takes a whole"},
        UsageCase{"two_targets",
                  {"--target-ssim-db", "18", "--target-psnr-db", "40"},
                  kExitUsage,
                  "exclude each other"},
        UsageCase{"negative_target",
                  {"--target-ssim-db", "-3"},
                  kExitUsage,
                  R"(--target-ssim-db takes decibels above 0, not "-3")"},
        UsageCase{"set_without_target",
                  {"--set"},
                  kExitUsage,
                  "--set needs --target-ssim-db or --target-psnr-db"},
        UsageCase{
            "json_and_csv", {"--json", "--csv"}, kExitUsage, "--json and --csv exclude each other"},
        UsageCase{"seconds", {"--seconds", "0"}, kExitUsage, "rate-quality: --seconds takes"},
        UsageCase{"no_rate_mode",
                  {},
                  kExitFailed,
                  "the profile's rate control has no mode or no bitrate to vary"}),
    [](const auto& param) { return std::string(param.param.name); });

} // namespace
