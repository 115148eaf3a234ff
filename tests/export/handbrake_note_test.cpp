/*
 * Checks the exact text that HandBrakeNoteText gives for a note, in Chinese and in English. A
 * table pairs notes with their expected sentences, and one test walks it, switching the language
 * through CWords before each call. A second test feeds in words that look like wording of the
 * program itself and expects them back unchanged. The chosen language is shared state outside the
 * tests, so both run on a fixture whose member lives exactly as long as one test.
 */
#include "../support/words_restored.h"
#include "export/handbrake_note.h"
#include "words/words.h"

#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

// Every note of the HandBrake import worded in both languages: Chinese as the window
// shows it, English as calvaro-profile prints it.

namespace {

using Code = HandBrakeNoteCode;

// One row of the table. Rows are filled by position, so the order of the fields matters: the two
// texts are both plain strings, and swapping them would still compile.
struct NoteCase {
    // The code picks the sentence and the words fill it. How many words there are depends on the
    // code: ListWithoutPreset has none, OtherQualityScale has four.
    HandBrakeNote note;
    std::string chinese;
    // Also serves as the label of the row in failure messages.
    std::string english;
};

// Builds a word that is itself to be worded in the chosen language, where a word given as bare
// text is shown as it stands. In the WrongType row the marked "数组" stays so in Chinese and becomes
// "an array" in English, while the unmarked "VideoEncoder" is the same in both.
HandBrakeWord Marked(const char* text) {
    return {text, true};
}

// Quotation marks in the expected text come either from the sentence or from the word. NotX264
// gets x265 bare and its sentence adds the quotes; DuplicateKey gets "VideoTune" with quotes
// already in the word, as do the lists of names in SeveralPresets and NoPresetNamed. A new row has
// to follow what its own sentence does, or the quotes come out doubled or missing.
const NoteCase kCases[] = {
    {{Code::SettingDropped, {{"PictureCropMode"}, {"0"}, Marked("裁剪已略去")}},
     "PictureCropMode 0：裁剪已略去",
     "PictureCropMode 0: cropping dropped"},
    {{Code::SettingReplaced,
      {{"Mp4HttpOptimize"},
       {"false"},
       Marked("配置文件生成的 MP4 总把索引放在开头，便于边下载边播放")}},
     "Mp4HttpOptimize false：配置文件生成的 MP4 总把索引放在开头，便于边下载边播放",
     "Mp4HttpOptimize false: MP4 output made by a profile has its index first, for playback "
     "while loading"},
    {{Code::X264OptionDropped, {{"VideoOptionExtra"}, {"ref"}, {"5"}}},
     "VideoOptionExtra ref=5：x264 选项已略去",
     "VideoOptionExtra ref=5: x264 option dropped"},
    {{Code::NotX264, {{"VideoEncoder"}, {"x265"}}},
     "VideoEncoder \"x265\"：配置文件只能保存 x264（H264），其余视频设置照样保留",
     "VideoEncoder \"x265\": a profile holds x264 (H264) only; its other video settings are kept"},
    {{Code::NotHandBrakeRate, {{"VideoFramerate"}, {"31"}}},
     "VideoFramerate \"31\"：不是 HandBrake 的帧率，配置文件的帧率与输入相同",
     "VideoFramerate \"31\": not a HandBrake rate; the profile follows the source"},
    {{Code::SourceRateKept, {{"VideoFramerateMode"}, {"cfr"}}},
     "VideoFramerateMode \"cfr\" 且帧率与输入相同：配置文件沿用输入的时间戳",
     "VideoFramerateMode \"cfr\" with the source's rate: the profile follows the source's timing"},
    {{Code::PeakRateMadeConstant, {{"VideoFramerateMode"}, {"pfr"}, {"23.976"}}},
     "VideoFramerateMode \"pfr\"：峰值帧率改为恒定帧率 23.976",
     "VideoFramerateMode \"pfr\": a peak rate becomes the constant rate 23.976"},
    {{Code::VariableRateMadeConstant, {{"VideoFramerateMode"}, {"vfr"}, {"25"}}},
     "VideoFramerateMode \"vfr\"：可变帧率改为恒定帧率 25",
     "VideoFramerateMode \"vfr\": a variable rate becomes the constant rate 25"},
    {{Code::NotBitrate, {{"AudioBitrate"}, {"0.0"}, {"128 kbit/s"}}},
     "AudioBitrate 0.0：不是码率，配置文件取 128 kbit/s",
     "AudioBitrate 0.0: not a bitrate; the profile takes 128 kbit/s"},
    {{Code::NoBitrate, {{"VideoAvgBitrate"}, {"1000"}}},
     "VideoAvgBitrate 未给出：没有码率，配置文件取 1000",
     "VideoAvgBitrate absent: not a bitrate; the profile takes 1000"},
    {{Code::MoreThanProfileHolds, {{"PictureWidth"}, {"5000000000"}, {"1000000000"}}},
     "PictureWidth 5000000000：超出配置文件能保存的值，配置文件取 1000000000",
     "PictureWidth 5000000000: more than a profile holds; the profile takes 1000000000"},
    {{Code::NotQualityType, {{"VideoQualityType"}, {"3"}, {"22"}}},
     "VideoQualityType 3：既不是码率也不是画质，配置文件取恒定量化器 22",
     "VideoQualityType 3: not a bitrate or quality; the profile takes constant quantizer 22"},
    {{Code::QualityMadeQuantizer, {{"VideoQualitySlider"}, {"20.5"}, {"20"}}},
     "VideoQualitySlider 20.5：恒定画质（RF）改为恒定量化器 20",
     "VideoQualitySlider 20.5: constant quality (RF) becomes constant quantizer 20"},
    {{Code::OtherQualityScale, {{"VideoQualitySlider"}, {"24.0"}, {"x265"}, {"24"}}},
     "VideoQualitySlider 24.0：x265 的画质刻度与 x264 不同，配置文件取 x264 恒定量化器 24",
     "VideoQualitySlider 24.0: x265's quality scale is not x264's; the profile takes x264 "
     "constant quantizer 24"},
    {{Code::NoKeyInterval, {{"VideoOptionExtra"}, {"keyint"}, {"250"}}},
     "VideoOptionExtra 中没有 keyint：HandBrake 以输入十秒的帧数为关键帧间隔，配置文件取 250",
     "VideoOptionExtra without keyint: HandBrake keeps ten seconds of the source's frames; the "
     "profile takes 250"},
    {{Code::NotX264Preset, {{"VideoPreset"}, {"speed"}}},
     "VideoPreset \"speed\"：不是 x264 preset，已略去",
     "VideoPreset \"speed\": not an x264 preset; dropped"},
    {{Code::NotH264Profile, {{"VideoProfile"}, {"main10"}}},
     "VideoProfile \"main10\"：不是配置文件能保存的 H264 profile，已略去",
     "VideoProfile \"main10\": not an H264 profile a profile holds; dropped"},
    {{Code::TenBitNeedsProfile, {{"VideoEncoder"}, {"x264_10bit"}, {"high10"}}},
     "VideoEncoder \"x264_10bit\"：10 位输出需要 high10 profile，配置文件取 high10",
     "VideoEncoder \"x264_10bit\": 10-bit output needs the high10 profile; the profile takes "
     "high10"},
    {{Code::ExtraTune, {{"VideoTune"}, {"grain"}}},
     "VideoTune \"grain\"：配置文件只保存一个 tune，已略去",
     "VideoTune \"grain\": a profile holds one tune; dropped"},
    {{Code::PixelShapeKept, {{"PicturePAR"}, {"custom"}}},
     "PicturePAR \"custom\"：未设尺寸的配置文件保留输入的像素形状",
     "PicturePAR \"custom\": a profile without a size keeps the input's pixel shape"},
    {{Code::PixelsMadeSquare, {{"PicturePAR"}, {"auto"}}},
     "PicturePAR \"auto\"：配置文件中固定尺寸的像素是正方形",
     "PicturePAR \"auto\": a fixed size has square pixels in a profile"},
    {{Code::LargestSizeMadeFixed, {{"PictureWidth"}, {"1280"}, {"PictureHeight"}, {"720"}}},
     "PictureWidth 1280，PictureHeight 720：保持宽高比的最大尺寸改为固定尺寸",
     "PictureWidth 1280, PictureHeight 720: a largest size keeping the aspect ratio becomes the "
     "fixed size"},
    {{Code::AllAudioTracks, {{"AudioTrackSelectionBehavior"}, {"all"}}},
     "AudioTrackSelectionBehavior \"all\"：配置文件只编码一条音轨",
     "AudioTrackSelectionBehavior \"all\": a profile encodes one audio track"},
    {{Code::ExtraAudioTracks, {{"AudioList"}, {"3"}}},
     "AudioList：3 条音轨，配置文件只保存第一条",
     "AudioList: 3 audio tracks; a profile holds the first only"},
    {{Code::NotAacOrMp3, {{"AudioEncoder"}, {"opus"}}},
     "AudioEncoder \"opus\"：配置文件只能保存 AAC 或 MP3，改用 AAC",
     "AudioEncoder \"opus\": a profile holds AAC or MP3; AAC is used"},
    {{Code::WrongType, {{"Web"}, {"VideoEncoder"}, Marked("字符串"), Marked("数组")}},
     "预设 \"Web\"：VideoEncoder 应为字符串，实为 数组",
     "preset \"Web\": VideoEncoder: expected a string, got an array"},
    {{Code::UnstorableText, {{"\"a\\u0000b\""}, {"PresetDescription"}}},
     "预设 \"a\\u0000b\"：PresetDescription 含 U+0000，配置文件无法保存",
     "preset \"a\\u0000b\": PresetDescription: U+0000 cannot be stored in a profile file"},
    {{Code::DuplicateKey, {{"Web"}, {"\"VideoTune\""}}},
     "预设 \"Web\"：键 \"VideoTune\" 出现了不止一次",
     "preset \"Web\": duplicate key \"VideoTune\""},
    {{Code::NotObjects, {{"Web"}, {"AudioList"}, {"true"}}},
     "预设 \"Web\"：AudioList 应为对象，实为 true",
     "preset \"Web\": AudioList: expected objects, got true"},
    {{Code::NotJson, {{"malformed JSON at line 2, column 3: unterminated string"}}},
     "不是 HandBrake 预设文件：malformed JSON at line 2, column 3: unterminated string",
     "not a HandBrake preset file: malformed JSON at line 2, column 3: unterminated string"},
    {{Code::NoPresetListOrName, {{"PresetList"}, {"PresetName"}}},
     "不是 HandBrake 预设文件：既没有 PresetList 也没有 PresetName",
     "not a HandBrake preset file: no PresetList and no PresetName"},
    {{Code::ListWithoutPreset, {}},
     "不是 HandBrake 预设文件：其列表中没有预设",
     "not a HandBrake preset file: its list holds no preset"},
    {{Code::PresetListEmpty, {{"PresetList"}}},
     "不是 HandBrake 预设文件：其 PresetList 中没有预设",
     "not a HandBrake preset file: its PresetList holds no preset"},
    {{Code::SeveralPresets, {{"2"}, {"\"Web\", \"Phone\""}}},
     "文件中有 2 个预设，请用 --preset 选择其一：\"Web\", \"Phone\"",
     "2 presets; choose one with --preset: \"Web\", \"Phone\""},
    {{Code::NoPresetNamed, {{"TV"}, {"\"Web\", \"Phone\""}}},
     "没有名为 \"TV\" 的预设，文件中有：\"Web\", \"Phone\"",
     "no preset named \"TV\"; the file holds: \"Web\", \"Phone\""},
    {{Code::SeveralPresetsNamed, {{"2"}, {"Web"}, {"\"/A/Web\", \"/B/Web\""}}},
     "有 2 个预设名为 \"Web\"，请按所在文件夹选择其一：\"/A/Web\", \"/B/Web\"",
     "2 presets named \"Web\"; choose one by its folders: \"/A/Web\", \"/B/Web\""},
};

class HandBrakeNoteTest : public ::testing::Test {
protected:
    // The tests choose a language and don't set it back in their bodies. GoogleTest makes a new
    // fixture object for each test, so this member is constructed before the body runs and
    // destroyed after it, even when an expectation has failed.
    CWordsRestored m_restored;
};

TEST_F(HandBrakeNoteTest, EveryCodeIsWordedInBothLanguages) {
    // A set, so a second row for the same code, say with other words, doesn't change the count
    // checked at the end.
    std::set<int> codes;
    for (const NoteCase& c : kCases) {
        // The expectations in the loop don't stop the test, so several rows can fail in one run;
        // this adds the English text of the row to each failure.
        SCOPED_TRACE(c.english);
        codes.insert(static_cast<int>(c.note.code));
        // HandBrakeNoteText takes no language, so the choice has to come before the call. The same
        // note is then worded again in English, which shows that it isn't tied to the language
        // chosen first.
        CWords::Choose("zh_CN");
        EXPECT_EQ(HandBrakeNoteText(c.note), c.chinese);
        CWords::Choose("en");
        EXPECT_EQ(HandBrakeNoteText(c.note), c.english);
    }
    // Fails when a code has no row. Codes count up from 0, so the last value plus one is their
    // number: the 36 different codes in the table match a SeveralPresetsNamed of 35. This holds
    // only while SeveralPresetsNamed is the last code; one added after it needs a row and has to
    // take its place here.
    EXPECT_EQ(codes.size(), static_cast<std::size_t>(Code::SeveralPresetsNamed) + 1);
}

// A word from the file is placed as it is, whatever it holds: never worded, never filled.
TEST_F(HandBrakeNoteTest, WordsFromTheFileStayAsWritten) {
    // English is needed here: in Chinese a translated word and an untouched one would look the
    // same, and the test would prove nothing.
    CWords::Choose("en");
    // The value holds "裁剪已略去", which the SettingDropped row turns into "cropping dropped" when
    // marked, between two pieces that look like numbered places to fill. Unmarked, all of it comes
    // through unchanged.
    EXPECT_EQ(HandBrakeNoteText({Code::ExtraTune, {{"VideoTune"}, {"%1 裁剪已略去 %2"}}}),
              "VideoTune \"%1 裁剪已略去 %2\": a profile holds one tune; dropped");
    // Here the whole value equals a word that has a translation: marked, "字符串" becomes "a string"
    // in the WrongType row. An unmarked word has to stay Chinese even on such an exact match.
    EXPECT_EQ(HandBrakeNoteText({Code::NotX264Preset, {{"VideoPreset"}, {"字符串"}}}),
              "VideoPreset \"字符串\": not an x264 preset; dropped");
}

} // namespace
