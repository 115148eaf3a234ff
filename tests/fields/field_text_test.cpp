/*
 * Checks with tables how argument text and JSON values become typed field values, and how those
 * values are printed, described and warned about. One conversion table drives both ConvertArgument
 * and ConvertJson, so the two entry points have to keep the same rules. A key leads through
 * FindField to an Element, the converted value is compared in its shown form, and some tests also
 * assign it to a fresh ProfileSettings first. Messages are compared whole, so rewording one or
 * reordering a list of names breaks these tests.
 */
#include "fields/field_text.h"
#include "fields/field_warning.h"
#include "fields/json_text.h"

#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace {

using profile_format::Element;
using profile_format::FieldType;
using profile_format::FieldValue;
using profile_format::FindField;

struct FormatCase {
    // Integer rows name the alternative with in_place_type, so that 255 is really held as a
    // std::uint8_t and has to print as digits, not as a character.
    FieldValue value;
    std::string expected;
};

TEST(FieldTextTest, FormatGivesTheShownForm) {
    // Text is shown as a JSON string with its quotes escaped, and a whole double loses its
    // fraction: 25.0 prints as 25.
    const FormatCase cases[] = {
        {FieldValue(std::string("web \"720p\"")), R"("web \"720p\"")"},
        {FieldValue(true), "true"},
        {FieldValue(false), "false"},
        {FieldValue(std::in_place_type<std::int32_t>, -5), "-5"},
        {FieldValue(std::in_place_type<std::int32_t>, 2147483647), "2147483647"},
        {FieldValue(std::in_place_type<std::uint8_t>, 255), "255"},
        {FieldValue(std::in_place_type<std::uint8_t>, 0), "0"},
        {FieldValue(25.0), "25"},
        {FieldValue(29.97), "29.97"},
    };
    for (const FormatCase& c : cases) {
        EXPECT_EQ(FormatFieldValue(c.value), c.expected);
    }
}

struct ConversionCase {
    std::string key;
    std::string argument; // as set takes it
    // An accepted empty string is shown as two quote characters, so it cannot be confused with the
    // empty entry that marks a refusal.
    std::string shown;    // the converted value in the shown form; empty: refused
    std::string error;    // the refusal, key included
};

// set's argument form; the JSON form is checked below with the same table.
const ConversionCase kConversions[] = {
    // strings
    {"common.name", "web 720p", R"("web 720p")", ""},
    {"common.name", "", R"("")", ""},
    {"common.name", "42", R"("42")", ""},
    {"common.description", "基本配置", "\"基本配置\"", ""},
    {"common.name", "tab\tand\nnewline", R"("tab\tand\nnewline")", ""},
    // Characters XML forbids are taken; the save stores them as U+FFFD and says so.
    {"common.name", "bell\x07", R"("bell\u0007")", ""},
    {"common.audioEncoder", "a\xEF\xBF\xBF", "\"a\xEF\xBF\xBF\"", ""},
    {"common.videoEncoder", "\xff", "", "common.videoEncoder: is not valid UTF-8"},
    // booleans
    {"common.enableAudio", "true", "true", ""},
    {"common.enableVideo", "false", "false", ""},
    {"common.sizeDefault", "1", "", R"(common.sizeDefault: expected true or false, got "1")"},
    {"common.framerateDefault", "True", "",
     R"(common.framerateDefault: expected true or false, got "True")"},
    {"h264.bPreset", "", "", R"(h264.bPreset: expected true or false, got "")"},
    // signed 32-bit
    {"common.width", "-5", "-5", ""},
    {"common.height", "2147483647", "2147483647", ""},
    {"h264.bitrate", "-2147483648", "-2147483648", ""},
    {"h264.maxKeyInt", "-0", "0", ""},
    {"aac.bitrate", "2147483648", "",
     "aac.bitrate: 2147483648 does not fit a signed 32-bit integer (-2147483648–2147483647)"},
    {"aac.mpegVersion", "-2147483649", "",
     "aac.mpegVersion: -2147483649 does not fit a signed 32-bit integer (-2147483648–2147483647)"},
    {"aac.objectType", "1.5", "", "aac.objectType: expected an integer, got 1.5"},
    {"aac.outputType", "1.0", "", "aac.outputType: expected an integer, got 1.0"},
    {"common.width", "1e3", "", "common.width: expected an integer, got 1e3"},
    {"common.width", "abc", "", R"(common.width: expected an integer, got "abc")"},
    {"common.width", " 5", "", R"(common.width: expected an integer, got " 5")"},
    {"common.width", "0x10", "", R"(common.width: expected an integer, got "0x10")"},
    // bytes
    {"h264.rcMode", "4", "4", ""},
    {"h264.qpConstant", "255", "255", ""},
    {"h264.preset", "0", "0", ""},
    {"h264.profile", "256", "", "h264.profile: 256 does not fit an integer (0–255)"},
    {"h264.tune", "-1", "", "h264.tune: -1 does not fit an integer (0–255)"},
    {"h264.qpConstant", "99999999999999999999", "",
     "h264.qpConstant: 99999999999999999999 does not fit an integer (0–255)"},
    {"h264.rcMode", "2.5", "", "h264.rcMode: expected an integer, got 2.5"},
    // list fields by the names their pages show, in any letter case
    {"h264.preset", "veryfast", "2", ""},
    {"h264.preset", "VeryFast", "2", ""},
    {"h264.preset", "medium", "5", ""},
    {"h264.preset", "medium(default)", "5", ""},
    {"h264.preset", "user define", "10", ""},
    {"h264.preset", "fastest", "",
     "h264.preset: unknown name \"fastest\"; names: ultrafast, superfast, veryfast, faster, "
     "fast, medium(default), slow, slower, veryslow, placebo, user define"},
    {"h264.preset", "medium(", "",
     "h264.preset: unknown name \"medium(\"; names: ultrafast, superfast, veryfast, faster, "
     "fast, medium(default), slow, slower, veryslow, placebo, user define"},
    {"h264.rcMode", "CBR", "4", ""},
    {"h264.rcMode", "cqp", "0", ""},
    {"h264.rcMode", "Abr", "2", ""},
    {"h264.rcMode", "VBR", "", "h264.rcMode: unknown name \"VBR\"; names: ABR, CQP, CBR"},
    {"h264.profile", "high", "2", ""},
    {"h264.profile", "HIGH10", "3", ""},
    {"h264.profile", "none", "4", ""},
    {"h264.tune", "film", "0", ""},
    {"h264.tune", "zerolatency", "7", ""},
    {"h264.tune", "none", "8", ""},
    {"h264.tune", "", "",
     "h264.tune: unknown name \"\"; names: film, animation, grain, stillimage, psnr, ssim, "
     "fastdecode, zerolatency, none"},
    {"aac.objectType", "LC", "2", ""},
    {"aac.objectType", "low", "2", ""},
    {"aac.objectType", "LOW(Low Complexity)", "2", ""},
    {"aac.objectType", "main", "1", ""},
    {"aac.objectType", "SSR", "3", ""},
    {"aac.objectType", "ltp", "4", ""},
    {"aac.objectType", "HE", "",
     "aac.objectType: unknown name \"HE\"; names: MAIN, LOW(Low Complexity), SSR(scaleable "
     "sampling rate), LTP(Long Term Prediction)"},
    {"aac.outputType", "ADTS", "1", ""},
    {"aac.outputType", "raw", "0", ""},
    {"aac.mpegVersion", "MPEG-4", "0", ""},
    {"aac.mpegVersion", "mpeg-2", "1", ""},
    {"aac.mpegVersion", "MPEG-3", "",
     "aac.mpegVersion: unknown name \"MPEG-3\"; names: MPEG-4, MPEG-2"},
    // fields without names still want numbers
    {"aac.bitrate", "fast", "", R"(aac.bitrate: expected an integer, got "fast")"},
    {"h264.bitrate", "high", "", R"(h264.bitrate: expected an integer, got "high")"},
    // the codec names stay text, taken as given
    {"common.audioEncoder", "mp3", R"("mp3")", ""},
    // the frame rate
    {"common.framerate", "29.97", "29.97", ""},
    {"common.framerate", "25", "25", ""},
    {"common.framerate", "-1e2", "-100", ""},
    {"common.framerate", "1e999", "", "common.framerate: 1e999 does not fit a finite double"},
    {"common.framerate", "NaN", "", R"(common.framerate: expected a number, got "NaN")"},
    {"common.framerate", "inf", "", R"(common.framerate: expected a number, got "inf")"},
    {"common.framerate", "29,97", "", R"(common.framerate: expected a number, got "29,97")"},
};

// The limits follow the type that stores the field. A signed field takes 2147483647 and refuses
// 2147483648; a byte field takes 255 and refuses 256 and -1. A number of twenty digits must be
// reported as not fitting too, not wrapped into range.
TEST(FieldTextTest, ConvertArgumentAcceptsWhatFitsAndNamesTheKeyOtherwise) {
    for (const ConversionCase& c : kConversions) {
        const Element* field = FindField(c.key);
        ASSERT_NE(field, nullptr) << c.key;
        // For list fields the argument may be a number or a name. A name may stop before its
        // parenthesis, so medium finds medium(default) and gives 5, but medium( is refused as an
        // unknown name. LC is taken beside LOW, and both give 2.
        const FieldConversion result = ConvertArgument(*field, c.argument);
        if (c.shown.empty()) {
            EXPECT_FALSE(result) << c.key << "=" << c.argument;
            // For numeric fields the message repeats a well-formed number bare and other text in
            // quotes: 1.5 is reported as 1.5, but 0x10 as "0x10". Names that are not found are
            // quoted as well.
            EXPECT_EQ(result.error, c.error);
        } else {
            // Has to stop the test on failure, because the next lines dereference the value.
            ASSERT_TRUE(result) << c.key << "=" << c.argument << ": " << result.error;
            // Comparing the shown form also checks normalisation: -0 becomes 0, and -1e2 becomes
            // -100.
            EXPECT_EQ(FormatFieldValue(*result.value), c.shown);
            // The value fits the member: setting it must not throw bad_variant_access.
            ProfileSettings profile;
            profile_format::Assign(*field, profile, *result.value);
            // Reading the field back shows that Assign and ValueOf agree on the member: VeryFast
            // for h264.preset converts to 2, is stored, and must read back as 2.
            EXPECT_EQ(FormatFieldValue(profile_format::ValueOf(*field, profile)), c.shown);
        }
    }
}

TEST(FieldTextTest, ConvertJsonAppliesTheSameRulesToJsonValues) {
    for (const ConversionCase& c : kConversions) {
        const Element* field = FindField(c.key);
        ASSERT_NE(field, nullptr);
        // Text fields are tested first because their arguments can look like other JSON values:
        // common.name with 42 has to go in as the string "42", not as a number.
        const bool isText = field->Type() == FieldType::String;
        // JSON knows only the lowercase words, so True does not become a boolean here; it is no
        // number either, and its row is skipped.
        const bool isWord = c.argument == "true" || c.argument == "false";
        JsonValue value;
        if (isText) {
            value = JsonValue::String(c.argument);
        } else if (isWord) {
            value = JsonValue::Bool(c.argument == "true");
        } else if (json_text::IsNumber(c.argument)) {
            value = JsonValue::Number(c.argument);
        } else {
            continue; // not JSON at all: the reader refuses it before any field sees it
        }
        const FieldConversion result = ConvertJson(*field, value);
        // Acceptance must match the argument form in each row that gets this far. For example, 256
        // for h264.profile is refused in both forms, and 1 for common.sizeDefault is refused here
        // as a number.
        EXPECT_EQ(static_cast<bool>(result), !c.shown.empty()) << c.key << " " << c.argument;
        if (result) {
            EXPECT_EQ(FormatFieldValue(*result.value), c.shown);
        } else if (field->Type() != FieldType::Bool) {
            // Boolean fields are left out because the two forms word the refusal differently: an
            // argument is quoted, as in got "1", while JSON input is named by its kind, as in got
            // a number.
            EXPECT_EQ(result.error, c.error);
        }
    }
}

struct KindCase {
    // Has to name a known field, because the pointer from FindField is dereferenced at once.
    std::string key;
    JsonValue value;
    std::string error;
};

TEST(FieldTextTest, ConvertJsonRefusesTheWrongKind) {
    // The object and the array stay empty, since the expected messages name only the kind and
    // nothing of the content.
    JsonValue object;
    object.kind = JsonValue::Kind::Object;
    JsonValue array;
    array.kind = JsonValue::Kind::Array;
    // Strings are not parsed for plain number fields: "640" for common.width is refused as a
    // string, although the argument 640 would be taken. List fields say "an integer or a name"
    // instead, because a string is valid for them. A default JsonValue counts as null.
    const KindCase cases[] = {
        {"common.name", JsonValue::Number("1"), "common.name: expected a string, got a number"},
        {"common.name", JsonValue::Bool(true), "common.name: expected a string, got a boolean"},
        {"common.name", JsonValue{}, "common.name: expected a string, got null"},
        {"common.enableAudio", JsonValue::Number("1"),
         "common.enableAudio: expected true or false, got a number"},
        {"common.enableAudio", JsonValue::String("true"),
         "common.enableAudio: expected true or false, got a string"},
        {"common.width", JsonValue::String("640"),
         "common.width: expected an integer, got a string"},
        {"h264.preset", JsonValue::Bool(false),
         "h264.preset: expected an integer or a name, got a boolean"},
        {"common.framerate", JsonValue{}, "common.framerate: expected a number, got null"},
        {"aac.bitrate", object, "aac.bitrate: expected an integer, got an object"},
        {"h264.tune", array, "h264.tune: expected an integer or a name, got an array"},
        {"h264.bitrate", JsonValue::String("fast"),
         "h264.bitrate: expected an integer, got a string"},
    };
    for (const KindCase& c : cases) {
        const FieldConversion result = ConvertJson(*FindField(c.key), c.value);
        EXPECT_FALSE(result) << c.key;
        EXPECT_EQ(result.error, c.error);
    }
}

// write's JSON takes a list field's name as a string, with set's rules.
TEST(FieldTextTest, ConvertJsonTakesNamesOfListFields) {
    // The shared table cannot cover these in JSON form: a bare word such as veryfast is not a JSON
    // value, so its row is skipped there. Here the same names arrive as JSON strings, and an
    // unknown one must give the same kind of message, with the full list of names.
    const ConversionCase cases[] = {
        {"h264.preset", "veryfast", "2", ""},
        {"h264.rcMode", "cbr", "4", ""},
        {"aac.objectType", "LC", "2", ""},
        {"aac.outputType", "ADTS", "1", ""},
        {"h264.tune", "tv", "",
         "h264.tune: unknown name \"tv\"; names: film, animation, grain, stillimage, psnr, ssim, "
         "fastdecode, zerolatency, none"},
    };
    for (const ConversionCase& c : cases) {
        const FieldConversion result =
            ConvertJson(*FindField(c.key), JsonValue::String(c.argument));
        if (c.shown.empty()) {
            EXPECT_FALSE(result) << c.key;
            EXPECT_EQ(result.error, c.error);
        } else {
            ASSERT_TRUE(result) << c.key << ": " << result.error;
            EXPECT_EQ(FormatFieldValue(*result.value), c.shown);
        }
    }
}

struct ShownCase {
    std::string key;
    std::string argument; // set on a default profile
    // The name alone, quoted like a JSON string; without a matching name it is the plain value.
    std::string withName; // as show --names prints it
    // Keeps the number and adds the name in parentheses, so 4 for h264.rcMode reads 4 (CBR). Text
    // fields stay quoted and get no addition.
    std::string forDiff;  // as diff prints it
};

TEST(FieldTextTest, ListFieldsShowTheirNamesWhereTheValueHasAnEntry) {
    // Names are found by value, not by position. h264.rcMode has entries for 0, 2 and 4 only, so 1
    // stays a bare 1 although it lies between them. Likewise 11 lies past the last h264.preset
    // entry and -1 matches no aac.outputType entry.
    const ShownCase cases[] = {
        {"h264.preset", "5", "\"medium(default)\"", "5 (medium(default))"},
        {"h264.preset", "10", R"("user define")", "10 (user define)"},
        {"h264.preset", "11", "11", "11"},
        {"h264.rcMode", "4", R"("CBR")", "4 (CBR)"},
        {"h264.rcMode", "1", "1", "1"},
        {"aac.objectType", "2", "\"LOW(Low Complexity)\"", "2 (LOW(Low Complexity))"},
        {"aac.objectType", "0", "0", "0"},
        {"aac.mpegVersion", "1", R"("MPEG-2")", "1 (MPEG-2)"},
        {"aac.outputType", "-1", "-1", "-1"},
        {"aac.bitrate", "128000", "128000", "128000"},
        {"h264.bitrate", "2500", "2500", "2500"},
        {"common.audioEncoder", "MP3", R"("MP3")", R"("MP3")"},
        {"common.enableVideo", "false", "false", "false"},
    };
    for (const ShownCase& c : cases) {
        const Element& field = *FindField(c.key);
        ProfileSettings profile;
        const FieldConversion converted = ConvertArgument(field, c.argument);
        ASSERT_TRUE(converted) << converted.error;
        // Both formatters read from the profile, not from the conversion result, so the value must
        // be stored before they are called.
        profile_format::Assign(field, profile, *converted.value);
        EXPECT_EQ(FormatFieldName(field, profile), c.withName) << c.key << "=" << c.argument;
        EXPECT_EQ(FormatFieldForDiff(field, profile), c.forDiff) << c.key << "=" << c.argument;
    }
}

struct SlipCase {
    std::string key;
    std::string argument;
    std::string warning; // empty: none
};

TEST(FieldTextTest, UnitSlipWarnsOnlyForAnAacBitrateBelowOneKbit) {
    // The limit is exclusive: 999 warns and 1000 does not. The suggested figure is the given one
    // times 1000, so 128 suggests 128000, and 0 still warns but suggests 0. h264.bitrate is
    // already in kbit/s, so 128 there brings no warning.
    const SlipCase cases[] = {
        {"aac.bitrate", "128",
         "aac.bitrate 128 is below 1000 bit/s; written as given (for 128 "
         "kbit/s give 128000)"},
        {"aac.bitrate", "999",
         "aac.bitrate 999 is below 1000 bit/s; written as given (for 999 "
         "kbit/s give 999000)"},
        {"aac.bitrate", "0",
         "aac.bitrate 0 is below 1000 bit/s; written as given (for 0 kbit/s "
         "give 0)"},
        {"aac.bitrate", "1000", ""},
        {"aac.bitrate", "128000", ""},
        {"h264.bitrate", "128", ""},
        {"common.width", "-5", ""},
        {"h264.qpConstant", "0", ""},
    };
    for (const SlipCase& c : cases) {
        const Element& field = *FindField(c.key);
        const FieldConversion converted = ConvertArgument(field, c.argument);
        // A value that brings a warning is still a successful conversion; the warning is worked
        // out afterwards from the converted value.
        ASSERT_TRUE(converted) << converted.error;
        const std::optional<FieldWarning> warning = UnitSlipWarning(field, *converted.value);
        // No warning is compared as an empty string, so one check covers both whether a warning
        // exists and what it says.
        EXPECT_EQ(warning ? WarningText(*warning) : "", c.warning) << c.key << "=" << c.argument;
    }
}

TEST(FieldTextTest, DescribeFieldGivesTypeUnitRangeAndNames) {
    // The parenthesised 0–255 belongs to the byte type and is a hard limit on conversion. A range
    // after the comma only describes: h264.qpConstant shows 0–69, yet the conversion table accepts
    // 255, and common.width shows 0 as its lowest value but accepts -5.
    const std::pair<std::string, std::string> cases[] = {
        {"common.name", "common.name: string"},
        {"common.enableAudio", "common.enableAudio: boolean"},
        {"common.audioEncoder", "common.audioEncoder: string; names: AAC, MP3"},
        {"common.videoEncoder", "common.videoEncoder: string; names: H264"},
        {"common.width", "common.width: integer, pixels, range 0–2147483647"},
        {"common.framerate", "common.framerate: number, frames per second"},
        {"aac.mpegVersion", "aac.mpegVersion: integer; names: 0 MPEG-4, 1 MPEG-2"},
        {"aac.objectType",
         "aac.objectType: integer; names: 1 MAIN, 2 LOW(Low Complexity), 3 SSR(scaleable "
         "sampling rate), 4 LTP(Long Term Prediction)"},
        {"aac.outputType", "aac.outputType: integer; names: 0 Raw, 1 ADTS"},
        {"aac.bitrate",
         "aac.bitrate: integer, bit/s; values: 10000, 16000, 20000, 32000, 40000, 48000, 56000, "
         "64000, 72000, 80000, 88000, 96000, 104000, 112000, 120000, 128000, 140000, 160000, "
         "192000, 224000, 256000"},
        {"h264.rcMode", "h264.rcMode: integer (0–255); names: 2 ABR, 0 CQP, 4 CBR"},
        {"h264.bitrate", "h264.bitrate: integer, kbit/s, range 1–5000"},
        {"h264.qpConstant", "h264.qpConstant: integer (0–255), range 0–69"},
        {"h264.maxKeyInt", "h264.maxKeyInt: integer, frames, range 0–250"},
        {"h264.preset",
         "h264.preset: integer (0–255); names: 0 ultrafast, 1 superfast, 2 veryfast, 3 faster, 4 "
         "fast, 5 medium(default), 6 slow, 7 slower, 8 veryslow, 9 placebo, 10 user define"},
        {"h264.profile",
         "h264.profile: integer (0–255); names: 0 baseline, 1 main, 2 high, 3 high10, 4 none"},
        {"h264.tune", "h264.tune: integer (0–255); names: 0 film, 1 animation, 2 grain, 3 "
                      "stillimage, 4 psnr, 5 ssim, 6 fastdecode, 7 zerolatency, 8 none"},
    };
    for (const auto& [key, line] : cases) {
        // Names appear in list order, not sorted by number: h264.rcMode gives 2 ABR, 0 CQP, 4 CBR,
        // the same order as in its unknown-name message.
        EXPECT_EQ(DescribeField(*FindField(key)), line);
    }
}

} // namespace
