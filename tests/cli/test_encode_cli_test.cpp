#include "cli_process.h"
#include "ffprobe_checks.h"
#include "required_tools.h"

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <chrono>
#include <csignal>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <signal.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

// calvaro-profile test-encode run as a script runs it, with the real FFmpeg and ffprobe on
// two-second clips. Each run gets a private TMPDIR, which must be empty afterwards.
namespace {

constexpr int kExitOk = 0;
constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;
// The report was printed, but a row was missed or could not be judged. Tests that only look at the
// form of the table accept this beside kExitOk.
constexpr int kExitMissed = 3;

// A profile that differs from the defaults only in asking x264 for ultrafast: for the
// tests of what surrounds an encode of the built-in 720p pattern, which x264's preset
// does not change.
constexpr const char* kFastProfile = R"({"h264": {"bPreset": true, "preset": "ultrafast"}})";

// Makes a clip with FFmpeg from lavfi sources; false when FFmpeg refused.
bool MakeClip(const QString& file, const QString& video, const QString& seconds) {
    // Both lavfi sources run without end, so -t, placed among the output options, is what ends the
    // file. CRF 12 and PCM sound keep the clip close to its source, and -nostdin keeps FFmpeg from
    // reading the terminal.
    const ProcessResult made = RunProcess(
        "ffmpeg", {"-nostdin", "-v",      "error",    "-y",
                   "-f",       "lavfi",   "-i",       video,
                   "-f",       "lavfi",   "-i",       "sine=frequency=440:sample_rate=48000",
                   "-t",       seconds,   "-pix_fmt", "yuv420p",
                   "-c:v",     "libx264", "-preset",  "ultrafast",
                   "-crf",     "12",      "-c:a",     "pcm_s16le",
                   file});
    EXPECT_EQ(made.exitCode, 0) << made.err;
    return made.exitCode == 0;
}

// The files a folder holds at any depth.
QStringList FilesUnder(const QString& folder) {
    QStringList files;
    // AllEntries takes folders as well as files, so an empty folder left behind is found too;
    // System adds entries such as FIFOs and broken links. A caller that wants regular files has to
    // filter, as StartLongEncode does.
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        files << it.next();
    }
    return files;
}

class TestEncodeCliTest : public ::testing::Test {
protected:
    // Noise keeps the tiny picture hard enough to code that ABR and CBR reach their rate
    // within two seconds, as in the ffmpeg command's own encode tests.
    static void SetUpTestSuite() {
        // s_inputs stays null on this path, and Input would dereference it; the check for the same
        // tools in SetUp has to stop the tests before they get that far.
        if (!MissingTool({"ffmpeg", "ffprobe"}).isEmpty()) {
            return;
        }
        s_inputs = std::make_unique<QTemporaryDir>();
        MakeClip(s_inputs->filePath("noise.mkv"),
                 "testsrc=size=160x120:rate=25,noise=alls=40:allf=t", "2");
        MakeClip(s_inputs->filePath("still.mkv"), "color=c=gray:size=320x240:rate=25", "2");
    }
    static void TearDownTestSuite() { s_inputs.reset(); }

    void SetUp() override {
        REQUIRE_TOOLS("ffmpeg", "ffprobe");
        ASSERT_TRUE(m_dir.isValid());
        ASSERT_TRUE(QDir(m_dir.path()).mkdir("tmp"));
        m_environment.insert("TMPDIR", TempFolder());
    }

    void TearDown() override {
        if (m_dir.isValid() && !IsSkipped()) {
            EXPECT_EQ(FilesUnder(TempFolder()), QStringList()) << "left in TMPDIR";
        }
    }

    QString TempFolder() const { return m_dir.filePath("tmp"); }

    // Starts a test encode of the built-in 720p pattern for ten minutes, far longer than
    // any wait here, and waits until FFmpeg has opened its output in the private folder.
    // False when the tool did not start or the encode never began.
    bool StartLongEncode(QProcess& tool, const QString& profile) const {
        tool.setProcessEnvironment(m_environment);
        tool.start(CALVARO_PROFILE_TOOL, {"test-encode", profile, "--seconds", "600"});
        return tool.waitForStarted() &&
               QTest::qWaitFor(
                   [this] {
                       const QStringList files = FilesUnder(TempFolder());
                       // Folders are in the list too, and a folder can exist before FFmpeg writes;
                       // only a regular file shows that output has begun.
                       return std::any_of(files.begin(), files.end(),
                                          [](const QString& f) { return QFileInfo(f).isFile(); });
                   },
                   60000);
    }
    static QString Input(const char* name) { return s_inputs->filePath(name); }

    QString WriteProfile(const char* json, const char* name = "profile.epfx") {
        // A second call with the default name writes to the same file again. EXPECT, not ASSERT:
        // gtest's fatal macros work only in functions returning void.
        const QString file = m_dir.filePath(name);
        const ProcessResult written = RunTool({"write", file}, json);
        EXPECT_EQ(written.exitCode, 0) << written.err;
        return file;
    }

    ProcessResult TestEncode(const QStringList& args) {
        return RunToolIn(m_environment, QStringList{"test-encode"} + args);
    }
    // The encode ran to its table, whatever the rows say: tests of what surrounds the
    // encode leave the verdict alone, since on a machine with many cores x264's frame
    // threads overshoot the bitrate of a one-second clip by more than the 15 % allowed.
    static bool Encoded(const ProcessResult& run) {
        return run.exitCode == kExitOk || run.exitCode == kExitMissed;
    }

    QTemporaryDir m_dir;
    QProcessEnvironment m_environment = QProcessEnvironment::systemEnvironment();
    // Static because SetUpTestSuite runs without a fixture object; a pointer so that the folder
    // can be made and removed with each suite rather than with the program.
    static std::unique_ptr<QTemporaryDir> s_inputs;
};

std::unique_ptr<QTemporaryDir> TestEncodeCliTest::s_inputs;

// Every table's case has a name: it names the test and stands for the case in messages.
template <typename Case> std::string CaseName(const ::testing::TestParamInfo<Case>& param) {
    return param.param.name;
}

// gtest finds this overload through the argument's namespace and uses it in place of a dump of the
// object's bytes. The requires clause limits it to types with a name member, so other types keep
// their usual printing.
template <typename Case>
requires requires(const Case& c) {
    c.name;
}
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

// The row of a fact in the --json report, or an empty object.
QJsonObject RowOf(const QJsonObject& report, const char* fact) {
    // The search stops at the first row with this fact. With no such row, got reads as an empty
    // string and missed as false, so a check of missed alone does not prove that the row exists.
    for (const QJsonValue row : report["rows"].toArray()) {
        if (row.toObject()["fact"].toString() == QLatin1String(fact)) {
            return row.toObject();
        }
    }
    return {};
}

QJsonObject ParseReport(const std::string& out) {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(out), &error);
    // On a parse error the failure is noted and the result is an empty object, so later lookups
    // give empty values instead of crashing.
    EXPECT_EQ(error.error, QJsonParseError::NoError) << out;
    return document.object();
}

struct Got {
    const char* fact;
    const char* value;
};

// One profile and the rows its two-second encode must give. The counts can be worked out: 25
// frames a second over 2 seconds give a frame_count of 50, a fixed 30 gives 60. Where a
// keyframe_gap is expected, it equals the case's maxKeyInt.
struct ProfileCase {
    const char* name;
    const char* profileJson;
    // Serves both as the --container argument and as the extension of the kept file.
    const char* container;
    std::vector<Got> got; // rows whose got value is checked, each also not missed
};

// The input is 160x120 at 25 fps with a 48 kHz mono tone. Presets on use veryfast or
// faster: ultrafast leaves x264's rate control far off its target on two seconds.
const ProfileCase kProfileCases[] = {
    {"abr_mp4_same_as_input",
     R"({"h264": {"rcMode": 2, "bitrate": 300, "maxKeyInt": 10}})",
     "mp4",
     {{"container", "mp4"},
      {"video_codec", "h264"},
      {"size", "160x120"},
      {"frame_rate", "25/1"},
      {"frame_count", "50"},
      {"keyframe_gap", "10"},
      {"audio_codec", "aac"},
      {"aac_profile", "Main"},
      {"sample_rate", "48000 Hz"},
      {"channels", "1"}}},
    {"cbr_ts",
     R"({"h264": {"rcMode": 4, "bitrate": 300, "maxKeyInt": 25}, "aac": {"objectType": 2}})",
     "ts",
     {{"container", "ts"},
      {"size", "160x120"},
      {"frame_count", "50"},
      {"keyframe_gap", "25"},
      {"audio_codec", "aac"},
      {"aac_profile", "LC"}}},
    {"cqp_flv",
     R"({"h264": {"rcMode": 0, "qpConstant": 30, "maxKeyInt": 5}})",
     "flv",
     {{"container", "flv"}, {"video_codec", "h264"}, {"size", "160x120"}, {"keyframe_gap", "5"}}},
    {"presets_fixed_size_and_rate_mkv",
     R"({"common": {"sizeDefault": false, "width": 128, "height": 96,
                    "framerateDefault": false, "framerate": 30},
         "h264": {"bitrate": 300, "bPreset": true, "preset": 2, "profile": 2, "tune": 0,
                  "maxKeyInt": 15},
         "aac": {"objectType": 2, "bitrate": 96000}})",
     "mkv",
     {{"container", "mkv"},
      {"h264_profile", "High"},
      {"pixel_format", "yuv420p"},
      {"size", "128x96"},
      {"frame_rate", "30/1"},
      {"frame_count", "60"},
      {"keyframe_gap", "15"},
      {"audio_codec", "aac"},
      {"aac_profile", "LC"}}},
    {"presets_main_mp3_mp4",
     R"({"common": {"audioEncoder": "MP3"}, "aac": {"bitrate": 128000},
         "h264": {"bitrate": 300, "bPreset": true, "preset": 3, "profile": 1, "tune": 0}})",
     "mp4",
     {{"h264_profile", "Main"},
      {"pixel_format", "yuv420p"},
      {"size", "160x120"},
      {"audio_codec", "mp3"},
      {"audio_bitrate", "128 kbit/s"}}},
};

class TestEncodeProfilesTest : public TestEncodeCliTest,
                               public ::testing::WithParamInterface<ProfileCase> {};

TEST_P(TestEncodeProfilesTest, RowsSayWhatFfprobeSays) {
    const ProfileCase& c = GetParam();
    const QString profile = WriteProfile(c.profileJson);
    const QString kept = m_dir.filePath(QStringLiteral("kept.") + c.container);
    const ProcessResult run = TestEncode({profile, "--input", Input("noise.mkv"), "--seconds", "2",
                                          "--container", c.container, "--keep", kept, "--json"});
    ASSERT_EQ(run.exitCode, kExitOk) << run.out << run.err;
    EXPECT_EQ(run.err.find('\r'), std::string::npos) << "progress without a terminal";
    const QJsonObject report = ParseReport(run.out);
    EXPECT_TRUE(report["ok"].toBool());
    for (const Got& expected : c.got) {
        const QJsonObject row = RowOf(report, expected.fact);
        EXPECT_EQ(row["got"].toString().toStdString(), expected.value) << expected.fact;
        EXPECT_FALSE(row["missed"].toBool()) << expected.fact;
    }

    // The kept output is the file the rows describe.
    const QJsonObject probe = Probe({"-show_streams", "-show_format"}, kept);
    const std::vector<QJsonObject> streams = StreamsOf(probe);
    const QJsonObject* video = StreamOf(streams, "video");
    ASSERT_NE(video, nullptr);
    EXPECT_EQ(RowOf(report, "size")["got"].toString(),
              QString("%1x%2").arg((*video)["width"].toInt()).arg((*video)["height"].toInt()));
    EXPECT_EQ(RowOf(report, "video_codec")["got"].toString(), (*video)["codec_name"].toString());
    const QJsonObject* audio = StreamOf(streams, "audio");
    ASSERT_NE(audio, nullptr);
    EXPECT_EQ(RowOf(report, "audio_codec")["got"].toString(), (*audio)["codec_name"].toString());
    // find must give 0: the row starts with the exact number of bytes, and what follows that
    // number is left open.
    EXPECT_EQ(RowOf(report, "file_size")["got"].toString().toStdString().find(
                  std::to_string(QFile(kept).size())),
              0U);

    // Measured against the 160x120 input, at its size, not judged.
    const QJsonObject quality = report["quality"].toObject();
    ASSERT_TRUE(quality["ssim_all"].isDouble()) << run.out;
    EXPECT_GT(quality["ssim_all"].toDouble(), 0.0);
    EXPECT_LE(quality["ssim_all"].toDouble(), 1.0);
    for (const char* decibels : {"ssim_db", "psnr_y_db", "psnr_average_db"}) {
        EXPECT_GT(quality[decibels].toDouble(), 0.0) << decibels;
    }
    // These stay 160x120 even for the case that encodes at 128x96, since the comparison is made at
    // the input's size. In that case alone scaled is true, and only then may the
    // quality_scaled_back row exist.
    EXPECT_EQ(quality["compared_width"].toInt(), 160);
    EXPECT_EQ(quality["compared_height"].toInt(), 120);
    const bool scaled = RowOf(report, "size")["got"].toString() != QLatin1String("160x120");
    EXPECT_EQ(quality["scaled_back"].toBool(), scaled);
    EXPECT_EQ(RowOf(report, "quality_scaled_back").isEmpty(), !scaled);
    for (const char* fact : {"ssim_all", "ssim_db", "psnr_y", "psnr_average"}) {
        EXPECT_EQ(RowOf(report, fact)["asked_from"].toString(), QLatin1String("not_judged"))
            << fact;
        EXPECT_FALSE(RowOf(report, fact)["missed"].toBool()) << fact;
    }
}

TEST_F(TestEncodeCliTest, QualityRowsCloseTheTableUnlessLeftOut) {
    // An output of 80x60 against an input of 160x120 has to be scaled back for the comparison,
    // which brings out the row looked for below.
    const QString profile = WriteProfile(
        R"({"common": {"sizeDefault": false, "width": 80, "height": 60}, "h264": {"bitrate": 200}})");
    const QStringList args{profile, "--input", Input("noise.mkv"), "--seconds", "1"};
    const ProcessResult table = TestEncode(args);
    // Whether x264 reaches the bitrate on one second of noise is not what this is about.
    ASSERT_TRUE(table.exitCode == kExitOk || table.exitCode == kExitMissed)
        << table.out << table.err;
    // The newline and two spaces pin the label to the start of an unmarked row; the two spaces
    // after it show that the label ends there.
    for (const char* line : {"\n  SSIM (All)  ", "\n  SSIM (dB)  ", "\n  PSNR (Y, dB)  ",
                             "\n  PSNR (average, dB)  "}) {
        EXPECT_NE(table.out.find(line), std::string::npos) << line << table.out;
    }
    // The columns are as wide as their widest cell, whatever the other rows hold.
    const std::size_t scaledRow =
        table.out.find("\n  compared at the input's size (the output scaled back)  ");
    ASSERT_NE(scaledRow, std::string::npos) << table.out;
    // scaledRow is the position of the newline before the row. With it at 100 and the next at 180,
    // this takes 79 characters from 101 up to 179, without either newline.
    const std::string row =
        table.out.substr(scaledRow + 1, table.out.find('\n', scaledRow + 1) - scaledRow - 1);
    EXPECT_NE(row.find("  not judged  "), std::string::npos) << row;
    EXPECT_TRUE(row.ends_with("  160x120")) << row;
    EXPECT_NE(table.out.find(" dB\n"), std::string::npos) << table.out;

    const ProcessResult left = TestEncode(args + QStringList{"--no-quality", "--json"});
    ASSERT_TRUE(left.exitCode == kExitOk || left.exitCode == kExitMissed) << left.err;
    const QJsonObject report = ParseReport(left.out);
    EXPECT_FALSE(report.contains("quality"));
    EXPECT_TRUE(RowOf(report, "ssim_all").isEmpty());
    // Rows that have nothing to do with quality must survive --no-quality; this one shows that the
    // report is not simply empty.
    EXPECT_FALSE(RowOf(report, "size").isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Profiles, TestEncodeProfilesTest, ::testing::ValuesIn(kProfileCases),
                         CaseName<ProfileCase>);

// 20 Mbit/s is far more than a grey picture needs: x264 cannot spend it.
TEST_F(TestEncodeCliTest, UnreachableBitrateIsMarkedAndExitsThree) {
    const QString profile = WriteProfile(R"({"h264": {"rcMode": 2, "bitrate": 20000}})");
    const QStringList args{profile, "--input", Input("still.mkv"), "--seconds", "2"};

    const ProcessResult table = TestEncode(args);
    EXPECT_EQ(table.exitCode, kExitMissed) << table.err;
    std::string marked;
    // Goes through the output line by line and keeps the last one that has both bitrate and 20000.
    // For a last line without a newline, end is npos: substr then takes the rest, and start is set
    // to the size, which ends the loop.
    for (std::size_t start = 0; start < table.out.size();) {
        const std::size_t end = table.out.find('\n', start);
        const std::string line = table.out.substr(start, end - start);
        if (line.find("bitrate") != std::string::npos && line.find("20000") != std::string::npos) {
            marked = line;
        }
        start = end == std::string::npos ? table.out.size() : end + 1;
    }
    // If no line matched, marked is empty and holds no mark either, so a missing row fails here
    // too.
    EXPECT_NE(marked.find('!'), std::string::npos) << table.out;
    EXPECT_NE(marked.find("below"), std::string::npos) << table.out;

    const ProcessResult json = TestEncode(args + QStringList{"--json"});
    EXPECT_EQ(json.exitCode, kExitMissed) << json.err;
    const QJsonObject report = ParseReport(json.out);
    EXPECT_FALSE(report["ok"].toBool());
    const QJsonObject bitrate = RowOf(report, "video_bitrate");
    EXPECT_TRUE(bitrate["missed"].toBool());
    EXPECT_EQ(bitrate["asked"].toString().toStdString(), "20000 kbit/s");
    EXPECT_EQ(bitrate["miss"].toObject()["unit"].toString().toStdString(), "percent");
    // The amount is signed and in percent: under -50 means that less than half was reached, as
    // 9000 of 20000 kbit/s would give -55.
    EXPECT_LT(bitrate["miss"].toObject()["amount"].toDouble(), -50.0);
    EXPECT_FALSE(RowOf(report, "size")["missed"].toBool());
}

// What the rows cannot say is said under the table, and a row the export could not ask
// is marked as not judged with the profile's value; either way the run exits three.
TEST_F(TestEncodeCliTest, DeliveryFaultsAreSaidUnderTheTable) {
    const QString vertical = m_dir.filePath("vertical.mkv");
    ASSERT_TRUE(MakeClip(vertical, "testsrc2=size=180x320:rate=25", "2"));
    struct Case {
        const char* what;
        const char* profile;
        QStringList input;
        std::vector<std::string> lines; // each a line of the output holds, marks included
    };
    const Case cases[] = {
        {"a vertical clip at a fixed landscape size",
         R"({"common": {"sizeDefault": false, "width": 320, "height": 180}, "h264": {"rcMode": 0}})",
         {"--input", vertical},
         {"! display aspect", "9:16 (as input)",
          "warning: the picture is stretched: the input is 9:16, the output 16:9"}},
        {"a video codec without an encoder",
         R"({"common": {"videoEncoder": "H265", "sizeDefault": false, "width": 320,
             "height": 240}})",
         // FFmpeg picks the container's own encoder at its own preset: a small input.
         {"--input", Input("noise.mkv")},
         {"? size", "320x240 (not passed to the encoder)", "not judged",
          "rows not judged: video codec, size",
          "warning: the export has no encoder for the video codec H265"}},
    };
    for (const Case& c : cases) {
        const QString profile = WriteProfile(c.profile);
        const ProcessResult run =
            TestEncode(QStringList{profile, "--seconds", "1", "--no-quality"} + c.input);
        EXPECT_EQ(run.exitCode, kExitMissed) << c.what << "\n" << run.err;
        for (const std::string& line : c.lines) {
            EXPECT_NE(run.out.find(line), std::string::npos) << c.what << ": " << line << "\n"
                                                             << run.out;
        }
    }
}

// status is 128 plus the signal's number: SIGTERM 15 gives 143, SIGINT 2 gives 130, SIGHUP 1 gives
// 129.
struct SignalCase {
    const char* name;
    int signalNumber;
    int status;
};

class TestEncodeSignalTest : public TestEncodeCliTest,
                             public ::testing::WithParamInterface<SignalCase> {};

// The programs a process started, from /proc.
std::vector<QString> ChildrenOf(qint64 pid) {
    // arg fills both %1 places. The kernel lists children per thread, and this is the list of the
    // main thread, whose thread id equals the process id.
    QFile file(QString("/proc/%1/task/%1/children").arg(pid));
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    std::vector<QString> children;
    for (const QByteArray& child : file.readAll().split(' ')) {
        // The list is separated by spaces and ends in one, which leaves an empty last piece to
        // drop.
        if (!child.trimmed().isEmpty()) {
            children.push_back(QString::fromLatin1(child.trimmed()));
        }
    }
    return children;
}

TEST_P(TestEncodeSignalTest, SignalCancelsTheEncodeAndLeavesNothing) {
    const SignalCase& c = GetParam();
    const QString profile = WriteProfile(kFastProfile);
    QProcess tool;
    ASSERT_TRUE(StartLongEncode(tool, profile)) << tool.readAllStandardError().toStdString();
    const std::vector<QString> children = ChildrenOf(tool.processId());
    EXPECT_FALSE(children.empty());

    ASSERT_EQ(::kill(static_cast<pid_t>(tool.processId()), c.signalNumber), 0);
    ASSERT_TRUE(tool.waitForFinished(30000));
    EXPECT_EQ(tool.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(tool.exitCode(), c.status) << tool.readAllStandardError().toStdString();
    EXPECT_EQ(tool.readAllStandardOutput().toStdString(), "");
    for (const QString& child : children) {
        EXPECT_FALSE(QFileInfo::exists("/proc/" + child))
            << "FFmpeg " << child.toStdString() << " outlived the tool";
    }
}

INSTANTIATE_TEST_SUITE_P(Signals, TestEncodeSignalTest,
                         ::testing::Values(SignalCase{"term", SIGTERM, 143},
                                           SignalCase{"int", SIGINT, 130},
                                           SignalCase{"hup", SIGHUP, 129}),
                         CaseName<SignalCase>);

// A reader that stops reading ends the program as a signal does, and no earlier.
TEST_F(TestEncodeCliTest, ClosedOutputPipeLeavesNothing) {
    const QString profile = WriteProfile(kFastProfile);
    const QString script =
        QString("set -o pipefail; TMPDIR='%1' '%2' test-encode '%3' --input '%4' "
                "--seconds 1 | true; echo \"status ${PIPESTATUS[0]}\"")
            .arg(TempFolder(), CALVARO_PROFILE_TOOL, profile, Input("noise.mkv"));
    const ProcessResult run = RunProcess("bash", {"-c", script});
    EXPECT_EQ(run.out, "status 141\n") << run.err;
}

struct MissingToolCase {
    const char* name;
    const char* present; // linked into the PATH folder; nullptr: nothing
    const char* message;
};

class TestEncodeMissingToolTest : public TestEncodeCliTest,
                                  public ::testing::WithParamInterface<MissingToolCase> {};

TEST_P(TestEncodeMissingToolTest, SaysWhichPackageProvidesIt) {
    const MissingToolCase& c = GetParam();
    const QString profile = WriteProfile("{}");
    // A folder used as the whole PATH, empty or with one link, makes a tool missing without
    // touching the system. findExecutable still searches the test program's own PATH, as only
    // m_environment is changed.
    const QString bin = m_dir.filePath("bin");
    ASSERT_TRUE(QDir().mkpath(bin));
    if (c.present != nullptr) {
        ASSERT_TRUE(QFile::link(QStandardPaths::findExecutable(c.present), bin + "/" + c.present));
    }
    m_environment.insert("PATH", bin);
    const ProcessResult run =
        TestEncode({profile, "--input", Input("noise.mkv"), "--seconds", "1"});
    EXPECT_EQ(run.exitCode, kExitFailed);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, std::string("calvaro-profile: test-encode: ") + c.message + "\n");
}

INSTANTIATE_TEST_SUITE_P(
    Tools, TestEncodeMissingToolTest,
    ::testing::Values(
        MissingToolCase{"no_ffmpeg", nullptr,
                        "ffmpeg is not installed; the Debian package ffmpeg provides it"},
        MissingToolCase{"no_ffprobe", "ffmpeg",
                        "ffprobe is not installed; the Debian package ffmpeg provides it"}),
    CaseName<MissingToolCase>);

TEST_F(TestEncodeCliTest, OddWidthGivesFfmpegsReason) {
    // In 4:2:0 video the colour planes have half the picture's width, and 321 cannot be halved, so
    // the encoder refuses it.
    const QString profile = WriteProfile(
        R"({"common": {"sizeDefault": false, "width": 321, "height": 240},
            "h264": {"bPreset": true, "preset": 0, "profile": 1, "tune": 0}})");
    const ProcessResult run =
        TestEncode({profile, "--input", Input("noise.mkv"), "--seconds", "1"});
    EXPECT_EQ(run.exitCode, kExitFailed);
    EXPECT_EQ(run.out, "");
    // rfind from position 0 can match only there, so this tests how the text begins.
    EXPECT_EQ(run.err.rfind("calvaro-profile: test-encode: ffmpeg failed:\n", 0), 0U) << run.err;
    EXPECT_NE(run.err.find("width not divisible by 2 (321x240)"), std::string::npos) << run.err;
}

TEST_F(TestEncodeCliTest, KeepReplacesTheTargetWithAPlayableFile) {
    const QString profile = WriteProfile(kFastProfile);
    const QString kept = m_dir.filePath("kept.mkv");
    QFile old(kept);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("an older file");
    old.close();

    const ProcessResult run =
        TestEncode({profile, "--seconds", "1", "--container", "mkv", "--keep", kept, "--json",
                    "--no-quality"}); // what is kept, not how like the input it is
    ASSERT_TRUE(Encoded(run)) << run.exitCode << ' ' << run.err;
    const QJsonObject probe = Probe({"-show_streams", "-show_format"}, kept);
    EXPECT_EQ(probe["format"].toObject()["format_name"].toString().toStdString(), "matroska,webm");
    const std::vector<QJsonObject> streams = StreamsOf(probe);
    const QJsonObject* video = StreamOf(streams, "video");
    ASSERT_NE(video, nullptr);
    // The built-in pattern.
    EXPECT_EQ((*video)["width"].toInt(), 1280);
    EXPECT_EQ((*video)["height"].toInt(), 720);
    EXPECT_EQ(QDir(m_dir.path()).entryList({"*kept*"}, QDir::Files), QStringList{"kept.mkv"});
    // Decodes to the end without an error.
    const ProcessResult decoded =
        RunProcess("ffmpeg", {"-nostdin", "-v", "error", "-i", kept, "-f", "null", "-"});
    EXPECT_EQ(decoded.exitCode, 0);
    EXPECT_EQ(decoded.err, "");
}

struct KeepRefusalCase {
    const char* name;
    bool profile; // --keep names the profile; otherwise the input
    const char* message;
};

class TestEncodeKeepRefusalTest : public TestEncodeCliTest,
                                  public ::testing::WithParamInterface<KeepRefusalCase> {};

TEST_P(TestEncodeKeepRefusalTest, KeepNeverOverwritesWhatTheEncodeReads) {
    const KeepRefusalCase& c = GetParam();
    const QString profile = WriteProfile("{}");
    // A copy in m_dir, because the clip in s_inputs is shared and other tests would suffer if the
    // tool did overwrite its input.
    const QString input = m_dir.filePath("input.mkv");
    ASSERT_TRUE(QFile::copy(Input("noise.mkv"), input));
    const QString target = c.profile ? profile : input;
    QFile before(target);
    ASSERT_TRUE(before.open(QIODevice::ReadOnly));
    const QByteArray bytes = before.readAll();
    before.close();

    // Another spelling of the same file.
    const QString other = m_dir.path() + "/tmp/../" + QFileInfo(target).fileName();
    // The path in other goes down into tmp, which SetUp made, and back up. It differs as text but
    // leads to the same file, so comparing the strings is not enough to refuse it.
    const ProcessResult run = TestEncode({profile, "--input", input, "--keep", other});
    EXPECT_EQ(run.exitCode, kExitFailed);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, other.toStdString() + ": " + c.message + "\n");
    QFile after(target);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Targets, TestEncodeKeepRefusalTest,
    ::testing::Values(
        KeepRefusalCase{"profile", true,
                        "is the profile of the test encode; the output is not kept over it"},
        KeepRefusalCase{"input", false,
                        "is the input of the test encode; the output is not kept over it"}),
    CaseName<KeepRefusalCase>);

struct UsageCase {
    const char* name;
    QStringList args; // after test-encode
    const char* message;
};

class TestEncodeUsageTest : public ::testing::TestWithParam<UsageCase> {};

// Refused before anything runs: no FFmpeg needed.
TEST_P(TestEncodeUsageTest, OneLineAndExitTwo) {
    const UsageCase& c = GetParam();
    // The named profile need not exist: if the command line were not judged first, stderr would
    // speak of the file instead.
    const ProcessResult run = RunTool(QStringList{"test-encode"} + c.args);
    EXPECT_EQ(run.exitCode, kExitUsage);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, std::string("calvaro-profile: test-encode: ") + c.message +
                           "; see calvaro-profile --help\n");
}

const UsageCase kUsageCases[] = {
    {"missing_file", {}, "missing argument"},
    {"two_files", {"a.epfx", "b.epfx"}, "too many arguments"},
    {"seconds_zero",
     {"a.epfx", "--seconds", "0"},
     "--seconds takes a whole number from 1 to 3600, not \"0\""},
    {"seconds_too_many",
     {"a.epfx", "--seconds=3601"},
     "--seconds takes a whole number from 1 to 3600, not \"3601\""},
    {"seconds_not_whole",
     {"a.epfx", "--seconds", "2.5"},
     "--seconds takes a whole number from 1 to 3600, not \"2.5\""},
    {"seconds_missing_value", {"a.epfx", "--seconds"}, "--seconds needs a value"},
    {"unknown_container",
     {"a.epfx", "--container", "avi"},
     "unknown container \"avi\" (mp4, mkv, flv, ts)"},
    {"unknown_option", {"a.epfx", "--fast"}, "unknown option \"--fast\""},
    {"empty_input", {"a.epfx", "--input", ""}, "--input takes a media file, not an empty name"},
};

INSTANTIATE_TEST_SUITE_P(Lines, TestEncodeUsageTest, ::testing::ValuesIn(kUsageCases),
                         CaseName<UsageCase>);

TEST(TestEncodeRefusedProfileTest, SaysWhyAndExitsOne) {
    QTemporaryDir dir;
    const QString file = dir.filePath("broken.epfx");
    QFile broken(file);
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("<not a profile");
    broken.close();
    const ProcessResult run = RunTool({"test-encode", file, "--seconds", "1"});
    EXPECT_EQ(run.exitCode, kExitFailed);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err.rfind(file.toStdString() + ": ", 0), 0U) << run.err;
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
}

// What the output cannot be kept over, or the input cannot be read from, is said before
// anything is encoded, in the words a profile save uses, and nothing changes.
TEST(TestEncodeRefusedFilesTest, KeepAndInputAreCheckedBeforeTheEncode) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string folder = dir.path().toStdString();
    const QString profile = dir.filePath("p.epfx");
    ASSERT_EQ(RunTool({"write", profile}, "{}").exitCode, 0);
    // Opening a FIFO to read waits for a writer, and none comes here, so the tool has to look at
    // the kind of file before it opens it. The limit of 20 seconds on the runs below bounds the
    // wait if it does not.
    ASSERT_EQ(::mkfifo((folder + "/fifo").c_str(), 0644), 0);
    QFile readOnly(dir.filePath("readonly.mp4"));
    ASSERT_TRUE(readOnly.open(QIODevice::WriteOnly));
    readOnly.write("old");
    readOnly.close();
    ASSERT_EQ(::chmod((folder + "/readonly.mp4").c_str(), 0444), 0);
    ASSERT_TRUE(QFile::copy(dir.filePath("readonly.mp4"), dir.filePath("linked.mp4")));
    // QFile::copy carries over the 0444 mode, so without this chmod the file would still be
    // read-only and the case could not single out the hard link. The call to link then gives the
    // file its second name.
    ASSERT_EQ(::chmod((folder + "/linked.mp4").c_str(), 0644), 0);
    ASSERT_EQ(::link((folder + "/linked.mp4").c_str(), (folder + "/other.mp4").c_str()), 0);
    const struct {
        const char* option;
        QString file;
        const char* reason;
    } cases[] = {
        {"--keep", "/dev/null", "is a character device"},
        {"--keep", dir.filePath("fifo"), "is a FIFO"},
        {"--keep", dir.filePath("readonly.mp4"), "the file is read-only"},
        {"--keep", dir.filePath("linked.mp4"),
         "the file has other names (hard links) a save would part from it"},
        {"--keep", dir.filePath("missing/out.mp4"), "No such file or directory"},
        {"--keep", dir.path(), "is a directory"},
        {"--input", dir.filePath("fifo"), "is a FIFO"},
        {"--input", dir.filePath("missing.mkv"), "No such file or directory"},
        {"--input", dir.path(), "is a directory"},
    };
    // Each message begins with the path as given on the command line and is compared whole. The
    // profile is valid in all these cases, so the option's file is what stops the run.
    for (const auto& c : cases) {
        const ProcessResult run =
            RunProcess(CALVARO_PROFILE_TOOL, {"test-encode", profile, c.option, c.file}, {},
                       std::chrono::seconds(20));
        EXPECT_EQ(run.exitCode, kExitFailed) << c.option << " " << c.file.toStdString();
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, c.file.toStdString() + ": " + c.reason + "\n");
    }
    // A name that would forge a line of the report is quoted, as every name is.
    const ProcessResult forged =
        RunProcess(CALVARO_PROFILE_TOOL,
                   {"test-encode", profile, "--input", "nope\nevery row got what it asked"}, {},
                   std::chrono::seconds(20));
    EXPECT_EQ(forged.exitCode, kExitFailed);
    EXPECT_EQ(forged.err, "\"nope\\nevery row got what it asked\": No such file or directory\n");
    // System is needed for the FIFO to be listed. The names come sorted, and a file left here by a
    // refused run would be an extra entry.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::System),
              (QStringList{"fifo", "linked.mp4", "other.mp4", "p.epfx", "readonly.mp4"}));
}

// Names are the file system's bytes from the command line to the system call: a name that
// is not UTF-8 reaches the very file it names, never one whose name decodes the same.
TEST_F(TestEncodeCliTest, NamesThatAreNotUtf8StayTheirBytes) {
    ASSERT_TRUE(QFile::copy(Input("noise.mkv"), m_dir.filePath("clip.mkv")));
    const QString script = QString(R"(set -e
cd '%1'
tool='%2'
export TMPDIR='%3'
echo '%4' | "$tool" write $'p\xef\xbf\xbd.epfx'
cp clip.mkv $'c\xff.mkv'
"$tool" test-encode $'p\xef\xbf\xbd.epfx' --seconds 1 --input $'c\xff.mkv' --keep $'p\xff.epfx' >/dev/null || test $? -eq 3
"$tool" test-encode $'p\xef\xbf\xbd.epfx' --seconds 1 --keep $'o\xfd.mp4' >/dev/null || test $? -eq 3
"$tool" check $'p\xef\xbf\xbd.epfx'
ffprobe -v error -show_entries format=format_name -of default=nw=1:nk=1 $'p\xff.epfx'
ffprobe -v error -show_entries format=format_name -of default=nw=1:nk=1 $'o\xfd.mp4'
)")
                               .arg(m_dir.path(), CALVARO_PROFILE_TOOL, TempFolder(), kFastProfile);
    const ProcessResult run = RunProcess("bash", {"-c", script});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "p\xef\xbf\xbd.epfx: ok\n"
                       "mov,mp4,m4a,3gp,3g2,mj2\n"
                       "mov,mp4,m4a,3gp,3g2,mj2\n");
}

// A TMPDIR that names no folder is said and passed over for the system's own.
TEST_F(TestEncodeCliTest, AMissingTmpdirFallsBackToTheSystemsFolder) {
    const QString profile = WriteProfile(kFastProfile);
    const QString missing = m_dir.filePath("no-such-folder");
    m_environment.insert("TMPDIR", missing);
    const ProcessResult run = TestEncode({profile, "--seconds", "1", "--no-quality"});
    EXPECT_TRUE(Encoded(run)) << run.exitCode << ' ' << run.err;
    EXPECT_EQ(run.err, "calvaro-profile: test-encode: TMPDIR " + missing.toStdString() +
                           " is not a folder one can write into; the system's temporary "
                           "folder is used\n");
    EXPECT_FALSE(QFileInfo::exists(missing));
}

// SIGKILL leaves no time for clean-up: FFmpeg dies with the tool all the same, and the
// folder it leaves goes with the next run.
TEST_F(TestEncodeCliTest, AKilledRunLeavesNoEncoderAndItsFolderGoesNextTime) {
    const QString profile = WriteProfile(kFastProfile);
    QProcess tool;
    ASSERT_TRUE(StartLongEncode(tool, profile)) << tool.readAllStandardError().toStdString();
    const std::vector<QString> children = ChildrenOf(tool.processId());
    ASSERT_FALSE(children.empty());
    ASSERT_EQ(::kill(static_cast<pid_t>(tool.processId()), SIGKILL), 0);
    ASSERT_TRUE(tool.waitForFinished(30000));
    for (const QString& child : children) {
        EXPECT_TRUE(
            QTest::qWaitFor([&child] { return !QFileInfo::exists("/proc/" + child); }, 10000))
            << "FFmpeg " << child.toStdString() << " outlived the killed tool";
    }
    EXPECT_FALSE(FilesUnder(TempFolder()).isEmpty()); // nothing could remove it
    const ProcessResult next = TestEncode({profile, "--seconds", "1", "--no-quality"});
    EXPECT_TRUE(Encoded(next)) << next.exitCode << ' ' << next.err;
    // TearDown: TMPDIR is empty again.
}

} // namespace
