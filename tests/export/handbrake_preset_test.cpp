/*
 * Checks the conversion between a ProfileSettings and HandBrake's preset JSON in both directions.
 * Table rows hold a Mutation or a JSON patch that changes a starting value; the loops run
 * ProfileToHandBrake or ProfileFromHandBrake on the result and compare settings, notes and
 * warnings word for word and in order. The round-trip test joins both directions, so a setting
 * that one side writes and the other does not read back shows up there. Recorded presets come from
 * files through Fixture; the others are written inline.
 */
#include "export/handbrake_preset_reader.h"
#include "export/handbrake_preset_writer.h"

#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using Json = nlohmann::json;

// What the import says it dropped or changed, then what the strict check says.
std::vector<std::string> Texts(const HandBrakeImport& imported) {
    std::vector<std::string> texts;
    // Notes go in before the strict check's warnings. The tests compare the whole vector, so
    // swapping the two loops would fail a case that has both kinds, such as "numbers beyond a
    // profile".
    for (const HandBrakeNote& note : imported.notes) {
        texts.push_back(HandBrakeNoteText(note));
    }
    for (const std::string& text : WarningTexts(imported.checks)) {
        texts.push_back(text);
    }
    return texts;
}

std::string ErrorText(const HandBrakeImport& imported) {
    return imported.error ? HandBrakeNoteText(*imported.error) : std::string();
}

// Reads a recorded preset whole. A file that is missing or empty gives empty text and fails the
// check below under its name, but that check is not fatal, so the caller goes on with the empty
// string.
std::string Fixture(const std::string& name) {
    std::ifstream in(std::string(CALVARO_TEST_DATA_DIR) + "/handbrake/" + name);
    std::ostringstream text;
    text << in.rdbuf();
    EXPECT_FALSE(text.str().empty()) << name;
    return text.str();
}

using Mutation = std::function<void(ProfileSettings&)>;

// A preset key, as a JSON pointer below the one preset, and its value as JSON text.
using KeyValue = std::pair<std::string, std::string>;

// One profile to export. expected lists just the keys a case is about, so other keys go unchecked,
// while warnings is the complete list in order and an empty one means that none may appear.
struct ExportCase {
    std::string name;
    Mutation mutate;
    std::vector<KeyValue> expected;
    std::vector<std::string> warnings;
};

// The default objectType 1 draws an export warning when the audio is AAC, as the "defaults" case
// shows. Cases about something else call this first so that their warnings list holds only their
// own.
void SetLowComplexity(ProfileSettings& p) {
    p.aac.objectType = 2;
}

// Each mutation starts from a default ProfileSettings, so "defaults" pins the values that the
// later rows leave alone. Units differ between the two sides: aac.bitrate is in bit/s and
// AudioBitrate in kbit/s, so 128000 is expected as 128, while h264.bitrate goes over unchanged.
const ExportCase kExportCases[] = {
    {"defaults",
     [](ProfileSettings&) {},
     {{"/PresetName", R"("default")"},
      {"/VideoEncoder", R"("x264")"},
      {"/VideoQualityType", "1"},
      {"/VideoAvgBitrate", "1000"},
      {"/VideoOptionExtra", R"("keyint=250")"},
      {"/VideoPreset", R"("medium")"},
      {"/VideoProfile", R"("auto")"},
      {"/VideoTune", R"("")"},
      {"/VideoFramerate", R"("auto")"},
      {"/VideoFramerateMode", R"("vfr")"},
      {"/PictureWidth", "0"},
      {"/PictureHeight", "0"},
      {"/PictureCropMode", "2"},
      {"/PictureAutoCrop", "false"},
      {"/PicturePAR", R"("auto")"},
      {"/PictureKeepRatio", "true"},
      {"/AudioList/0/AudioEncoder", R"("av_aac")"},
      {"/AudioList/0/AudioBitrate", "128"},
      {"/AudioList/0/AudioMixdown", R"("none")"},
      {"/Mp4HttpOptimize", "true"},
      {"/AlignAVStart", "false"}},
     {"aac.objectType 1 has no HandBrake setting: its AAC encoder writes Low Complexity"}},
    {"cbr",
     [](ProfileSettings& p) {
         SetLowComplexity(p);
         // rcMode 4 gets the same VideoQualityType 1 as the default mode. What makes the rate
         // constant is the option string, where bitrate 900 becomes both vbv-maxrate and
         // vbv-bufsize, followed by nal-hrd=cbr and the keyint.
         p.h264.rcMode = 4;
         p.h264.bitrate = 900;
         p.h264.maxKeyInt = 30;
     },
     {{"/VideoQualityType", "1"},
      {"/VideoAvgBitrate", "900"},
      {"/VideoOptionExtra", R"("vbv-maxrate=900:vbv-bufsize=900:nal-hrd=cbr:keyint=30")"}},
     {}},
    {"constant quantizer",
     [](ProfileSettings& p) {
         SetLowComplexity(p);
         // Quality type 2 alone would let the quantizer vary between frames, so 30 is written
         // three times: as the slider and as both qpmin and qpmax. The result is not an exact
         // match and carries a warning.
         p.h264.rcMode = 0;
         p.h264.qpConstant = 30;
     },
     {{"/VideoQualityType", "2"},
      {"/VideoQualitySlider", "30.0"},
      {"/VideoOptionExtra", R"("qpmin=30:qpmax=30:keyint=250")"}},
     {"h264.rcMode 0 (constant quantizer) has no HandBrake mode: constant quality held by "
      "qpmin=30:qpmax=30 is used, so I and B frames get 30 too"}},
    {"presets",
     [](ProfileSettings& p) {
         SetLowComplexity(p);
         // bPreset is the switch for the three indexes after it: with it on, preset 2 becomes
         // veryfast, profile 1 main and tune 0 film.
         p.h264.bPreset = true;
         p.h264.preset = 2;
         p.h264.profile = 1;
         p.h264.tune = 0;
     },
     {{"/VideoPreset", R"("veryfast")"},
      {"/VideoProfile", R"("main")"},
      {"/VideoTune", R"("film")"},
      {"/VideoEncoder", R"("x264")"}},
     {}},
    {"presets off leave HandBrake's defaults",
     [](ProfileSettings& p) {
         SetLowComplexity(p);
         // The same three indexes as in "presets", but bPreset stays false: they are ignored
         // without a warning, and the keys get the values of a default profile.
         p.h264.preset = 2;
         p.h264.profile = 1;
         p.h264.tune = 0;
     },
     {{"/VideoPreset", R"("medium")"}, {"/VideoProfile", R"("auto")"}, {"/VideoTune", R"("")"}},
     {}},
    {"high10 needs the 10-bit encoder",
     [](ProfileSettings& p) {
         SetLowComplexity(p);
         p.h264.bPreset = true;
         // The profile picks the encoder as well: index 3 moves VideoEncoder from x264 to
         // x264_10bit. Tune 8 is written as an empty string, unlike index 0, which is film.
         p.h264.profile = 3;
         p.h264.tune = 8;
     },
     {{"/VideoEncoder", R"("x264_10bit")"},
      {"/VideoProfile", R"("high10")"},
      {"/VideoTune", R"("")"}},
     {}},
    {"user-defined preset",
     [](ProfileSettings& p) {
         SetLowComplexity(p);
         p.h264.bPreset = true;
         p.h264.preset = 10;
     },
     {{"/VideoPreset", R"("medium")"}},
     {"h264.preset 10 (user define) has no x264 preset; HandBrake's medium is used"}},
    {"fixed size and NTSC rate",
     [](ProfileSettings& p) {
         SetLowComplexity(p);
         // A fixed size fills PictureWidth and PictureForceWidth alike, and the height pair too.
         // It also turns PictureKeepRatio to false and PicturePAR to "off", where the default size
         // has true and "auto".
         p.common.sizeDefault = false;
         p.common.width = 640;
         p.common.height = 360;
         p.common.framerateDefault = false;
         p.common.framerate = 29.97;
     },
     {{"/PictureWidth", "640"},
      {"/PictureHeight", "360"},
      {"/PictureForceWidth", "640"},
      {"/PictureForceHeight", "360"},
      {"/PictureUseMaximumSize", "false"},
      {"/PictureKeepRatio", "false"},
      {"/PicturePAR", R"("off")"},
      {"/VideoFramerate", R"("29.97")"},
      {"/VideoFramerateMode", R"("cfr")"}},
     {}},
    {"a rate HandBrake does not list",
     [](ProfileSettings& p) {
         SetLowComplexity(p);
         p.common.framerateDefault = false;
         p.common.framerate = 12.5;
     },
     {{"/VideoFramerate", R"("12")"}, {"/VideoFramerateMode", R"("cfr")"}},
     {"common.framerate 12.5 is not one of HandBrake's frame rates; 12 is used"}},
    {"a rate beyond every listed one takes the highest",
     [](ProfileSettings& p) {
         SetLowComplexity(p);
         p.common.framerateDefault = false;
         // Far above the highest listed rate the search still has to end on a listed one, here
         // 120, rather than fail or give none.
         p.common.framerate = 1e20;
     },
     {{"/VideoFramerate", R"("120")"}},
     {"common.framerate 1e+20 is not one of HandBrake's frame rates; 120 is used"}},
    {"mp3",
     [](ProfileSettings& p) {
         // SetLowComplexity is not called: the object type stays at 1 and yet no warning is
         // expected, because it does not apply to MP3. The MP3 bitrate is read from the aac
         // section, 160000 bit/s becoming 160.
         p.common.audioEncoder = "MP3";
         p.aac.bitrate = 160000;
     },
     {{"/AudioList/0/AudioEncoder", R"("mp3")"}, {"/AudioList/0/AudioBitrate", "160"}},
     {}},
    {"audio off",
     [](ProfileSettings& p) { p.common.enableAudio = false; },
     {{"/AudioList", "[]"}},
     {}},
    {"what HandBrake cannot hold",
     [](ProfileSettings& p) {
         // The warnings come out in the order common, h264, aac, whatever the order of these
         // assignments.
         p.common.enableVideo = false;
         p.aac.objectType = 4;
         p.aac.mpegVersion = 1;
         p.aac.outputType = 1;
         p.aac.bitrate = 96500;
         // Zero is no interval, so keyint is left out of the option string. In this rate-control
         // mode nothing else goes into it, and the string ends up empty.
         p.h264.maxKeyInt = 0;
     },
     {{"/AudioList/0/AudioBitrate", "96"}, {"/VideoOptionExtra", R"("")"}},
     {"common.enableVideo false has no HandBrake setting: HandBrake always encodes video",
      "h264.maxKeyInt 0 is not a keyframe interval; HandBrake's own is used",
      "aac.objectType 4 has no HandBrake setting: its AAC encoder writes Low Complexity",
      "aac.mpegVersion 1 has no HandBrake setting: its AAC is marked MPEG-4",
      "aac.outputType 1 has no HandBrake setting: AAC goes into the container without ADTS "
      "headers",
      "aac.bitrate 96500 is not whole kbit/s; HandBrake gets 96 kbit/s"}},
};

TEST(HandBrakePresetTest, ExportWritesEachSettingToItsKey) {
    for (const ExportCase& c : kExportCases) {
        ProfileSettings profile;
        c.mutate(profile);
        // An empty second argument makes the export fall back to the profile's own name, which is
        // why "defaults" expects "default" as PresetName.
        const HandBrakePresetFile file = ProfileToHandBrake(profile, "");
        const Json root = Json::parse(file.json);
        const Json& preset = root.at("PresetList").at(0);
        for (const auto& [pointer, value] : c.expected) {
            // at() throws for a missing key, so an absent key fails the test. The expected text is
            // parsed first, which makes 30.0 and 30 equal as numbers, whereas the string "12" and
            // the number 12 differ.
            EXPECT_EQ(preset.at(Json::json_pointer(pointer)), Json::parse(value))
                << c.name << ": " << pointer;
        }
        EXPECT_EQ(WarningTexts(file.warnings), c.warnings) << c.name;
    }
}

TEST(HandBrakePresetTest, ExportHasTheKeysAndVersionHandBrakeWrites) {
    ProfileSettings profile;
    profile.common.description = "web";
    const Json written = Json::parse(ProfileToHandBrake(profile, "Web \"quoted\"").json);
    const Json exported = Json::parse(Fixture("defaults.json"));
    ASSERT_EQ(written.at("PresetList").size(), 1U);
    EXPECT_EQ(written.at("VersionMajor"), 50);
    EXPECT_EQ(written.at("VersionMinor"), 0);
    EXPECT_EQ(written.at("VersionMicro"), 0);
    std::vector<std::string> writtenKeys;
    std::vector<std::string> exportedKeys;
    // Json keeps object keys sorted, so the two lists match whatever order the texts use. Only the
    // top level of the preset is walked; the keys inside AudioList are not compared here.
    for (const auto& [key, value] : written.at("PresetList").at(0).items()) {
        writtenKeys.push_back(key);
    }
    for (const auto& [key, value] : exported.at("PresetList").at(0).items()) {
        exportedKeys.push_back(key);
    }
    EXPECT_EQ(writtenKeys, exportedKeys);
    EXPECT_EQ(written.at("PresetList").at(0).at("PresetName"), "Web \"quoted\"");
    EXPECT_EQ(written.at("PresetList").at(0).at("PresetDescription"), "web");
}

TEST(HandBrakePresetTest, IllFormedUtf8InTheNameStillGivesAPreset) {
    ProfileSettings profile;
    // The byte 0xFF cannot occur in UTF-8, and Json::parse rejects ill-formed text, so the parse
    // succeeds only if the writer replaced it. The bytes EF BF BD are U+FFFD, the replacement
    // character.
    profile.common.name = "a\xff";
    const Json written = Json::parse(ProfileToHandBrake(profile, "").json);
    EXPECT_EQ(written.at("PresetList").at(0).at("PresetName"), "a\xEF\xBF\xBD");
}

// One recorded file to import. Because expected is applied to a default profile, a setting it does
// not mention must come back at its default, and an unexpected change fails the case.
struct ImportCase {
    std::string file;
    std::string preset; // empty: none asked for
    Mutation expected;  // applied to a default profile
    std::vector<std::string> warnings;
};

// These texts recur in several rows. They have to stand above kImportCases, which copies them,
// since such objects in one source file are initialised in the order of their definition.
const std::string kCropping = "PictureCropMode 0: cropping dropped";
const std::string kDplMixdown =
    "AudioMixdown \"dpl2\": a profile keeps the input's channels (HandBrake's mixdown \"none\")";
const std::string kIndexAtTheEnd = "Mp4HttpOptimize false: MP4 output made by a profile has its "
                                   "index first, for playback while loading";

// no_audio_cbr.json, alone or in two_presets.json.
void CbrSilent(ProfileSettings& p) {
    p.common.name = "CBR silent";
    // With no audio track the import leaves the aac section alone, so objectType is not set here:
    // it stays at the default 1, not the 2 of the rows with audio.
    p.common.enableAudio = false;
    p.common.framerateDefault = false;
    p.common.framerate = 25.0;
    p.h264.rcMode = 4;
    p.h264.bitrate = 900;
    p.h264.maxKeyInt = 30;
}

const ImportCase kImportCases[] = {
    {"web_abr.json",
     "",
     [](ProfileSettings& p) {
         p.common.name = "Web ABR";
         p.common.sizeDefault = false;
         p.common.width = 640;
         p.common.height = 360;
         p.common.framerateDefault = false;
         p.common.framerate = 30.0;
         p.aac.objectType = 2;
         p.aac.bitrate = 128000;
         p.h264.rcMode = 2;
         p.h264.bitrate = 1200;
         p.h264.maxKeyInt = 60;
         p.h264.bPreset = true;
         p.h264.preset = 2;
         p.h264.profile = 1;
         p.h264.tune = 0;
     },
     {"PicturePAR \"auto\": a fixed size has square pixels in a profile", kDplMixdown,
      kIndexAtTheEnd, kCropping}},
    {"no_audio_cbr.json", "", &CbrSilent, {kIndexAtTheEnd, kCropping}},
    {"two_presets.json", "CBR silent", &CbrSilent, {kIndexAtTheEnd, kCropping}},
    {"defaults.json",
     "Defaults",
     [](ProfileSettings& p) {
         p.common.name = "Defaults";
         p.aac.objectType = 2;
         // A quality target has no place of its own in a profile, so slider 22.0 becomes rcMode 0
         // with qpConstant 22 and a note. maxKeyInt is not set here: the file has no keyint, and
         // the default 250 stays.
         p.h264.rcMode = 0;
         p.h264.qpConstant = 22;
     },
     {"VideoQualitySlider 22.0: constant quality (RF) becomes constant quantizer 22",
      "VideoOptionExtra without keyint: HandBrake keeps ten seconds of the source's frames; "
      "the profile takes 250",
      kDplMixdown, kIndexAtTheEnd, kCropping}},
    {"two_pass_filters.json",
     "",
     [](ProfileSettings& p) {
         p.common.name = "Two pass";
         p.common.audioEncoder = "MP3";
         p.common.framerateDefault = false;
         p.common.framerate = 23.976;
         p.aac.objectType = 2;
         p.aac.bitrate = 160000;
         // rcMode is not set: the bitrate is kept in the default mode 2, and only the extra pass
         // is dropped.
         p.h264.bitrate = 800;
         p.h264.maxKeyInt = 48;
         p.h264.bPreset = true;
         p.h264.profile = 2;
         p.h264.tune = 1;
     },
     {"VideoFramerateMode \"pfr\": a peak rate becomes the constant rate 23.976",
      "VideoTwoPass true: two-pass encoding dropped",
      "VideoTurboTwoPass true: the fast first pass dropped",
      "VideoTune \"fastdecode\": a profile holds one tune; dropped", kDplMixdown,
      "VideoOptionExtra ref=5: x264 option dropped", kIndexAtTheEnd, kCropping,
      "PictureDeinterlaceFilter \"deinterlace\": the deinterlace filter dropped",
      "PictureDenoiseFilter \"hqdn3d\": the denoise filter dropped",
      "FileFormat \"av_mkv\": the container dropped"}},
    {"x265_rf_two_tracks.json",
     "",
     [](ProfileSettings& p) {
         p.common.name = "HEVC RF";
         p.aac.objectType = 2;
         p.aac.bitrate = 96000;
         // The quality value of x265 is taken over as a number without conversion, 24.0 becoming
         // 24, and the note says that the two scales differ.
         p.h264.rcMode = 0;
         p.h264.qpConstant = 24;
     },
     {"VideoEncoder \"x265\": a profile holds x264 (H264) only; its other video settings are "
      "kept",
      "VideoQualitySlider 24.0: x265's quality scale is not x264's; the profile takes x264 "
      "constant quantizer 24",
      "VideoOptionExtra without keyint: HandBrake keeps ten seconds of the source's frames; "
      "the profile takes 250",
      "AudioList: 2 audio tracks; a profile holds the first only", kDplMixdown, kIndexAtTheEnd,
      kCropping}},
};

TEST(HandBrakePresetTest, ImportsPresetsHandBrakeExported) {
    for (const ImportCase& c : kImportCases) {
        // An empty preset in the table becomes nullopt, which tells the import that no name was
        // asked for. The view points into the table row, which outlives the call.
        const HandBrakeImport imported = ProfileFromHandBrake(
            Fixture(c.file),
            c.preset.empty() ? std::nullopt : std::optional<std::string_view>(c.preset));
        // Fatal, since the lines after it dereference imported.profile. It ends the whole test, so
        // the rows after a failing one do not run.
        ASSERT_TRUE(imported) << c.file << ": " << ErrorText(imported);
        ProfileSettings expected;
        c.expected(expected);
        EXPECT_EQ(imported.profile->common, expected.common) << c.file;
        EXPECT_EQ(imported.profile->aac, expected.aac) << c.file;
        EXPECT_EQ(imported.profile->h264, expected.h264) << c.file;
        EXPECT_EQ(Texts(imported), c.warnings) << c.file;
    }
}

struct RefusalCase {
    std::string text;
    std::string preset;
    std::string error;
};

TEST(HandBrakePresetTest, RefusesWhatIsNotAPresetFile) {
    const std::string twoPresets = Fixture("two_presets.json");
    // In the deeply nested row the run of brackets starts at column 53, so column 114 is its 62nd
    // bracket. With the object, list and object around it, that bracket opens level 65: the reader
    // goes 64 levels deep and stops there, long before the end of the text. Changing the keys in
    // front of the brackets shifts the expected column.
    const RefusalCase cases[] = {
        {"", "",
         "not a HandBrake preset file: malformed JSON at line 1, column 1: unexpected "
         "end of input"},
        {"<Profile/>", "",
         "not a HandBrake preset file: malformed JSON at line 1, column 1: "
         "expected a value"},
        {"{}", "", "not a HandBrake preset file: no PresetList and no PresetName"},
        {"[1, 2]", "", "not a HandBrake preset file: its list holds no preset"},
        {"7", "", "not a HandBrake preset file: no PresetList and no PresetName"},
        {R"({"PresetList": []})", "",
         "not a HandBrake preset file: its PresetList holds no preset"},
        {R"({"PresetList": [{"Folder": true, "ChildrenArray": []}]})", "",
         "not a HandBrake preset file: its PresetList holds no preset"},
        {twoPresets, "", "2 presets; choose one with --preset: \"Web ABR\", \"CBR silent\""},
        {twoPresets, "Nope",
         "no preset named \"Nope\"; the file holds: \"Web ABR\", \"CBR silent\""},
        {R"({"PresetName": "x", "VideoQualityType": 1, "VideoAvgBitrate": "fast"})", "",
         "preset \"x\": VideoAvgBitrate: expected a number, got \"fast\""},
        {R"({"PresetName": "x", "VideoEncoder": 5})", "",
         "preset \"x\": VideoEncoder: expected a string, got 5"},
        {R"({"PresetName": "x", "AudioList": [7]})", "",
         "preset \"x\": AudioList: expected objects, got 7"},
        // Tracks that are no objects are the reason said over one found before them.
        {R"({"PresetName": "x", "VideoEncoder": 5, "AudioList": [7]})", "",
         "preset \"x\": AudioList: expected objects, got 7"},
        // A value of the wrong type is named by its kind, never written out whole.
        {R"({"PresetName": "x", "VideoEncoder": [[["x264"]]]})", "",
         "preset \"x\": VideoEncoder: expected a string, got an array"},
        {R"({"PresetName": "x", "AudioList": [{"AudioEncoder": {"a": 1}}]})", "",
         "preset \"x\": AudioEncoder: expected a string, got an object"},
        // Nesting is bounded: a value nested 100000 deep is refused, not followed down.
        {R"({"PresetList":[{"PresetName":"x","VideoOptionExtra":)" + std::string(100000, '[') +
             std::string(100000, ']') + "}]}",
         "",
         "not a HandBrake preset file: malformed JSON at line 1, column 114: nested too "
         "deeply"},
    };
    for (const RefusalCase& c : cases) {
        const HandBrakeImport imported = ProfileFromHandBrake(
            c.text, c.preset.empty() ? std::nullopt : std::optional<std::string_view>(c.preset));
        EXPECT_FALSE(imported) << c.text;
        EXPECT_EQ(ErrorText(imported), c.error) << c.text;
        // A refusal carries neither notes nor strict-check warnings, so a caller has the error
        // alone to show.
        EXPECT_TRUE(Texts(imported).empty()) << c.text;
    }
}

TEST(HandBrakePresetTest, BitratesThatAreNoneKeepTheDefaultsWithAWarning) {
    // keyint is given because its absence would add a note of its own to the two expected ones.
    const HandBrakeImport imported = ProfileFromHandBrake(
        R"({"PresetName": "x", "VideoEncoder": "x264", "VideoQualityType": 1,
            "VideoAvgBitrate": -100, "VideoOptionExtra": "keyint=30", "VideoFramerate": "25",
            "AudioList": [{"AudioEncoder": "mp3", "AudioBitrate": 0}]})",
        std::nullopt);
    ASSERT_TRUE(imported) << ErrorText(imported);
    // A bad bitrate costs only itself: the defaults 1000 and 128000 stay, while the encoder from
    // the same track is still taken. AudioBitrate is in kbit/s, so its note says 128 for the
    // field's 128000.
    EXPECT_EQ(imported.profile->h264.bitrate, 1000);
    EXPECT_EQ(imported.profile->aac.bitrate, 128000);
    EXPECT_EQ(imported.profile->common.audioEncoder, "MP3");
    const std::vector<std::string> expected = {
        "VideoAvgBitrate -100.0: not a bitrate; the profile takes 1000",
        "AudioBitrate 0.0: not a bitrate; the profile takes 128 kbit/s",
    };
    EXPECT_EQ(Texts(imported), expected);
}

TEST(HandBrakePresetTest, FindsPresetsInsideFolders) {
    // The folder has a PresetName too, but it counts as a container and not as a preset. Inner is
    // thus the only one to choose from, and no name needs to be passed.
    const std::string text = R"({"PresetList": [{"Folder": true, "PresetName": "Mine",
        "ChildrenArray": [{"PresetName": "Inner", "VideoAvgBitrate": 700,
                           "VideoQualityType": 1, "VideoFramerate": "25",
                           "VideoOptionExtra": "keyint=50", "AudioList": []}]}]})";
    const HandBrakeImport imported = ProfileFromHandBrake(text, std::nullopt);
    ASSERT_TRUE(imported) << ErrorText(imported);
    EXPECT_EQ(imported.profile->common.name, "Inner");
    EXPECT_EQ(imported.profile->h264.bitrate, 700);
    EXPECT_EQ(imported.profile->h264.maxKeyInt, 50);
}

// Profiles whose every field HandBrake can hold: AAC LC, raw, MPEG-4, whole kbit/s, a
// listed frame rate, and presets at their defaults when they are off.
const std::pair<std::string, Mutation> kRoundTrips[] = {
    {"abr", [](ProfileSettings& p) { SetLowComplexity(p); }},
    {"cbr fixed size and rate",
     [](ProfileSettings& p) {
         SetLowComplexity(p);
         p.common.name = "网页 720p";
         p.common.description = "H264 CBR";
         p.common.sizeDefault = false;
         p.common.width = 1280;
         p.common.height = 720;
         p.common.framerateDefault = false;
         p.common.framerate = 29.97;
         p.h264.rcMode = 4;
         p.h264.bitrate = 2500;
         p.h264.maxKeyInt = 60;
     }},
    {"cqp with presets",
     [](ProfileSettings& p) {
         SetLowComplexity(p);
         p.common.framerateDefault = false;
         p.common.framerate = 25.0;
         p.h264.rcMode = 0;
         // The writer stores 31 as the slider and as qpmin and qpmax. With those pins in the
         // option string the value comes back without the note that a bare slider draws in the
         // import cases.
         p.h264.qpConstant = 31;
         p.h264.maxKeyInt = 250;
         p.h264.bPreset = true;
         p.h264.preset = 0;
         p.h264.profile = 0;
         p.h264.tune = 7;
     }},
    {"high10 mp3",
     [](ProfileSettings& p) {
         p.common.audioEncoder = "MP3";
         // The import sets objectType 2 for an MP3 track too, so the profile has to start with it,
         // or the aac sections would differ.
         p.aac.objectType = 2;
         p.aac.bitrate = 192000;
         p.common.framerateDefault = false;
         p.common.framerate = 59.94;
         p.h264.maxKeyInt = 250;
         p.h264.bPreset = true;
         p.h264.preset = 8;
         p.h264.profile = 3;
         p.h264.tune = 2;
     }},
    {"audio off",
     [](ProfileSettings& p) {
         // Without a track nothing of the aac section reaches the preset, so it has to stay at its
         // defaults here; an objectType of 2, for instance, would come back as 1.
         p.common.enableAudio = false;
         p.common.framerateDefault = false;
         p.common.framerate = 23.976;
         p.h264.maxKeyInt = 240;
     }},
};

TEST(HandBrakePresetTest, ProfileThroughAPresetComesBackEqual) {
    for (const auto& [name, mutate] : kRoundTrips) {
        ProfileSettings profile;
        mutate(profile);
        const HandBrakePresetFile file = ProfileToHandBrake(profile, "");
        // HandBrake holds a constant quantizer only as constant quality pinned to it.
        const std::size_t expectedWarnings = profile.h264.rcMode == 0 ? 1 : 0;
        EXPECT_EQ(file.warnings.size(), expectedWarnings) << name;
        const HandBrakeImport imported = ProfileFromHandBrake(file.json, std::nullopt);
        ASSERT_TRUE(imported) << name << ": " << ErrorText(imported);
        // The streamed part is evaluated only when the check fails, that is, when Texts is not
        // empty, so front() then has an element to return.
        EXPECT_TRUE(Texts(imported).empty()) << name << ": " << Texts(imported).front();
        EXPECT_EQ(imported.profile->common, profile.common) << name;
        EXPECT_EQ(imported.profile->aac, profile.aac) << name;
        EXPECT_EQ(imported.profile->h264, profile.h264) << name;
    }
}

} // namespace

TEST(HandBrakePresetTest, ReadsTheBareListHandBrakeShipsAndPresetsByTheirFolders) {
    const std::string text = Fixture("builtin_array.json");
    // Both presets are called Fast 480p30, so the folders tell them apart: a leading slash, the
    // folders from the outside in, then the preset's own name.
    const std::vector<std::string> names = {"/General/Fast 480p30", "/Web/Small/Fast 480p30"};
    EXPECT_EQ(HandBrakePresetNames(text), names);

    const HandBrakeImport general = ProfileFromHandBrake(text, "/General/Fast 480p30");
    ASSERT_TRUE(general) << ErrorText(general);
    EXPECT_EQ(general.profile->h264.bitrate, 1500);
    EXPECT_TRUE(general.profile->common.enableAudio);
    EXPECT_TRUE(Texts(general).empty()) << Texts(general).front();
    const HandBrakeImport web = ProfileFromHandBrake(text, "/Web/Small/Fast 480p30");
    ASSERT_TRUE(web) << ErrorText(web);
    EXPECT_EQ(web.profile->h264.bitrate, 700);
    EXPECT_EQ(web.profile->h264.maxKeyInt, 50);
    EXPECT_FALSE(web.profile->common.enableAudio);

    // A bare name has to be unique, so "Fast 480p30" is refused with both paths as choices. A path
    // has to be complete: "/Web/Fast 480p30" leaves out Small and matches nothing.
    const RefusalCase refused[] = {
        {text, "",
         "2 presets; choose one with --preset: \"/General/Fast 480p30\", "
         "\"/Web/Small/Fast 480p30\""},
        {text, "Fast 480p30",
         "2 presets named \"Fast 480p30\"; choose one by its folders: "
         "\"/General/Fast 480p30\", \"/Web/Small/Fast 480p30\""},
        {text, "/Web/Fast 480p30",
         "no preset named \"/Web/Fast 480p30\"; the file holds: "
         "\"/General/Fast 480p30\", \"/Web/Small/Fast 480p30\""},
    };
    for (const RefusalCase& c : refused) {
        const HandBrakeImport imported = ProfileFromHandBrake(
            c.text, c.preset.empty() ? std::nullopt : std::optional<std::string_view>(c.preset));
        EXPECT_FALSE(imported) << c.preset;
        EXPECT_EQ(ErrorText(imported), c.error) << c.preset;
    }
}

// A preset whose every setting a profile holds as it is; each case changes some keys.
const Json kPlainPreset = Json::parse(R"({
    "PresetName": "plain", "VideoEncoder": "x264", "VideoQualityType": 1,
    "VideoAvgBitrate": 1000, "VideoFramerate": "25", "VideoFramerateMode": "cfr",
    "VideoOptionExtra": "keyint=250", "Mp4HttpOptimize": true, "FileFormat": "av_mp4",
    "AudioList": [{"AudioEncoder": "av_aac", "AudioBitrate": 128, "AudioMixdown": "none"}]})");

// A merge patch merges objects key by key but replaces an array as a whole. A patch to AudioList
// therefore has to repeat the full track, since a key it left out would be gone from the preset.
struct ChangedPresetCase {
    std::string name;
    std::string patch; // JSON merge patch on kPlainPreset
    std::vector<std::string> warnings;
};

// Import notes and strict-check warnings meet here, notes first. In the last row 5e9 is cut to
// 1000000000, which fits a 32-bit field, and the strict check then finds that result outside
// 1–5000. Audio is cut in kbit/s: 1e12 becomes 1000000, which is 1000000000 bit/s in the profile.
// The two-pass keys are reported only where a bitrate is the target.
const ChangedPresetCase kChangedPresets[] = {
    {"nothing changed", "{}", {}},
    {"old short names",
     R"({"FileFormat": "mp4", "AudioList": [{"AudioEncoder": "aac",
        "AudioBitrate": 128, "AudioMixdown": "none"}]})",
     {}},
    {"two passes in quality mode do nothing",
     R"({"VideoQualityType": 2, "VideoQualitySlider": 20, "VideoTwoPass": true,
         "VideoTurboTwoPass": true})",
     {"VideoQualitySlider 20.0: constant quality (RF) becomes constant quantizer 20"}},
    {"two passes of a bitrate",
     R"({"VideoTwoPass": true, "VideoTurboTwoPass": true})",
     {"VideoTwoPass true: two-pass encoding dropped",
      "VideoTurboTwoPass true: the fast first pass dropped"}},
    {"another encoder's quality scale",
     R"({"VideoEncoder": "VP9", "VideoQualityType": 2, "VideoQualitySlider": 30})",
     {"VideoEncoder \"VP9\": a profile holds x264 (H264) only; its other video settings are kept",
      "VideoQualitySlider 30.0: VP9's quality scale is not x264's; the profile takes x264 "
      "constant quantizer 30"}},
    {"audio aligned to the video's start",
     R"({"AlignAVStart": true})",
     {"AlignAVStart true: aligning the audio's start to the video's dropped"}},
    {"index at the end", R"({"Mp4HttpOptimize": false})", {kIndexAtTheEnd}},
    {"square pixels without a size",
     R"({"PicturePAR": "off"})",
     {"PicturePAR \"off\": a profile without a size keeps the input's pixel shape"}},
    {"the input's pixel shape without a size", R"({"PicturePAR": "loose"})", {}},
    {"a stereo mixdown",
     R"({"AudioList": [{"AudioEncoder": "av_aac", "AudioBitrate": 128,
                        "AudioMixdown": "stereo"}]})",
     {"AudioMixdown \"stereo\": a profile keeps the input's channels (HandBrake's mixdown "
      "\"none\")"}},
    {"values the pages cannot show",
     R"({"VideoOptionExtra": "keyint=300",
        "VideoAvgBitrate": 6000, "AudioList": [{"AudioEncoder": "av_aac", "AudioBitrate": 320,
        "AudioMixdown": "none"}]})",
     {"aac.bitrate 320000 is not one of the 21 listed bitrates",
      "h264.bitrate 6000 is outside 1–5000", "h264.maxKeyInt 300 is outside 0–250"}},
    {"numbers beyond a profile",
     R"({"VideoAvgBitrate": 5e9, "PictureForceWidth": 1e20, "PictureForceHeight": 480,
         "PicturePAR": "off", "AudioList": [{"AudioEncoder": "av_aac", "AudioBitrate": 1e12,
         "AudioMixdown": "none"}]})",
     {"VideoAvgBitrate 5000000000: more than a profile holds; the profile takes 1000000000",
      "PictureForceWidth 1e+20: more than a profile holds; the profile takes 1000000000",
      "AudioBitrate 1000000000000: more than a profile holds; the profile takes 1000000 kbit/s",
      "aac.bitrate 1000000000 is not one of the 21 listed bitrates",
      "h264.bitrate 1000000000 is outside 1–5000"}},
};

TEST(HandBrakePresetTest, WarnsOfEverySettingAProfileDoesNotKeepAndOfNoneElse) {
    for (const ChangedPresetCase& c : kChangedPresets) {
        // merge_patch changes its object in place, so each case works on a copy and the next one
        // starts from the plain preset again.
        Json preset = kPlainPreset;
        preset.merge_patch(Json::parse(c.patch));
        const HandBrakeImport imported = ProfileFromHandBrake(preset.dump(), std::nullopt);
        ASSERT_TRUE(imported) << c.name << ": " << ErrorText(imported);
        // Whole lists are compared, so a warning too many fails as well as a missing one. The
        // "nothing changed" row shows that the plain preset adds none itself.
        EXPECT_EQ(Texts(imported), c.warnings) << c.name;
    }
}

TEST(HandBrakePresetTest, KeepsAValueThePagesCannotShowAndSaysSo) {
    Json preset = kPlainPreset;
    preset["VideoOptionExtra"] = "keyint=600";
    const HandBrakeImport imported = ProfileFromHandBrake(preset.dump(), std::nullopt);
    ASSERT_TRUE(imported) << ErrorText(imported);
    // 600 can be stored, so it is kept and merely reported, unlike 5e9 in kChangedPresets, which
    // is cut.
    EXPECT_EQ(imported.profile->h264.maxKeyInt, 600);
    EXPECT_EQ(Texts(imported), std::vector<std::string>{"h264.maxKeyInt 600 is outside 0–250"});
}

TEST(HandBrakePresetTest, RefusesWhatAProfileCannotHoldAsWriteDoes) {
    const RefusalCase cases[] = {
        {R"({"PresetName": "a\u0000b"})", "",
         R"(preset "a\u0000b": PresetName: U+0000 cannot be stored in a profile file)"},
        {R"({"PresetName": "x", "PresetDescription": "\u0000"})", "",
         "preset \"x\": PresetDescription: U+0000 cannot be stored in a profile file"},
        {R"({"PresetName": "x", "VideoAvgBitrate": 500, "VideoAvgBitrate": 900})", "",
         "preset \"x\": duplicate key \"VideoAvgBitrate\""},
        {R"({"PresetName": "x", "AudioList": [{"AudioBitrate": 96, "AudioBitrate": 160}]})", "",
         "preset \"x\": duplicate key \"AudioBitrate\""},
    };
    for (const RefusalCase& c : cases) {
        const HandBrakeImport imported = ProfileFromHandBrake(c.text, std::nullopt);
        EXPECT_FALSE(imported) << c.text;
        EXPECT_EQ(ErrorText(imported), c.error) << c.text;
        EXPECT_TRUE(Texts(imported).empty()) << c.text;
    }
}
