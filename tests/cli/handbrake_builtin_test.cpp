#include "cli_process.h"
#include "ffprobe_checks.h"
#include "required_tools.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <iostream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

// Takes every built-in preset of the installed HandBrakeCLI, as HandBrakeCLI itself
// exports it, through from-handbrake and handbrake, and holds the round trip to its
// word: a setting that comes back different is named by a warning. Real encodes then
// show on the output what a few of those settings do.
namespace {

using Json = nlohmann::json;

struct BuiltIn {
    std::string path; // "/General/Very Fast 1080p30", as -Z takes it
    std::string name;
};

// HandBrakeCLI --preset-list: folders flush left ending in "/", presets indented four
// spaces, descriptions eight.
std::vector<BuiltIn> ListBuiltIns() {
    const ProcessResult listed = RunProcess(QStringLiteral("HandBrakeCLI"), {"--preset-list"});
    std::vector<BuiltIn> presets;
    std::istringstream lines(listed.out + listed.err);
    std::string folder;
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line.back() == '/' && line.front() != ' ') {
            folder = "/" + line.substr(0, line.size() - 1);
        } else if (line.starts_with("    ") && line.size() > 4 && line[4] != ' ') {
            presets.push_back({folder + "/" + line.substr(4), line.substr(4)});
        }
    }
    return presets;
}

bool WriteFile(const QString& path, const std::string& text) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) &&
           file.write(QByteArray::fromStdString(text)) == static_cast<qint64>(text.size());
}

QStringList ExportArguments(const BuiltIn& preset) {
    return {"-Z", QString::fromStdString(preset.path), "--preset-export",
            QString::fromStdString(preset.name)};
}

std::string ExportBuiltIn(const BuiltIn& preset) {
    return RunProcess(QStringLiteral("HandBrakeCLI"), ExportArguments(preset)).out;
}

// The exports of all presets, a few HandBrakeCLI runs at a time: a run spends half its
// time waiting on its own start and close, which the others' work fills.
std::vector<std::string> ExportBuiltIns(const std::vector<BuiltIn>& presets) {
    constexpr std::size_t kAtOnce = 4;
    std::vector<std::string> exported(presets.size());
    for (std::size_t first = 0; first < presets.size(); first += kAtOnce) {
        const std::size_t end = std::min(presets.size(), first + kAtOnce);
        std::vector<std::unique_ptr<QProcess>> runs;
        for (std::size_t i = first; i < end; ++i) {
            runs.push_back(std::make_unique<QProcess>());
            runs.back()->start(QStringLiteral("HandBrakeCLI"), ExportArguments(presets[i]));
        }
        for (std::size_t i = first; i < end; ++i) {
            QProcess& run = *runs[i - first];
            if (!run.waitForFinished(
                    static_cast<int>(std::chrono::milliseconds(kProcessTimeout).count()))) {
                run.kill();
                run.waitForFinished(-1);
                continue; // said as an export that gave nothing
            }
            exported[i] = run.readAllStandardOutput().toStdString();
        }
    }
    return exported;
}

// Keys that name, file or show a preset, or choose how the input is decoded.
const std::set<std::string> kNotSettings = {
    "Default",    "PresetDisabled", "Type",           "Folder",
    "FolderOpen", "ChildrenArray",  "VideoQSVDecode", "VideoHWDecode",
};

// A key that does nothing while another key of the original holds a value: a filter's
// strength while the filter is off, a bitrate in quality mode. Otherwise a change of it
// is said by a warning naming that other key (a filter dropped names the filter).
struct Subordinate {
    std::string key;
    std::string governor;
    Json idle; // the governor's value at which key does nothing
};

const std::vector<Subordinate> kSubordinates = {
    {"VideoAvgBitrate", "VideoQualityType", 2},
    {"VideoQualitySlider", "VideoQualityType", 1},
    {"VideoTwoPass", "VideoQualityType", 2},
    {"VideoTurboTwoPass", "VideoTwoPass", false},
    {"VideoTurboTwoPass", "VideoQualityType", 2},
    {"x264UseAdvancedOptions", "x264Option", ""},
    {"PictureAutoCrop", "PictureCropMode", 2},
    {"PictureTopCrop", "PictureCropMode", 2},
    {"PictureBottomCrop", "PictureCropMode", 2},
    {"PictureLeftCrop", "PictureCropMode", 2},
    {"PictureRightCrop", "PictureCropMode", 2},
    {"PicturePARWidth", "PicturePAR", "auto"},
    {"PicturePARHeight", "PicturePAR", "auto"},
    {"PictureDenoisePreset", "PictureDenoiseFilter", "off"},
    {"PictureDenoiseTune", "PictureDenoiseFilter", "off"},
    {"PictureDenoiseCustom", "PictureDenoiseFilter", "off"},
    {"PictureDeblockTune", "PictureDeblockPreset", "off"},
    {"PictureDeblockCustom", "PictureDeblockPreset", "off"},
    {"PictureSharpenPreset", "PictureSharpenFilter", "off"},
    {"PictureSharpenTune", "PictureSharpenFilter", "off"},
    {"PictureSharpenCustom", "PictureSharpenFilter", "off"},
    {"PictureChromaSmoothTune", "PictureChromaSmoothPreset", "off"},
    {"PictureChromaSmoothCustom", "PictureChromaSmoothPreset", "off"},
    {"PictureColorspaceCustom", "PictureColorspacePreset", "off"},
    {"PictureCombDetectCustom", "PictureCombDetectPreset", "off"},
    {"PictureDeinterlacePreset", "PictureDeinterlaceFilter", "off"},
    {"PictureDeinterlaceCustom", "PictureDeinterlaceFilter", "off"},
    {"PictureDetelecineCustom", "PictureDetelecine", "off"},
    {"PicturePadTop", "PicturePadMode", "none"},
    {"PicturePadBottom", "PicturePadMode", "none"},
    {"PicturePadLeft", "PicturePadMode", "none"},
    {"PicturePadRight", "PicturePadMode", "none"},
    {"PicturePadColor", "PicturePadMode", "none"},
    {"SubtitleBurnBDSub", "SubtitleBurnBehavior", "none"},
    {"SubtitleBurnDVDSub", "SubtitleBurnBehavior", "none"},
    {"SubtitleLanguageList", "SubtitleTrackSelectionBehavior", "none"},
};

// The keys that together say how large the picture is; a warning naming the size names
// how it is reached too.
const std::set<std::string> kSizeKeys = {
    "PictureWidth",     "PictureHeight",         "PictureForceWidth",     "PictureForceHeight",
    "PictureKeepRatio", "PictureUseMaximumSize", "PictureAllowUpscaling",
};

// Audio settings for copying or for second tracks; a single encoded track never uses them.
const std::set<std::string> kPassthroughKeys = {"AudioCopyMask", "AudioEncoderFallback",
                                                "AudioSecondaryEncoderMode"};

bool Named(const std::vector<std::string>& warnings, const std::string& key) {
    return std::any_of(warnings.begin(), warnings.end(), [&](const std::string& warning) {
        const std::size_t at = warning.find(key);
        return at != std::string::npos && (at == 0 || !std::isalnum(warning[at - 1])) &&
               (at + key.size() == warning.size() || warning[at + key.size()] == ' ' ||
                warning[at + key.size()] == ':' || warning[at + key.size()] == '=' ||
                warning[at + key.size()] == ',');
    });
}

std::map<std::string, std::string> X264Options(const Json& preset) {
    std::map<std::string, std::string> options;
    std::istringstream text(preset.value("VideoOptionExtra", std::string()));
    for (std::string option; std::getline(text, option, ':');) {
        const std::size_t equals = option.find('=');
        if (!option.empty()) {
            options[option.substr(0, equals)] =
                equals == std::string::npos ? "" : option.substr(equals + 1);
        }
    }
    // Without keyint HandBrake keeps ten seconds of frames at the preset's rate.
    const std::string rate = preset.value("VideoFramerate", std::string("auto"));
    if (!options.contains("keyint") && rate != "auto") {
        options["keyint"] = std::to_string(10 * std::lround(std::stod(rate)));
    }
    return options;
}

// Each setting that differs between the original and the round trip without a warning
// naming it, as "key: before -> after".
std::vector<std::string> SilentChanges(const Json& original, const Json& back,
                                       const std::vector<std::string>& warnings) {
    std::vector<std::string> silent;
    const auto note = [&](const std::string& key, const Json& before, const Json& after) {
        silent.push_back(key + ": " + before.dump() + " -> " + after.dump());
    };
    const Json& tracks = original.at("AudioList");
    const bool passthrough =
        tracks.size() > 1 || std::any_of(tracks.begin(), tracks.end(), [](const Json& track) {
            return track.value("AudioEncoder", std::string()).starts_with("copy");
        });
    for (const auto& [key, before] : original.items()) {
        const Json after = back.value(key, Json());
        if (before == after || kNotSettings.contains(key) || key == "AudioList" ||
            key == "VideoOptionExtra") {
            continue;
        }
        const bool idleOrSaid =
            std::any_of(kSubordinates.begin(), kSubordinates.end(), [&](const Subordinate& s) {
                return s.key == key && (original.value(s.governor, Json()) == s.idle ||
                                        Named(warnings, s.governor));
            });
        if (idleOrSaid) {
            continue;
        }
        if (kSizeKeys.contains(key) &&
            (Named(warnings, "PictureWidth") || Named(warnings, "PictureForceWidth"))) {
            continue;
        }
        if (kPassthroughKeys.contains(key) &&
            (!passthrough || Named(warnings, "AudioList") || Named(warnings, "AudioEncoder"))) {
            continue;
        }
        if (!Named(warnings, key)) {
            note(key, before, after);
        }
    }
    const Json& backTracks = back.at("AudioList");
    if (tracks.size() != backTracks.size() && tracks.size() > 1 && !Named(warnings, "AudioList")) {
        note("AudioList", Json(tracks.size()), Json(backTracks.size()));
    }
    if (!tracks.empty() && !backTracks.empty()) {
        for (const auto& [key, before] : tracks.front().items()) {
            const Json after = backTracks.front().value(key, Json());
            const bool idleQuality = key == "AudioTrackQuality" &&
                                     !tracks.front().value("AudioTrackQualityEnable", false);
            if (before != after && !idleQuality && !Named(warnings, key)) {
                note("AudioList/0/" + key, before, after);
            }
        }
    }
    const auto before = X264Options(original);
    const auto after = X264Options(back);
    std::set<std::string> keys;
    for (const auto& [key, value] : before) {
        keys.insert(key);
    }
    for (const auto& [key, value] : after) {
        keys.insert(key);
    }
    for (const std::string& key : keys) {
        const auto was = before.find(key);
        const auto is = after.find(key);
        const bool same = was != before.end() && is != after.end() && was->second == is->second;
        if (!same && !Named(warnings, key)) {
            note("VideoOptionExtra " + key, Json(was == before.end() ? "" : was->second),
                 Json(is == after.end() ? "" : is->second));
        }
    }
    return silent;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

struct RoundTrip {
    Json original;
    Json back;
    std::vector<std::string> warnings; // from-handbrake's and handbrake's
    std::string failure;               // empty when both steps worked
};

RoundTrip ThroughAProfile(const std::string& exported, const QTemporaryDir& dir) {
    RoundTrip trip;
    const QString presetFile = dir.filePath("builtin.json");
    const QString profile = dir.filePath("profile.epfx");
    if (exported.empty() || !WriteFile(presetFile, exported)) {
        trip.failure = "HandBrakeCLI exported nothing";
        return trip;
    }
    const ProcessResult imported = RunTool({"from-handbrake", presetFile, profile});
    const ProcessResult written = RunTool({"handbrake", profile});
    if (imported.exitCode != 0 || written.exitCode != 0) {
        trip.failure = imported.err + written.err;
        return trip;
    }
    trip.warnings = Lines(imported.err + written.err);
    trip.original = Json::parse(exported).at("PresetList").at(0);
    trip.back = Json::parse(written.out).at("PresetList").at(0);
    return trip;
}

TEST(HandBrakeBuiltInTest, EveryBuiltInPresetRoundTripsWithoutASilentChange) {
    REQUIRE_TOOLS("HandBrakeCLI");
    const std::vector<BuiltIn> presets = ListBuiltIns();
    ASSERT_GT(presets.size(), 20U) << "HandBrakeCLI --preset-list gave too few presets";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    std::size_t clean = 0;
    const std::vector<std::string> exported = ExportBuiltIns(presets);
    for (std::size_t i = 0; i < presets.size(); ++i) {
        const BuiltIn& preset = presets[i];
        const RoundTrip trip = ThroughAProfile(exported[i], dir);
        ASSERT_EQ(trip.failure, "") << preset.path;
        const std::vector<std::string> silent =
            SilentChanges(trip.original, trip.back, trip.warnings);
        std::string said;
        for (const std::string& change : silent) {
            said += "\n  " + change;
        }
        EXPECT_TRUE(silent.empty()) << preset.path << " changes without a warning:" << said;
        clean += silent.empty() ? 1U : 0U;
    }
    RecordProperty("clean", static_cast<int>(clean));
    std::cout << clean << " of " << presets.size()
              << " built-in presets round-trip with no silent change\n";
}

// The checker itself: a change nobody warns of is caught, one that is warned of is not.
TEST(HandBrakeBuiltInTest, TheCheckerCatchesAnUnwarnedChange) {
    const Json original = Json::parse(R"({"AlignAVStart": true, "VideoQualityType": 2,
        "VideoAvgBitrate": 6000, "VideoFramerate": "30", "VideoOptionExtra": "ref=3",
        "PictureDenoiseFilter": "off", "PictureDenoisePreset": "light",
        "AudioList": [{"AudioMixdown": "stereo"}]})");
    const Json back = Json::parse(R"({"AlignAVStart": false, "VideoQualityType": 2,
        "VideoAvgBitrate": 1000, "VideoFramerate": "30", "VideoOptionExtra": "keyint=300",
        "PictureDenoiseFilter": "off", "PictureDenoisePreset": "medium",
        "AudioList": [{"AudioMixdown": "none"}]})");
    const std::vector<std::string> unwarned = {"AlignAVStart: true -> false",
                                               "AudioList/0/AudioMixdown: \"stereo\" -> \"none\"",
                                               "VideoOptionExtra ref: \"3\" -> \"\""};
    EXPECT_EQ(SilentChanges(original, back, {}), unwarned);
    EXPECT_EQ(SilentChanges(original, back,
                            {"AlignAVStart true: dropped", "AudioMixdown \"stereo\": x",
                             "VideoOptionExtra ref=3: x264 option dropped"}),
              std::vector<std::string>{});
    // A key's name inside a longer one names nothing.
    EXPECT_EQ(SilentChanges(original, back, {"AlignAVStartX true"}).size(), 3U);
}

// Encodes a built-in preset and its round trip on the same clip, and what the warnings
// say shows in the output.
class HandBrakeRoundTripEncodeTest : public ::testing::Test {
protected:
    void SetUp() override {
        REQUIRE_TOOLS("HandBrakeCLI", "ffmpeg", "ffprobe");
        ASSERT_TRUE(m_dir.isValid());
    }

    // A one-second clip; ffmpegArgs shape it.
    QString MakeClip(const QString& name, const QString& ffmpegArgs) {
        const QString path = m_dir.filePath(name);
        const ProcessResult made = RunProcess(
            QStringLiteral("/bin/sh"),
            {"-c",
             QStringLiteral("ffmpeg -nostdin -loglevel error -y %1 '%2'").arg(ffmpegArgs, path)});
        EXPECT_EQ(made.exitCode, 0) << made.err;
        return path;
    }

    // The built-in preset's path, found by name in HandBrakeCLI's own list, listed once.
    static BuiltIn Find(const std::string& name) {
        static const std::vector<BuiltIn> presets = ListBuiltIns();
        for (const BuiltIn& preset : presets) {
            if (preset.name == name) {
                return preset;
            }
        }
        ADD_FAILURE() << "HandBrakeCLI has no built-in preset " << name;
        return {};
    }

    // Imports the built-in preset; returns the profile's path and keeps the warnings.
    QString Import(const BuiltIn& preset) {
        const QString presetFile = m_dir.filePath("builtin.json");
        const QString profile = m_dir.filePath("imported.epfx");
        EXPECT_TRUE(WriteFile(presetFile, ExportBuiltIn(preset)));
        const ProcessResult imported = RunTool({"from-handbrake", presetFile, profile});
        EXPECT_EQ(imported.exitCode, 0) << imported.err;
        m_warnings = Lines(imported.err);
        return profile;
    }

    QString EncodeBuiltIn(const BuiltIn& preset, const QString& input, const QString& name) {
        const QString output = m_dir.filePath(name);
        const ProcessResult encoded =
            RunProcess(QStringLiteral("HandBrakeCLI"),
                       {"-Z", QString::fromStdString(preset.path), "-i", input, "-o", output});
        EXPECT_EQ(encoded.exitCode, 0) << encoded.err;
        return output;
    }

    QString EncodeHandBrake(const QString& profile, const QString& input, const QString& name) {
        const ProcessResult exported = RunTool({"handbrake", profile, "--name", "round trip"});
        EXPECT_EQ(exported.exitCode, 0) << exported.err;
        const QString presetFile = m_dir.filePath("round-trip.json");
        EXPECT_TRUE(WriteFile(presetFile, exported.out));
        const QString output = m_dir.filePath(name);
        const ProcessResult encoded = RunProcess(QStringLiteral("HandBrakeCLI"),
                                                 {"--preset-import-file", presetFile, "--preset",
                                                  "round trip", "-i", input, "-o", output});
        EXPECT_EQ(encoded.exitCode, 0) << encoded.err;
        return output;
    }

    QString EncodeFfmpeg(const QString& profile, const QString& input, const QString& name) {
        const ProcessResult args = RunTool({"ffmpeg", profile});
        EXPECT_EQ(args.exitCode, 0) << args.err;
        const QString output = m_dir.filePath(name);
        const ProcessResult encoded =
            RunProcess(QStringLiteral("/bin/sh"),
                       {"-c", QStringLiteral("ffmpeg -nostdin -loglevel error -y -i '%1' %2 '%3'")
                                  .arg(input, QString::fromStdString(args.out).trimmed(), output)});
        EXPECT_EQ(encoded.exitCode, 0) << encoded.err;
        return output;
    }

    bool Warned(const std::string& key) const { return Named(m_warnings, key); }

    QTemporaryDir m_dir;
    std::vector<std::string> m_warnings;
};

// The top-level MP4 boxes in file order.
std::vector<std::string> TopLevelBoxes(const QString& path) {
    QFile file(path);
    std::vector<std::string> boxes;
    if (!file.open(QIODevice::ReadOnly)) {
        return boxes;
    }
    const QByteArray bytes = file.readAll();
    qsizetype at = 0;
    while (at + 8 <= bytes.size()) {
        const auto byte = [&](qsizetype i) { return static_cast<std::uint8_t>(bytes[at + i]); };
        std::uint64_t size = (std::uint64_t{byte(0)} << 24U) | (std::uint64_t{byte(1)} << 16U) |
                             (std::uint64_t{byte(2)} << 8U) | byte(3);
        boxes.push_back(bytes.mid(at + 4, 4).toStdString());
        if (size == 1 && at + 16 <= bytes.size()) {
            size = 0;
            for (qsizetype i = 8; i < 16; ++i) {
                size = (size << 8U) | byte(i);
            }
        }
        if (size < 8) {
            break;
        }
        at += static_cast<qsizetype>(size);
    }
    return boxes;
}

std::ptrdiff_t PositionOf(const std::vector<std::string>& boxes, const std::string& box) {
    return std::find(boxes.begin(), boxes.end(), box) - boxes.begin();
}

double AudioStart(const QString& file) {
    const QJsonObject* audio = nullptr;
    const std::vector<QJsonObject> streams = StreamsOf(Probe({"-show_streams"}, file));
    audio = StreamOf(streams, "audio");
    return audio == nullptr ? -1.0 : (*audio)["start_time"].toString().toDouble();
}

// An output's picture, from one ffprobe run: "176x120" and "32:27"; empty without video.
struct Picture {
    std::string size;
    std::string sampleAspect;
};

Picture PictureOf(const QString& file) {
    const std::vector<QJsonObject> streams = StreamsOf(Probe({"-show_streams"}, file));
    const QJsonObject* video = StreamOf(streams, "video");
    if (video == nullptr) {
        return {};
    }
    return {QStringLiteral("%1x%2")
                .arg((*video)["width"].toInt())
                .arg((*video)["height"].toInt())
                .toStdString(),
            (*video)["sample_aspect_ratio"].toString().toStdString()};
}

// Audio half a second late: HandBrake's preset aligns it to the video and says so on
// import, since a profile keeps the input's timing; its web preset puts the index first,
// and so does the round trip.
TEST_F(HandBrakeRoundTripEncodeTest, AudioStartAndIndexFirst) {
    const QString clip = MakeClip(
        "late-audio.mkv",
        "-f lavfi -i testsrc=size=160x120:rate=30 -itsoffset 0.5 -f lavfi "
        "-i sine=frequency=440:sample_rate=48000 -t 1.5 -c:v libx264 -preset ultrafast -c:a flac");
    const BuiltIn email = Find("Email 25 MB 10 Minutes 288p30");
    const QString profile = Import(email);
    EXPECT_TRUE(Warned("AlignAVStart"));
    EXPECT_FALSE(Warned("Mp4HttpOptimize"));

    // HandBrake does not always align on a loaded machine (seen once in a sanitizer run
    // with tests in parallel): its own doing, so the built-in encode gets three tries.
    QString builtIn;
    for (int attempt = 0; attempt < 3; ++attempt) {
        builtIn = EncodeBuiltIn(email, clip, QStringLiteral("builtin%1.mp4").arg(attempt));
        if (AudioStart(builtIn) < 0.05) {
            break;
        }
    }
    const QString roundTrip = EncodeHandBrake(profile, clip, "round-trip.mp4");
    EXPECT_LT(AudioStart(builtIn), 0.05) << "the built-in preset aligns the audio";
    EXPECT_GT(AudioStart(roundTrip), 0.4) << "the profile keeps the input's timing";
    for (const QString& output : {builtIn, roundTrip}) {
        const std::vector<std::string> boxes = TopLevelBoxes(output);
        EXPECT_LT(PositionOf(boxes, "moov"), PositionOf(boxes, "mdat"))
            << output.toStdString() << ": the index before the media";
        EXPECT_LT(PositionOf(boxes, "mdat"), static_cast<std::ptrdiff_t>(boxes.size()));
    }
}

// PicturePAR "off" without a size makes HandBrake's pixels square; the profile keeps the
// input's pixel shape in both exports, and the import says so.
TEST_F(HandBrakeRoundTripEncodeTest, PixelShapeWithoutASize) {
    const QString clip =
        MakeClip("anamorphic.mkv", "-f lavfi -i testsrc=size=176x120:rate=25,setsar=32/27 -t 1 "
                                   "-c:v libx264 -preset ultrafast");
    const BuiltIn production = Find("Production Standard");
    const QString profile = Import(production);
    EXPECT_TRUE(Warned("PicturePAR"));

    const Picture builtIn = PictureOf(EncodeBuiltIn(production, clip, "builtin.mp4"));
    EXPECT_EQ(builtIn.sampleAspect, "1:1");
    EXPECT_NE(builtIn.size, "176x120") << "square pixels take another width";
    for (const QString& output : {EncodeHandBrake(profile, clip, "handbrake.mp4"),
                                  EncodeFfmpeg(profile, clip, "ffmpeg.mp4")}) {
        const Picture picture = PictureOf(output);
        EXPECT_EQ(picture.sampleAspect, "32:27") << output.toStdString();
        EXPECT_EQ(picture.size, "176x120") << output.toStdString();
    }
}

// A fixed size is one picture shape whichever encoder runs the profile: exactly that many
// square pixels, from a 16:9 input and from a portrait one.
TEST_F(HandBrakeRoundTripEncodeTest, OneFixedSizeOneShapeInBothExports) {
    const QString profile = Import(Find("Very Fast 576p25"));
    const QString wide = MakeClip("wide.mkv", "-f lavfi -i testsrc=size=320x180:rate=25 -t 1 "
                                              "-c:v libx264 -preset ultrafast");
    const QString portrait = MakeClip("portrait.mkv", "-f lavfi -i testsrc=size=90x160:rate=25 "
                                                      "-t 1 -c:v libx264 -preset ultrafast");
    for (const QString& input : {wide, portrait}) {
        const QString stem = QFileInfo(input).completeBaseName();
        for (const QString& output : {EncodeHandBrake(profile, input, stem + "-handbrake.mp4"),
                                      EncodeFfmpeg(profile, input, stem + "-ffmpeg.mp4")}) {
            const Picture picture = PictureOf(output);
            EXPECT_EQ(picture.size, "720x576") << output.toStdString();
            EXPECT_EQ(picture.sampleAspect, "1:1") << output.toStdString();
        }
    }
}

// A profile holds no channel count: both exports keep the input's 5.1, and the import of
// a stereo preset says that its mixdown is dropped.
TEST_F(HandBrakeRoundTripEncodeTest, ChannelsAsTheInputInBothExports) {
    const QString profile = Import(Find("Very Fast 480p30"));
    EXPECT_TRUE(Warned("AudioMixdown"));
    const QString clip = MakeClip(
        "surround.mkv",
        "-f lavfi -i testsrc=size=160x120:rate=25 -f lavfi -i sine=frequency=440:sample_rate=48000 "
        "-filter_complex '[1]pan=5.1|c0=c0|c1=c0|c2=c0|c3=c0|c4=c0|c5=c0[a]' -map 0 -map '[a]' "
        "-t 1 -c:v libx264 -preset ultrafast -c:a flac");
    for (const QString& output : {EncodeHandBrake(profile, clip, "handbrake.mp4"),
                                  EncodeFfmpeg(profile, clip, "ffmpeg.mp4")}) {
        const std::vector<QJsonObject> streams = StreamsOf(Probe({"-show_streams"}, output));
        const QJsonObject* audio = StreamOf(streams, "audio");
        ASSERT_NE(audio, nullptr) << output.toStdString();
        EXPECT_EQ((*audio)["channels"].toInt(), 6) << output.toStdString();
    }
}

} // namespace
