/*
 * Drives each table row through four programs in turn: the profile tool writes the profile, its
 * handbrake command exports a preset, HandBrakeCLI encodes with it, and ffprobe reads the result.
 * Each step consumes the file or output of the one before, so a failed step ends the test at once,
 * while mismatches in the finished clip are gathered together. The source clip is made once and
 * shared by the whole suite; everything else lives in a directory of its own per test.
 */
#include "cli_process.h"
#include "ffprobe_checks.h"
#include "required_tools.h"

#include <QJsonArray>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

// Exports profiles as HandBrake presets, encodes a short generated clip with the real
// HandBrakeCLI through each preset, and checks with ffprobe that the result is what the
// profile describes.
namespace {

constexpr const char* kPresetName = "calvaro test";
// Must agree with the size in kSourceArgs, since rows that set no size expect the encode to keep
// the source's.
constexpr int kSourceWidth = 160;
constexpr int kSourceHeight = 120;
// Noise keeps the picture hard enough to code that the rate control reaches its bitrate.
constexpr const char* kSourceArgs = "-f lavfi -i testsrc=size=160x120:rate=25,noise=alls=40:allf=t "
                                    "-f lavfi -i sine=frequency=440:sample_rate=48000 -t 2 "
                                    "-c:v libx264 -preset ultrafast -qp 0 -c:a flac";
// Two seconds are short for rate control: the video lands within a quarter of its rate.
constexpr double kVideoBitrateTolerance = 0.25;
// Audio encoders hold their rate closely; a sine tone may leave AAC a little under it.
constexpr double kAudioBitrateTolerance = 0.15;

// Defaults describe the untouched source clip, so a row names only what its profile changes. Rows
// use designated initialisers, which must follow the order of these fields.
struct HandBrakeCase {
    const char* name;
    const char* profileJson; // fed to calvaro-profile write
    const char* videoProfile;
    const char* pixelFormat = "yuv420p";
    int width = kSourceWidth;
    int height = kSourceHeight;
    // Compared as text with ffprobe's fraction, so a profile rate of 29.97 has to be written
    // 30000/1001 here.
    const char* rFrameRate = "25/1";
    int keyInterval = 0;
    int videoKbps = 0;                // 0: not checked
    const char* audioCodec = nullptr; // nullptr: no audio stream expected
    int audioKbps = 0;
    // Matched in full, final newline included; the empty default demands an export without any
    // warning.
    const char* exportWarnings = ""; // handbrake's standard error
};

// The aac bitrate in the JSON is in bit/s but audioKbps is in kbit/s, so 96000 pairs with 96. The
// h264 bitrate is already in the unit of videoKbps.
const HandBrakeCase kCases[] = {
    {.name = "abr_main_fixed_size_and_rate",
     .profileJson = R"({"common": {"sizeDefault": false, "width": 128, "height": 96,
                                   "framerateDefault": false, "framerate": 30},
                        "aac": {"objectType": 2, "bitrate": 96000},
                        "h264": {"bitrate": 300, "maxKeyInt": 15, "bPreset": true,
                                 "preset": 3, "profile": 1, "tune": 0}})",
     .videoProfile = "Main",
     .width = 128,
     .height = 96,
     .rFrameRate = "30/1",
     .keyInterval = 15,
     .videoKbps = 300,
     .audioCodec = "aac",
     .audioKbps = 96},
    {.name = "cbr_high_ntsc",
     .profileJson = R"({"common": {"framerateDefault": false, "framerate": 29.97},
                        "aac": {"objectType": 2, "bitrate": 128000},
                        "h264": {"rcMode": 4, "bitrate": 250, "maxKeyInt": 10,
                                 "bPreset": true, "preset": 2, "profile": 2}})",
     .videoProfile = "High",
     .rFrameRate = "30000/1001",
     .keyInterval = 10,
     .videoKbps = 250,
     .audioCodec = "aac",
     .audioKbps = 128},
    {.name = "cqp_baseline_mp3",
     .profileJson = R"({"common": {"audioEncoder": "MP3", "framerateDefault": false,
                                   "framerate": 25},
                        "aac": {"objectType": 2, "bitrate": 128000},
                        "h264": {"rcMode": 0, "qpConstant": 30, "maxKeyInt": 20,
                                 "bPreset": true, "preset": 1, "profile": 0}})",
     .videoProfile = "Constrained Baseline",
     .keyInterval = 20,
     .audioCodec = "mp3",
     .audioKbps = 128,
     .exportWarnings = "warning: h264.rcMode 0 (constant quantizer) has no HandBrake mode: "
                       "constant quality held by qpmin=30:qpmax=30 is used, so I and B frames "
                       "get 30 too\n"},
    {.name = "high10_audio_off",
     .profileJson = R"({"common": {"enableAudio": false, "framerateDefault": false,
                                   "framerate": 25},
                        "h264": {"maxKeyInt": 25, "bPreset": true, "profile": 3}})",
     .videoProfile = "High 10",
     .pixelFormat = "yuv420p10le",
     .keyInterval = 25},
};

class HandBrakeEncodeTest : public ::testing::TestWithParam<HandBrakeCase> {
protected:
    // Leaves s_source empty when a tool is missing or ffmpeg fails, and SetUp then tells the two
    // apart.
    static void SetUpTestSuite() {
        if (!MissingTool({"HandBrakeCLI", "ffmpeg", "ffprobe"}).isEmpty()) {
            return;
        }
        s_dir = std::make_unique<QTemporaryDir>();
        const QString source = s_dir->filePath("source.mkv");
        // A shell is needed to split kSourceArgs, a single string, into separate arguments. The
        // quotes around %2 keep a path with spaces whole.
        const ProcessResult made =
            RunProcess(QStringLiteral("/bin/sh"),
                       {"-c", QStringLiteral("ffmpeg -nostdin -loglevel error -y %1 '%2'")
                                  .arg(QString::fromLatin1(kSourceArgs), source)});
        if (made.exitCode == 0) {
            s_source = source;
        }
    }

    // Removes the shared clip once the last test of the suite has run.
    static void TearDownTestSuite() { s_dir.reset(); }

    void SetUp() override {
        // Comes before the s_source check, because a missing tool also leaves that string empty
        // and would otherwise be reported as an ffmpeg failure.
        REQUIRE_TOOLS("HandBrakeCLI", "ffmpeg", "ffprobe");
        ASSERT_FALSE(s_source.isEmpty()) << "ffmpeg could not make the source clip";
        ASSERT_TRUE(m_dir.isValid());
    }

    static inline std::unique_ptr<QTemporaryDir> s_dir;
    static inline QString s_source;
    // GoogleTest builds a new fixture object for each test, so the fixed file names used below
    // can't collide between rows.
    QTemporaryDir m_dir;
};

TEST_P(HandBrakeEncodeTest, EncodesWhatTheProfileDescribes) {
    const HandBrakeCase& c = GetParam();
    const QString profile = m_dir.filePath("profile.epfx");
    const ProcessResult written = RunTool({"write", profile}, c.profileJson);
    ASSERT_EQ(written.exitCode, 0) << written.err;

    const ProcessResult exported = RunTool({"handbrake", profile, "--name", kPresetName});
    ASSERT_EQ(exported.exitCode, 0) << exported.err;
    // Warnings come with exit code 0, so standard error is compared separately from the exit
    // check.
    EXPECT_EQ(exported.err, c.exportWarnings);
    const QString presetFile = m_dir.filePath("preset.json");
    {
        // The inner scope closes the file, which flushes its buffer before HandBrakeCLI opens it.
        QFile file(presetFile);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray::fromStdString(exported.out));
    }

    const QString output = m_dir.filePath("out.mp4");
    // The preset is picked by name, so this must be the same kPresetName that was given to the
    // export.
    const ProcessResult encoded =
        RunProcess(QStringLiteral("HandBrakeCLI"), {"--preset-import-file", presetFile, "--preset",
                                                    kPresetName, "-i", s_source, "-o", output});
    ASSERT_EQ(encoded.exitCode, 0) << encoded.err;

    const std::vector<QJsonObject> streams = StreamsOf(Probe({"-show_streams"}, output));
    const QJsonObject* video = StreamOf(streams, "video");
    ASSERT_NE(video, nullptr);
    EXPECT_EQ((*video)["codec_name"].toString().toStdString(), "h264");
    EXPECT_EQ((*video)["profile"].toString().toStdString(), c.videoProfile);
    EXPECT_EQ((*video)["pix_fmt"].toString().toStdString(), c.pixelFormat);
    EXPECT_EQ((*video)["width"].toInt(), c.width);
    EXPECT_EQ((*video)["height"].toInt(), c.height);
    EXPECT_EQ((*video)["r_frame_rate"].toString().toStdString(), c.rFrameRate);
    CheckKeyframes(output, c.keyInterval);
    if (c.videoKbps > 0) {
        // Uses the frame rate ffprobe reported rather than the expected one.
        CheckVideoBitrate(output, ParseRate((*video)["r_frame_rate"].toString()), c.videoKbps,
                          kVideoBitrateTolerance);
    }

    const QJsonObject* audio = StreamOf(streams, "audio");
    // A row without a codec passes only if the stream is absent; returning here also keeps the
    // null pointer from being dereferenced below.
    if (c.audioCodec == nullptr) {
        EXPECT_EQ(audio, nullptr);
        return;
    }
    ASSERT_NE(audio, nullptr);
    EXPECT_EQ((*audio)["codec_name"].toString().toStdString(), c.audioCodec);
    const double kbps = (*audio)["bit_rate"].toString().toDouble() / 1000.0;
    EXPECT_NEAR(kbps, c.audioKbps, c.audioKbps * kAudioBitrateTolerance) << "audio kbit/s";
}

INSTANTIATE_TEST_SUITE_P(Profiles, HandBrakeEncodeTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<HandBrakeCase>& param) {
                             // Becomes part of the test's name, so each row's name must be unique
                             // and hold only letters, digits and underscores.
                             return std::string(param.param.name);
                         });

} // namespace
