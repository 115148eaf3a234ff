/*
 * Checks what a FieldWarning holds and how it becomes an English sentence. StrictCheck produces
 * the warnings of the first test from a profile; the other two tests build theirs by hand and pass
 * them to WarningText, which picks the sentence by code and fills in the field's key, the value
 * and the words. The last test is a table with a row count tied to WarningCode at compile time, so
 * a new code or a changed sentence has to be entered here too.
 */
#include "fields/field_warning.h"
#include "fields/strict_check.h"
#include "profile/profile_format.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// A warning is data first: the field's row, a code and the words; the English text is
// made from them in one place.
TEST(FieldWarningTest, StrictWarningsCarryTheirFieldCodeValueAndWords) {
    ProfileSettings profile;
    // rcMode 0 is accepted and draws no warning; the two values that do are the quantizer and the
    // width.
    profile.h264.rcMode = 0;
    profile.h264.qpConstant = 70;
    profile.common.width = -5;
    const std::vector<FieldWarning> warnings = StrictCheck(profile);
    // Fatal because the elements are indexed next. Width comes first although it was set last: the
    // order follows the fields, common before h264.
    ASSERT_EQ(warnings.size(), 2U);

    EXPECT_EQ(warnings[0].field->info.key, "common.width");
    EXPECT_EQ(warnings[0].field->name, "Width");
    EXPECT_EQ(warnings[0].code, WarningCode::Negative);
    // std::get throws if the variant holds another type, so this also pins the type of the stored
    // value: a 32-bit integer here and an 8-bit one for the quantizer.
    EXPECT_EQ(std::get<std::int32_t>(warnings[0].value), -5);

    EXPECT_EQ(warnings[1].field->info.key, "h264.qpConstant");
    EXPECT_EQ(warnings[1].code, WarningCode::OutsideRange);
    EXPECT_EQ(std::get<std::uint8_t>(warnings[1].value), 70);
    // The bounds travel as text, the lower one first. The outer parentheses keep the macro from
    // splitting the braced list at its comma.
    EXPECT_EQ(warnings[1].words, (std::vector<std::string>{"0", "69"}));

    // The 8-bit 70 has to be turned into a number for the text; streamed as it is, a std::uint8_t
    // would come out as the character F.
    EXPECT_EQ(WarningTexts(warnings), (std::vector<std::string>{
                                          "common.width -5 is negative",
                                          "h264.qpConstant 70 is outside 0–69",
                                      }));
}

TEST(FieldWarningTest, EnglishTextsFillEveryPlaceholder) {
    // The results are dereferenced at once, so the keys have to be spelled as in the field table.
    // The warnings below hold the addresses of these rows.
    const profile_format::Element& aacBitrate = *profile_format::FindField("aac.bitrate");
    const profile_format::Element& rate = *profile_format::FindField("common.framerate");
    struct Case {
        FieldWarning warning;
        std::string text;
    };
    // Words fill the gaps by position. For UnitSlip they are the limit, the unit and the corrected
    // value: 96 is below 1000 bit/s, a k before the unit gives kbit/s, and 96 * 1000 is 96000. The
    // FfmpegMarkedMpeg4 sentence uses its words alone and leaves out key and value. A whole double
    // prints without decimals, 31.0 as 31.
    const std::vector<Case> cases = {
        {{&aacBitrate, WarningCode::UnitSlip, std::int32_t{96}, {"1000", "bit/s", "96000"}},
         "aac.bitrate 96 is below 1000 bit/s; written as given (for 96 kbit/s give 96000)"},
        {{&rate, WarningCode::FfmpegNotFrameRate, -1.5, {"-r"}},
         "common.framerate -1.5 is not a frame rate; -r left out"},
        {{&rate, WarningCode::HandBrakeNearestRate, 31.0, {"30"}},
         "common.framerate 31 is not one of HandBrake's frame rates; 30 is used"},
        {{&aacBitrate, WarningCode::FfmpegMarkedMpeg4, std::int32_t{1}, {"MPEG-2", "LC"}},
         "MPEG-2 AAC LC: FFmpeg keeps to its tools but marks the stream as MPEG-4 AAC"},
        // A word the warning lacks stays visible rather than vanishing.
        {{&rate, WarningCode::OutsideRange, 0.0, {"1"}}, "common.framerate 0 is outside 1–{1}"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WarningText(c.warning), c.text);
    }
}

// Every code as the command-line tool prints it, in English from the catalogue.
TEST(FieldWarningTest, EveryCodeInTheCommandLinesEnglish) {
    // One field serves for all codes, even where the sentence makes no sense for a width, since
    // only the wording is checked.
    const profile_format::Element& width = *profile_format::FindField("common.width");
    struct Case {
        WarningCode code;
        const char* text;
    };
    // Numbered words make a swapped gap visible: UnreadText puts w0 and w1 before the value 7,
    // UnitSlip uses all three words, and HandBrakeNoConstantQuantizer repeats w0 three times.
    const Case cases[] = {
        {WarningCode::OutsideRange, "common.width 7 is outside w0–w1"},
        {WarningCode::NotOneOfNames, "common.width 7 is not one of w0"},
        {WarningCode::Negative, "common.width 7 is negative"},
        {WarningCode::NotPositiveFrameRate, "common.width 7 is not a positive frame rate"},
        {WarningCode::NotListedBitrate, "common.width 7 is not one of the w0 listed bitrates"},
        {WarningCode::NotRateControlMode, "common.width 7 is not a rate-control mode (w0)"},
        {WarningCode::UnreadText, "common.width w0 in the file does not read as w1; taken as 7"},
        {WarningCode::OddPictureSize, "common.width 7 is odd; H264 in 4:2:0 (-pix_fmt yuv420p) "
                                      "refuses it: use an even size such as w0"},
        {WarningCode::KeyframeEveryFrame,
         "common.width 7 makes every frame a keyframe (x264 -g 0 encodes intra only, a far larger "
         "file at the same quality)"},
        {WarningCode::UnitSlip,
         "common.width 7 is below w0 w1; written as given (for 7 kw1 give w2)"},
        {WarningCode::FfmpegNoVideoEncoder,
         "common.width 7 has no FFmpeg encoder; video options left out"},
        {WarningCode::FfmpegNoAudioEncoder,
         "common.width 7 has no FFmpeg encoder; audio options left out"},
        {WarningCode::FfmpegNoRateControl,
         "common.width 7 is not a rate-control mode; rate control left to the encoder"},
        {WarningCode::FfmpegNotBitrate, "common.width 7 is not a bitrate; w0 left out"},
        {WarningCode::FfmpegNegative, "common.width 7 is negative; w0 left out"},
        {WarningCode::FfmpegOutsideListOf, "common.width 7 is outside the list of w0; w1 left out"},
        {WarningCode::FfmpegOutsideList, "common.width 7 is outside the list; w0 left out"},
        {WarningCode::FfmpegNotPictureSize, "common.width 7 is not a picture size; w0 left out"},
        {WarningCode::FfmpegNotFrameRate, "common.width 7 is not a frame rate; w0 left out"},
        {WarningCode::FfmpegNoAacProfile,
         "w0 AAC w1 has no profile in FFmpeg's aac encoder; -profile:a left out"},
        {WarningCode::FfmpegMarkedMpeg4,
         "w0 AAC w1: FFmpeg keeps to its tools but marks the stream as MPEG-4 AAC"},
        {WarningCode::FfmpegOutputFormatToContainer,
         "common.width 7 is outside the list; the output format is left to the container"},
        {WarningCode::FfmpegNeedsAudioOnly,
         "common.width 7 (w0) needs an audio-only output; -f w1 left out while video is enabled"},
        {WarningCode::HandBrakeNoRateControl,
         "common.width 7 is not a rate-control mode; HandBrake's default quality is used"},
        {WarningCode::HandBrakeNotBitrate,
         "common.width 7 is not a bitrate; HandBrake's default quality is used"},
        {WarningCode::HandBrakeNotPictureSize,
         "common.width 7 is not a picture size; the preset keeps the source's"},
        {WarningCode::HandBrakeNotFrameRate,
         "common.width 7 is not a frame rate; the preset keeps the source's"},
        {WarningCode::HandBrakeNoAudioEncoder,
         "common.width 7 has no HandBrake encoder; the preset uses AAC"},
        {WarningCode::HandBrakeAlwaysVideo,
         "common.width 7 has no HandBrake setting: HandBrake always encodes video"},
        {WarningCode::HandBrakeNotH264, "common.width 7 is not H264; the preset uses x264"},
        {WarningCode::HandBrakeNoKeyInterval,
         "common.width 7 is not a keyframe interval; HandBrake's own is used"},
        {WarningCode::HandBrakeOutsideList,
         "common.width 7 is outside the list; HandBrake's default is used"},
        {WarningCode::HandBrakeNoUserPreset,
         "common.width 7 (user define) has no x264 preset; HandBrake's medium is used"},
        {WarningCode::HandBrakeNearestRate,
         "common.width 7 is not one of HandBrake's frame rates; w0 is used"},
        {WarningCode::HandBrakeAudioBitrateTooLow,
         "common.width 7 is not a bitrate HandBrake can hold; its default is used"},
        {WarningCode::HandBrakeAudioBitrateRounded,
         "common.width 7 is not whole kbit/s; HandBrake gets w0 kbit/s"},
        {WarningCode::HandBrakeAacObjectType,
         "common.width 7 has no HandBrake setting: its AAC encoder writes Low Complexity"},
        {WarningCode::HandBrakeAacMpegVersion,
         "common.width 7 has no HandBrake setting: its AAC is marked MPEG-4"},
        {WarningCode::HandBrakeAacOutputType, "common.width 7 has no HandBrake setting: AAC goes "
                                              "into the container without ADTS headers"},
        {WarningCode::HandBrakeNoConstantQuantizer,
         "common.width 7 (constant quantizer) has no HandBrake mode: constant quality held by "
         "qpmin=w0:qpmax=w0 is used, so I and B frames get w0 too"},
    };
    // Compares the number of rows with the last enumerator plus one, which relies on codes
    // numbered from 0 without gaps. A code inserted before the last one stops the build until it
    // has a row; if another code becomes the last, its name belongs here.
    static_assert(std::size(cases) ==
                  static_cast<std::size_t>(WarningCode::HandBrakeNoConstantQuantizer) + 1);
    for (const Case& c : cases) {
        // The same value and three words go to each code; words that a sentence has no gap for are
        // ignored.
        const FieldWarning warning{&width, c.code, std::int32_t{7}, {"w0", "w1", "w2"}};
        EXPECT_EQ(WarningText(warning), c.text) << static_cast<int>(c.code);
    }
}

} // namespace
