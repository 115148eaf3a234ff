/*
 * Changes a few fields of a default ProfileSettings and compares the warnings from StrictCheck
 * word for word and in order. The check takes the profile alone, or also the unread list that
 * ReadProfileFromMemory returns for texts it could not take; those warnings quote the file's text
 * and the value used instead. WarningTexts turns the warnings into strings to compare. Their
 * language is set through CWords::Choose and outlives a test, so the test that changes it ends by
 * choosing English.
 */
#include "fields/strict_check.h"
#include "words/words.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// One change to a default profile and the complete list it must produce. The vector is compared as
// a whole, so an extra warning fails the case just as a missing one does.
struct WarningCase {
    std::string what;
    std::function<void(ProfileSettings&)> change;
    std::vector<std::string> warnings;
};

TEST(StrictCheckTest, DefaultProfileIsClean) {
    // The tables below lean on this: with a silent default profile, a warning seen after a change
    // comes from that change.
    EXPECT_TRUE(StrictCheck(ProfileSettings{}).empty());
}

TEST(StrictCheckTest, WarnsOncePerValueThePagesCannotShowOrWouldCorrect) {
    // Whether a value is checked can depend on other fields. The default mode is ABR, so a bad
    // bitrate is warned about with no other change, but the quantizer case must switch rcMode
    // first. A negative width is warned about even while the size follows the input; an odd one
    // needs sizeDefault off. 144000 shows that the AAC bitrate is looked up in a list, not held to
    // a range: it lies between 10000 and 256000, which are both accepted.
    const WarningCase cases[] = {
        {"rate-control code",
         [](ProfileSettings& p) { p.h264.rcMode = 3; },
         {"h264.rcMode 3 is not a rate-control mode (2 ABR, 0 CQP, 4 CBR)"}},
        {"ABR bitrate above",
         [](ProfileSettings& p) { p.h264.bitrate = 5001; },
         {"h264.bitrate 5001 is outside 1–5000"}},
        {"CBR bitrate below",
         [](ProfileSettings& p) {
             // Mode 4 uses the bitrate as ABR does, so 0 falls below the lower bound of 1.
             p.h264.rcMode = 4;
             p.h264.bitrate = 0;
         },
         {"h264.bitrate 0 is outside 1–5000"}},
        {"CQP quantizer",
         [](ProfileSettings& p) {
             // Mode 0 makes the quantizer count: 70 is one past the top here, while in ABR even
             // 255 passes.
             p.h264.rcMode = 0;
             p.h264.qpConstant = 70;
         },
         {"h264.qpConstant 70 is outside 0–69"}},
        {"keyframe interval above",
         [](ProfileSettings& p) { p.h264.maxKeyInt = 251; },
         {"h264.maxKeyInt 251 is outside 0–250"}},
        {"keyframe interval below",
         [](ProfileSettings& p) { p.h264.maxKeyInt = -1; },
         {"h264.maxKeyInt -1 is outside 0–250"}},
        {"preset",
         [](ProfileSettings& p) { p.h264.preset = 11; },
         {"h264.preset 11 is outside 0–10"}},
        {"profile",
         [](ProfileSettings& p) { p.h264.profile = 5; },
         {"h264.profile 5 is outside 0–4"}},
        {"tune", [](ProfileSettings& p) { p.h264.tune = 255; }, {"h264.tune 255 is outside 0–8"}},
        {"MPEG version",
         [](ProfileSettings& p) { p.aac.mpegVersion = 2; },
         {"aac.mpegVersion 2 is outside 0–1"}},
        {"object type low",
         [](ProfileSettings& p) { p.aac.objectType = 0; },
         {"aac.objectType 0 is outside 1–4"}},
        {"object type high",
         [](ProfileSettings& p) { p.aac.objectType = 5; },
         {"aac.objectType 5 is outside 1–4"}},
        {"output format",
         [](ProfileSettings& p) { p.aac.outputType = -1; },
         {"aac.outputType -1 is outside 0–1"}},
        {"AAC bitrate",
         [](ProfileSettings& p) { p.aac.bitrate = 144000; },
         {"aac.bitrate 144000 is not one of the 21 listed bitrates"}},
        {"audio codec",
         [](ProfileSettings& p) { p.common.audioEncoder = "aac"; },
         {R"(common.audioEncoder "aac" is not one of "AAC", "MP3")"}},
        {"video codec",
         [](ProfileSettings& p) { p.common.videoEncoder = "H265"; },
         {R"(common.videoEncoder "H265" is not one of "H264")"}},
        {"width", [](ProfileSettings& p) { p.common.width = -5; }, {"common.width -5 is negative"}},
        {"height",
         [](ProfileSettings& p) { p.common.height = -2147483647 - 1; },
         {"common.height -2147483648 is negative"}},
        {"frame rate zero",
         [](ProfileSettings& p) { p.common.framerateDefault = false; },
         {"common.framerate 0 is not a positive frame rate"}},
        {"frame rate negative",
         [](ProfileSettings& p) {
             // The frame rate is judged once it no longer follows the input. The case above clears
             // just this flag and is warned about 0, the value a default profile holds.
             p.common.framerateDefault = false;
             p.common.framerate = -25.0;
         },
         {"common.framerate -25 is not a positive frame rate"}},
        {"frame rate not a number",
         [](ProfileSettings& p) {
             p.common.framerateDefault = false;
             // NaN compares false with every number, so a plain <= 0 test would let it through;
             // the check has to ask whether the rate is above 0 or look for NaN. The warning shows
             // it as null.
             p.common.framerate = std::nan("");
         },
         {"common.framerate null is not a positive frame rate"}},
        {"keyframe interval zero",
         [](ProfileSettings& p) { p.h264.maxKeyInt = 0; },
         {"h264.maxKeyInt 0 makes every frame a keyframe (x264 -g 0 encodes intra only, "
          "a far larger file at the same quality)"}},
        {"odd width and height",
         [](ProfileSettings& p) {
             // Two odd sizes give two warnings, width first. The size suggested for 853 is one
             // lower, 852, but for 1 it is 2, as going down would give 0.
             p.common.sizeDefault = false;
             p.common.width = 853;
             p.common.height = 1;
         },
         {"common.width 853 is odd; H264 in 4:2:0 (-pix_fmt yuv420p) refuses it: use an even "
          "size such as 852",
          "common.height 1 is odd; H264 in 4:2:0 (-pix_fmt yuv420p) refuses it: use an even "
          "size such as 2"}},
        {"several, in record order",
         [](ProfileSettings& p) {
             // Set in the order h264, common, aac, but warned about as common, aac, h264: the
             // order does not depend on which field was touched first.
             p.h264.tune = 9;
             p.common.width = -1;
             p.aac.bitrate = 1;
         },
         {"common.width -1 is negative", "aac.bitrate 1 is not one of the 21 listed bitrates",
          "h264.tune 9 is outside 0–8"}},
    };
    for (const WarningCase& c : cases) {
        // A new profile for each case keeps one change from showing up in the next.
        ProfileSettings profile;
        c.change(profile);
        EXPECT_EQ(WarningTexts(StrictCheck(profile)), c.warnings) << c.what;
    }
}

// Values at the edges of what the pages show, and values that only matter in another
// mode or while following the input, are clean.
TEST(StrictCheckTest, EdgesAndInactiveValuesAreClean) {
    // The counterpart of the table above: here each change must leave the list empty. Together the
    // two pin a bound from both sides, such as bitrate 5000 clean and 5001 warned about, or
    // quantizer 69 clean and 70 warned about in mode 0.
    const std::function<void(ProfileSettings&)> changes[] = {
        [](ProfileSettings& p) { p.h264.bitrate = 1; },
        [](ProfileSettings& p) { p.h264.bitrate = 5000; },
        [](ProfileSettings& p) { p.h264.qpConstant = 255; }, // ABR: the quantizer is unused
        [](ProfileSettings& p) {
            p.h264.rcMode = 0;
            p.h264.qpConstant = 69;
            p.h264.bitrate = -7; // CQP: the bitrate is unused
        },
        [](ProfileSettings& p) {
            p.h264.rcMode = 4;
            p.h264.bitrate = 5000;
        },
        [](ProfileSettings& p) { p.h264.maxKeyInt = 1; },
        [](ProfileSettings& p) { p.common.width = 853; }, // follows the input
        [](ProfileSettings& p) {
            // With a fixed size the parity matters, and 852 by 480 is even both ways. The 853
            // above passes because the input decides the size there.
            p.common.sizeDefault = false;
            p.common.width = 852;
            p.common.height = 480;
        },
        [](ProfileSettings& p) {
            // The ends 10, 0 and 0 still belong to their ranges; preset 11 in the table above is
            // the first value past the top.
            p.h264.preset = 10;
            p.h264.profile = 0;
            p.h264.tune = 0;
        },
        [](ProfileSettings& p) {
            p.aac.mpegVersion = 1;
            p.aac.objectType = 4;
            p.aac.outputType = 1;
            p.aac.bitrate = 140000;
        },
        [](ProfileSettings& p) { p.aac.bitrate = 10000; },
        [](ProfileSettings& p) { p.aac.bitrate = 256000; },
        [](ProfileSettings& p) { p.common.audioEncoder = "MP3"; },
        [](ProfileSettings& p) { p.common.framerate = -1.0; }, // follows the input
        [](ProfileSettings& p) {
            p.common.framerateDefault = false;
            // The rate must be above 0, with no smallest step, so 0.001 passes.
            p.common.framerate = 0.001;
        },
        [](ProfileSettings& p) {
            p.common.sizeDefault = false;
            // A width of 0 is neither negative nor odd, so it stays silent even with a fixed size.
            p.common.width = 0;
        },
    };
    for (const auto& change : changes) {
        ProfileSettings profile;
        change(profile);
        // The operand after << is evaluated when the expectation fails, and then the list has a
        // first entry. On an empty list front() would be undefined behaviour.
        EXPECT_TRUE(StrictCheck(profile).empty()) << WarningText(StrictCheck(profile).front());
    }
}

// The reader says which texts it did not take as what they say; the check names each.
TEST(StrictCheckTest, NamesEachTextTheReaderDidNotTake) {
    // Four texts here do not fit their fields: 12abc has trailing letters, 4294967296 is one past
    // the largest unsigned 32-bit number, inf is not accepted as a number, and the tune -1 lies
    // outside 0–255. The same -1 is a proper value for a flag, so both Default elements are read
    // and size and frame rate follow the input.
    const std::string file =
        "<Profile><Version>1.0</Version><Name>n</Name><Description></Description>"
        "<EnableAudio>-1</EnableAudio><EnableVideo>-1</EnableVideo><VideoParams><Size>"
        "<Width>12abc</Width><Height>4294967296</Height><Default>-1</Default></Size><Framerate>"
        "<Value>inf</Value><Default>-1</Default></Framerate><VideoEncoder>H264</VideoEncoder>"
        "<EncoderParams><RCControl>2</RCControl><Bitrate>1000</Bitrate><QPConstant>23"
        "</QPConstant><MaxKeyInt>250</MaxKeyInt><BPreset>0</BPreset><Preset>5</Preset>"
        "<Profile>4</Profile><Tune>-1</Tune></EncoderParams></VideoParams><AudioParams>"
        "<Version>0</Version><ObjectType>1</ObjectType><OutputType>0</OutputType>"
        "<Bitrate>128000</Bitrate></AudioParams><AudioEncoder>AAC</AudioEncoder></Profile>";
    ProfileSettings profile;
    // Unread texts do not fail the load. It succeeds, leaves a replacement value in the profile
    // and lists the text in unread, so a caller that ignores unread would not notice them.
    const ProfileLoadResult loaded = ReadProfileFromMemory(file.data(), file.size(), profile);
    ASSERT_TRUE(loaded) << loaded.Describe();
    // The replacements bring no second warning: width, height and frame rate became 0, which is
    // silent while they follow the input, and tune became 8, the top of its 0–8.
    EXPECT_EQ(WarningTexts(StrictCheck(profile, loaded.unread)),
              (std::vector<std::string>{
                  "common.width \"12abc\" in the file does not read as a whole number "
                  "0–4294967295; taken as 0",
                  "common.height \"4294967296\" in the file does not read as a whole number "
                  "0–4294967295; taken as 0",
                  "common.framerate \"inf\" in the file does not read as a number; taken as 0",
                  "h264.tune \"-1\" in the file does not read as a whole number 0–255; taken as 8",
              }));
}

// What a file's text should read as is worded with the rest of the warning: wholly
// Chinese in the window's language, the command-line tool's English unchanged.
TEST(StrictCheckTest, AnUnreadTextSaysWhatItShouldReadAsInEitherLanguage) {
    // Five fields are spoiled: a flag, an unsigned number, a decimal number, a 0–255 number and a
    // signed 32-bit one. The range quoted is the one the text is read with, not the narrower one
    // the value is checked against: tune says 0–255 here but 0–8 in the table of warnings.
    const std::string file =
        "<Profile><Version>1.0</Version><Name>n</Name><Description></Description>"
        "<EnableAudio>yes</EnableAudio><EnableVideo>-1</EnableVideo><VideoParams><Size>"
        "<Width>12abc</Width><Height>480</Height><Default>-1</Default></Size><Framerate>"
        "<Value>nan</Value><Default>-1</Default></Framerate><VideoEncoder>H264</VideoEncoder>"
        "<EncoderParams><RCControl>2</RCControl><Bitrate>1000</Bitrate><QPConstant>23"
        "</QPConstant><MaxKeyInt>250</MaxKeyInt><BPreset>0</BPreset><Preset>5</Preset>"
        "<Profile>4</Profile><Tune>x</Tune></EncoderParams></VideoParams><AudioParams>"
        "<Version>0</Version><ObjectType>1</ObjectType><OutputType>0</OutputType>"
        "<Bitrate>12k</Bitrate></AudioParams><AudioEncoder>AAC</AudioEncoder></Profile>";
    ProfileSettings profile;
    // Read once, before the loop chooses a language. Both expected lists come from the same unread
    // entries, so these must carry what was wrong and not a finished sentence.
    const ProfileLoadResult loaded = ReadProfileFromMemory(file.data(), file.size(), profile);
    ASSERT_TRUE(loaded) << loaded.Describe();
    struct Case {
        const char* language;
        std::vector<std::string> warnings;
    };
    // The replacement depends on the field: true for enableAudio, 0 for width and frame rate, 8
    // for tune, 128000 for the AAC bitrate. All five are acceptable to the other checks, so each
    // list holds exactly five warnings.
    const Case cases[] = {
        {"zh_CN",
         {"common.enableAudio 文件中的 \"yes\" 不能读作标志（-1 或 0），按 true 处理",
          "common.width 文件中的 \"12abc\" 不能读作整数（0–4294967295），按 0 处理",
          "common.framerate 文件中的 \"nan\" 不能读作数值，按 0 处理",
          "h264.tune 文件中的 \"x\" 不能读作整数（0–255），按 8 处理",
          "aac.bitrate 文件中的 \"12k\" 不能读作整数（-2147483648–2147483647），按 128000 处理"}},
        {"en",
         {"common.enableAudio \"yes\" in the file does not read as a flag (-1 or 0); taken as "
          "true",
          "common.width \"12abc\" in the file does not read as a whole number 0–4294967295; "
          "taken as 0",
          "common.framerate \"nan\" in the file does not read as a number; taken as 0",
          "h264.tune \"x\" in the file does not read as a whole number 0–255; taken as 8",
          "aac.bitrate \"12k\" in the file does not read as a whole number "
          "-2147483648–2147483647; taken as 128000"}},
    };
    for (const Case& c : cases) {
        // Must come before the check, because the text is worded in the language in force while
        // StrictCheck and WarningTexts run.
        CWords::Choose(c.language);
        EXPECT_EQ(WarningTexts(StrictCheck(profile, loaded.unread)), c.warnings) << c.language;
    }
    // The cases already end on English; this line keeps that true if they are reordered.
    CWords::Choose("en");
}

} // namespace
