/*
 * Checks that a strict warning travels as data and that its English sentence is made from that
 * data. The first test takes warnings from StrictCheck and compares their parts before turning the
 * same list into text. The second builds warnings by hand, so that it controls the words that fill
 * each sentence.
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
    // Mode 0 is CQP, where the quantizer counts; in the default ABR mode a qpConstant of 70 raises
    // no warning. Width is set last yet reported first, because warnings follow record order.
    profile.h264.rcMode = 0;
    profile.h264.qpConstant = 70;
    profile.common.width = -5;
    const std::vector<FieldWarning> warnings = StrictCheck(profile);
    ASSERT_EQ(warnings.size(), 2U);

    EXPECT_EQ(warnings[0].field->info.key, "common.width");
    EXPECT_EQ(warnings[0].field->name, "Width");
    EXPECT_EQ(warnings[0].code, WarningCode::Negative);
    // std::get throws if the variant holds another type, so this also pins the type that carries
    // the value.
    EXPECT_EQ(std::get<std::int32_t>(warnings[0].value), -5);

    EXPECT_EQ(warnings[1].field->info.key, "h264.qpConstant");
    EXPECT_EQ(warnings[1].code, WarningCode::OutsideRange);
    EXPECT_EQ(std::get<std::uint8_t>(warnings[1].value), 70);
    EXPECT_EQ(warnings[1].words, (std::vector<std::string>{"0", "69"}));

    EXPECT_EQ(WarningTexts(warnings), (std::vector<std::string>{
                                          "common.width -5 is negative",
                                          "h264.qpConstant 70 is outside 0–69",
                                      }));
}

TEST(FieldWarningTest, EnglishTextsFillEveryPlaceholder) {
    const profile_format::Element& aacBitrate = *profile_format::FindField("aac.bitrate");
    const profile_format::Element& rate = *profile_format::FindField("common.framerate");
    struct Case {
        FieldWarning warning;
        std::string text;
    };
    // Words fill the placeholders by position, counted from zero. The last case has the single
    // word "1", so the lower bound becomes 1 and {1} stays in the text.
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

} // namespace
