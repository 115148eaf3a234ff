/*
 * Drives a table of profiles through the whole export path: JSON goes into calvaro-profile write,
 * the stored profile goes through its ffmpeg command, and the printed options run in a real FFmpeg
 * encode. ffprobe then reads the file back, and its container, streams, frame timing, keyframes
 * and bitrate are held against the same table row. Each step needs the file or text of the one
 * before, so a failed step ends the case at once, while the checks on the finished file mostly go
 * on to show every mismatch together. A last test looks only at the options printed for the
 * bundled example.
 */
#include "cli_process.h"
#include "ffprobe_checks.h"
#include "required_tools.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

// Encodes two seconds of a generated source with the options calvaro-profile prints and
// checks with ffprobe that the result is what the profile describes.
namespace {

// Noise keeps the tiny picture hard enough to code that ABR and CBR reach their rate
// within two seconds; a plain test pattern lets ABR undershoot by half.
constexpr const char* kVideoSource = "testsrc=size=160x120:rate=25,noise=alls=40:allf=t";
// Like the video source this has no length of its own; the -t in the test's command is what ends
// both.
constexpr const char* kAudioSource = "sine=frequency=440:sample_rate=48000";
// The size and rate repeat what kVideoSource says, because a profile that sets neither must give
// the source's own. Change them together with that string.
constexpr int kSourceWidth = 160;
constexpr int kSourceHeight = 120;
constexpr double kSourceFps = 25.0;
// At 25 fps this is 50 frames, twice the longest keyframe interval asked of a clip this long (25).
// CheckKeyframes demands a full interval only of clips longer than one, so a much shorter clip
// would weaken it.
constexpr double kSeconds = 2.0;
// Average video bitrate over the clip against the profile's, for ABR and CBR. Two
// seconds are short for rate control: ABR lands within about 15 %, CBR's one-second
// buffer lets it overshoot by about 15 %.
constexpr double kBitrateTolerance = 0.25;

// ffprobe's format names.
constexpr const char* kMp4 = "mov,mp4,m4a,3gp,3g2,mj2";
// These are whole name lists, compared as one string. ffprobe reports the same list for .mp4 and
// .m4a, so the check tells container families apart, not file extensions.
constexpr const char* kMatroska = "matroska,webm";
// Without a profile the export still asks 8-bit 4:2:0, so the RGB test source comes out
// as High, not as the full-chroma High 4:4:4 Predictive most players refuse.
constexpr const char* kNoProfileAsked = "High";

// One row: what goes in, and what ffprobe must find. The defaults describe a profile that leaves
// size and rate to the source, so a row names only what its profile changes. Designated
// initializers must follow the order of the members here.
struct EncodeCase {
    const char* name;
    const char* profileJson; // fed to calvaro-profile write
    const char* extension;
    const char* format;                 // ffprobe format_name
    const char* videoProfile = nullptr; // nullptr: no video stream expected
    const char* pixelFormat = nullptr;  // nullptr: not checked
    int width = kSourceWidth;
    int height = kSourceHeight;
    double fps = kSourceFps;
    // Matches the profile's maxKeyInt, counted in frames of the output, not of the source.
    int keyInterval = 0;              // 0: not checked
    int kbps = 0;                     // 0: not checked
    double seconds = kSeconds;        // of the source fed to FFmpeg
    int frames = 0;                   // 0: not checked; else also one frame step apart each
    const char* rFrameRate = nullptr; // ffprobe's r_frame_rate; nullptr: not checked
    const char* audioCodec = nullptr; // nullptr: no audio stream expected
    const char* audioProfile = nullptr;
    const char* warning = nullptr; // expected on calvaro-profile's stderr
};

// A 25 fps source at a fixed 30 fps: every container must repeat frames, not drop the
// rate back to the source's (FLV and MPEG-TS did, giving 75 frames).
constexpr const char* kCfr30Profile =
    R"({"common": {"framerateDefault": false, "framerate": 30}, "h264": {"maxKeyInt": 15}})";
// Three seconds at 30 fps are 90 frames, and at 29.97 they are 89.91, which comes out as 90 too.
constexpr double kCfrSeconds = 3.0;

// Only the container differs between these rows, so a failure in one of them points at how that
// container is written. The 90 frames hold six keyframe runs of 15.
constexpr EncodeCase Cfr30(const char* name, const char* extension, const char* format) {
    return {.name = name,
            .profileJson = kCfr30Profile,
            .extension = extension,
            .format = format,
            .videoProfile = kNoProfileAsked,
            .fps = 30.0,
            .keyInterval = 15,
            .seconds = kCfrSeconds,
            .frames = 90,
            .rFrameRate = "30/1",
            .audioCodec = "aac"};
}

// Rows leave a field out where the profile promises nothing to measure: cqp fixes the quantizer
// and not the rate, so it has no kbps, and audio_off has no audio fields, which makes the test
// demand that the stream is absent. Each name becomes part of a test name, so it must be unique
// and hold only letters, digits and underscores.
const EncodeCase kCases[] = {
    Cfr30("cfr_mp4", "mp4", kMp4),
    Cfr30("cfr_mkv", "mkv", kMatroska),
    Cfr30("cfr_flv", "flv", "flv"),
    Cfr30("cfr_mpegts", "ts", "mpegts"),
    {.name = "cfr_ntsc_mkv",
     .profileJson = R"({"common": {"framerateDefault": false, "framerate": 29.97}})",
     .extension = "mkv",
     .format = kMatroska,
     .videoProfile = kNoProfileAsked,
     .fps = 29.97,
     .seconds = kCfrSeconds,
     .frames = 90,
     .rFrameRate = "30000/1001",
     .audioCodec = "aac"},
    {.name = "abr",
     .profileJson = R"({"h264": {"bitrate": 300, "maxKeyInt": 10}})",
     .extension = "mp4",
     .format = kMp4,
     .videoProfile = kNoProfileAsked,
     .keyInterval = 10,
     .kbps = 300,
     .audioCodec = "aac",
     .audioProfile = "Main"},
    {.name = "cbr_mpegts",
     .profileJson = R"({"h264": {"rcMode": 4, "bitrate": 300, "maxKeyInt": 25},
                        "aac": {"objectType": 2}})",
     .extension = "ts",
     .format = "mpegts",
     .videoProfile = kNoProfileAsked,
     .keyInterval = 25,
     .kbps = 300,
     .audioCodec = "aac",
     .audioProfile = "LC"},
    {.name = "cbr_mp4",
     .profileJson = R"({"h264": {"rcMode": 4, "bitrate": 200, "maxKeyInt": 12}})",
     .extension = "mp4",
     .format = kMp4,
     .videoProfile = kNoProfileAsked,
     .keyInterval = 12,
     .kbps = 200,
     .audioCodec = "aac",
     .audioProfile = "Main"},
    {.name = "cqp",
     .profileJson = R"({"h264": {"rcMode": 0, "qpConstant": 30, "maxKeyInt": 5}})",
     .extension = "mkv",
     .format = kMatroska,
     .videoProfile = kNoProfileAsked,
     .keyInterval = 5,
     .audioCodec = "aac",
     .audioProfile = "Main"},
    {.name = "baseline",
     .profileJson = R"({"h264": {"bPreset": true, "preset": 0, "profile": 0, "tune": 7,
                                 "maxKeyInt": 20}})",
     .extension = "mp4",
     .format = kMp4,
     .videoProfile = "Constrained Baseline",
     .pixelFormat = "yuv420p",
     .keyInterval = 20,
     .audioCodec = "aac",
     .audioProfile = "Main"},
    {.name = "main",
     .profileJson = R"({"h264": {"bPreset": true, "preset": 2, "profile": 1, "tune": 0}})",
     .extension = "mp4",
     .format = kMp4,
     .videoProfile = "Main",
     .pixelFormat = "yuv420p",
     .audioCodec = "aac",
     .audioProfile = "Main"},
    {.name = "high_fixed_size_and_rate",
     .profileJson = R"({"common": {"sizeDefault": false, "width": 128, "height": 96,
                                   "framerateDefault": false, "framerate": 15},
                        "h264": {"bPreset": true, "preset": 5, "profile": 2, "tune": 8,
                                 "maxKeyInt": 7}})",
     .extension = "mp4",
     .format = kMp4,
     .videoProfile = "High",
     .pixelFormat = "yuv420p",
     .width = 128,
     .height = 96,
     .fps = 15.0,
     .keyInterval = 7,
     .audioCodec = "aac",
     .audioProfile = "Main"},
    {.name = "high10_fractional_rate",
     .profileJson = R"({"common": {"framerateDefault": false, "framerate": 29.97},
                        "h264": {"bPreset": true, "preset": 0, "profile": 3}})",
     .extension = "mkv",
     .format = kMatroska,
     .videoProfile = "High 10",
     .pixelFormat = "yuv420p10le",
     .fps = 29.97,
     .audioCodec = "aac",
     .audioProfile = "Main"},
    {.name = "aac_ltp",
     .profileJson = R"({"aac": {"objectType": 4, "bitrate": 64000}})",
     .extension = "mp4",
     .format = kMp4,
     .videoProfile = kNoProfileAsked,
     .audioCodec = "aac",
     .audioProfile = "LTP"},
    {.name = "aac_mpeg2_lc",
     .profileJson = R"({"aac": {"mpegVersion": 1, "objectType": 2}})",
     .extension = "mp4",
     .format = kMp4,
     .videoProfile = kNoProfileAsked,
     .audioCodec = "aac",
     .audioProfile = "LC",
     .warning = "warning: MPEG-2 AAC LOW(Low Complexity): FFmpeg keeps to its tools"},
    {.name = "aac_ssr_falls_back_with_a_warning",
     .profileJson = R"({"aac": {"objectType": 3}})",
     .extension = "mp4",
     .format = kMp4,
     .videoProfile = kNoProfileAsked,
     .audioCodec = "aac",
     .audioProfile = "LC",
     .warning = "warning: MPEG-4 AAC SSR(scaleable sampling rate) has no profile"},
    {.name = "adts_audio_only",
     .profileJson = R"({"common": {"enableVideo": false},
                        "aac": {"objectType": 2, "outputType": 1, "bitrate": 96000}})",
     .extension = "aac",
     .format = "aac",
     .audioCodec = "aac",
     .audioProfile = "LC"},
    {.name = "raw_audio_only",
     .profileJson = R"({"common": {"enableVideo": false}, "aac": {"objectType": 2}})",
     .extension = "m4a",
     .format = kMp4,
     .audioCodec = "aac",
     .audioProfile = "LC"},
    {.name = "mp3",
     .profileJson = R"({"common": {"audioEncoder": "MP3"}, "aac": {"bitrate": 128000}})",
     .extension = "mkv",
     .format = kMatroska,
     .videoProfile = kNoProfileAsked,
     .audioCodec = "mp3"},
    {.name = "audio_off",
     .profileJson = R"({"common": {"enableAudio": false}})",
     .extension = "mp4",
     .format = kMp4,
     .videoProfile = kNoProfileAsked},
};

// GoogleTest builds a new fixture for each row, so every case has its own directory and the fixed
// file names in the test cannot collide, even when cases run in parallel.
class FfmpegEncodeTest : public ::testing::TestWithParam<EncodeCase> {
protected:
    void SetUp() override {
        REQUIRE_TOOLS("ffmpeg", "ffprobe");
        // A fatal failure in SetUp keeps the test body from running, so the body can rely on a
        // usable directory.
        ASSERT_TRUE(m_dir.isValid());
    }

    // Removes itself and the files in it when the fixture is destroyed.
    QTemporaryDir m_dir;
};

TEST_P(FfmpegEncodeTest, EncodesWhatTheProfileDescribes) {
    const EncodeCase& c = GetParam();
    const QString profile = m_dir.filePath("profile.epfx");
    // The JSON goes in through stdin and the tool writes the profile file, so the row also passes
    // through the tool's own writing and reading of the format.
    const ProcessResult written = RunTool({"write", profile}, c.profileJson);
    ASSERT_EQ(written.exitCode, 0) << written.err;

    const ProcessResult options = RunTool({"ffmpeg", profile});
    ASSERT_EQ(options.exitCode, 0) << options.err;
    // A row without a warning demands an empty stderr, so a warning newly added to the tool fails
    // every row it touches until that row names it.
    if (c.warning == nullptr) {
        EXPECT_EQ(options.err, "");
    } else {
        // Found anywhere in the text, so a row may give just the telling start of a message.
        EXPECT_NE(options.err.find(c.warning), std::string::npos) << options.err;
    }

    // FFmpeg picks the container from this extension unless its options name one.
    const QString output = m_dir.filePath(QStringLiteral("out.") + c.extension);
    // The printed line goes through a real shell, as a script would use it.
    const std::string command =
        std::string("ffmpeg -nostdin -hide_banner -loglevel error -y ") + "-f lavfi -i '" +
        kVideoSource + "' -f lavfi -i '" + kAudioSource + "' -t " + std::to_string(c.seconds) +
        " " + options.out.substr(0, options.out.find('\n')) + " '" + output.toStdString() + "'";
    const ProcessResult encoded =
        RunProcess(QStringLiteral("/bin/sh"), {"-c", QString::fromStdString(command)});
    ASSERT_EQ(encoded.exitCode, 0) << command << "\n" << encoded.err;

    const QJsonObject probe = Probe({"-show_streams", "-show_format"}, output);
    EXPECT_EQ(probe["format"].toObject()["format_name"].toString().toStdString(), c.format);
    // The video and audio pointers below point into this vector, so it must stay alive and
    // unchanged until the last check.
    const std::vector<QJsonObject> streams = StreamsOf(probe);

    const QJsonObject* video = StreamOf(streams, "video");
    // A null profile is a demand, not a gap: an audio-only export must have no video stream at
    // all.
    if (c.videoProfile == nullptr) {
        EXPECT_EQ(video, nullptr);
    } else {
        // Fatal, since every check below dereferences the pointer.
        ASSERT_NE(video, nullptr);
        EXPECT_EQ((*video)["codec_name"].toString().toStdString(), "h264");
        EXPECT_EQ((*video)["profile"].toString().toStdString(), c.videoProfile);
        if (c.pixelFormat != nullptr) {
            EXPECT_EQ((*video)["pix_fmt"].toString().toStdString(), c.pixelFormat);
        }
        EXPECT_EQ((*video)["width"].toInt(), c.width);
        EXPECT_EQ((*video)["height"].toInt(), c.height);
        // The tolerance is tight enough to tell 29.97 from 30, which are 0.03 apart, yet lets
        // 30000/1001 (29.97003) pass for 29.97.
        EXPECT_NEAR(ParseRate((*video)["avg_frame_rate"].toString()), c.fps, 0.01);
        // An average can hide uneven steps, so rows that set these fields also compare the rate as
        // exact text and the time between frames.
        if (c.rFrameRate != nullptr) {
            EXPECT_EQ((*video)["r_frame_rate"].toString().toStdString(), c.rFrameRate);
        }
        if (c.frames > 0) {
            CheckConstantRate(output, c.fps, c.frames);
        }
        if (c.keyInterval > 0) {
            CheckKeyframes(output, c.keyInterval);
        }
        // With the 0.25 tolerance a row asking 300 kbit/s accepts 225 to 375, and one asking 200
        // accepts 150 to 250.
        if (c.kbps > 0) {
            CheckVideoBitrate(output, c.fps, c.kbps, kBitrateTolerance);
        }
    }

    const QJsonObject* audio = StreamOf(streams, "audio");
    if (c.audioCodec == nullptr) {
        EXPECT_EQ(audio, nullptr);
    } else {
        ASSERT_NE(audio, nullptr);
        EXPECT_EQ((*audio)["codec_name"].toString().toStdString(), c.audioCodec);
        // Stays null for MP3, and for the constant-rate rows, which are about video timing.
        if (c.audioProfile != nullptr) {
            EXPECT_EQ((*audio)["profile"].toString().toStdString(), c.audioProfile);
        }
    }
}

// Runs only calvaro-profile and encodes nothing, so it stands outside the fixture and does not ask
// for FFmpeg or ffprobe.
TEST(FfmpegExampleTest, BundledExampleGivesNoWarning) {
    const ProcessResult options = RunTool({"ffmpeg", CALVARO_EXAMPLE_PROFILE});
    EXPECT_EQ(options.exitCode, 0);
    EXPECT_EQ(options.err, "");
    // The rate must be printed as the exact fraction and not as 29.97, and with cfr, which makes
    // FFmpeg repeat or drop frames to hold it.
    EXPECT_NE(options.out.find("-r 30000/1001 -fps_mode cfr"), std::string::npos) << options.out;
}

// Names each case after its row, as in
// Profiles/FfmpegEncodeTest.EncodesWhatTheProfileDescribes/cfr_mp4, so a single row can be picked
// with a test filter.
INSTANTIATE_TEST_SUITE_P(Profiles, FfmpegEncodeTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<EncodeCase>& param) {
                             return std::string(param.param.name);
                         });

} // namespace
