/*
 * Checks the table that ties keys such as common.name to members of the settings records. The
 * first tests fix the table itself: its order, its lookup by key and by member, and that a field's
 * setter and getter reach the same single member. The later ones send text through ConvertArgument
 * or a JSON value through ConvertJson and compare the result, printed by FormatFieldValue, or the
 * refusal. Both conversions walk one shared list of cases, so a row added there is tried on both
 * paths unless JSON has no way to spell its argument.
 */
#include "cli/json_text.h"
#include "cli/profile_fields.h"

#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace {

// The keys are collected in table order and compared as one list, so a missing, repeated or moved
// entry fails just as a misspelt one does.
TEST(ProfileFieldsTest, TableHoldsEveryRecordFieldOnceInRecordOrder) {
    // Written out by hand and not derived from the table. A new record field needs its key here,
    // at the same place as in the table.
    const std::vector<std::string> expected{"common.name",
                                            "common.description",
                                            "common.enableAudio",
                                            "common.enableVideo",
                                            "common.audioEncoder",
                                            "common.videoEncoder",
                                            "common.width",
                                            "common.height",
                                            "common.framerate",
                                            "common.framerateDefault",
                                            "common.sizeDefault",
                                            "aac.mpegVersion",
                                            "aac.objectType",
                                            "aac.outputType",
                                            "aac.bitrate",
                                            "h264.rcMode",
                                            "h264.bitrate",
                                            "h264.qpConstant",
                                            "h264.maxKeyInt",
                                            "h264.bPreset",
                                            "h264.preset",
                                            "h264.profile",
                                            "h264.tune"};
    std::vector<std::string> keys;
    for (const ProfileField& field : ProfileFields()) {
        keys.emplace_back(field.key);
        // Compared by address: the lookup has to return the table's own entry, not an equal copy.
        // With a duplicated key, one of the two entries would fail here, because one key can lead
        // to only one address.
        EXPECT_EQ(FindField(field.key), &field);
        // Section and Name have to split the key at its dot without losing anything: common.width
        // gives common and width, which join back to the same key.
        EXPECT_EQ(std::string(field.Section()) + "." + std::string(field.Name()), field.key);
    }
    EXPECT_EQ(keys, expected);
    // A key has to match in full and in case. A section alone, a capital B and an empty key each
    // give null, not the nearest entry.
    EXPECT_EQ(FindField("h264"), nullptr);
    EXPECT_EQ(FindField("h264.Bitrate"), nullptr);
    EXPECT_EQ(FindField(""), nullptr);
}

// Every member of the records, addressed by type, is the table entry at its place.
TEST(ProfileFieldsTest, FieldOfFindsEveryMemberInTheTable) {
    // These are constexpr because FieldOf takes them as template arguments, which must be known at
    // compile time. A record member is therefore named by a pair: which section of
    // ProfileSettings, then which member of that section.
    constexpr auto kCommon = &ProfileSettings::common;
    constexpr auto kAac = &ProfileSettings::aac;
    constexpr auto kH264 = &ProfileSettings::h264;
    // Listed in table order, since the loop below pairs the two by index alone. A new field goes
    // in at the same position in both.
    const ProfileField* members[] = {
        &FieldOf<kCommon, &CommonParams::name>(),
        &FieldOf<kCommon, &CommonParams::description>(),
        &FieldOf<kCommon, &CommonParams::enableAudio>(),
        &FieldOf<kCommon, &CommonParams::enableVideo>(),
        &FieldOf<kCommon, &CommonParams::audioEncoder>(),
        &FieldOf<kCommon, &CommonParams::videoEncoder>(),
        &FieldOf<kCommon, &CommonParams::width>(),
        &FieldOf<kCommon, &CommonParams::height>(),
        &FieldOf<kCommon, &CommonParams::framerate>(),
        &FieldOf<kCommon, &CommonParams::framerateDefault>(),
        &FieldOf<kCommon, &CommonParams::sizeDefault>(),
        &FieldOf<kAac, &AACParams::mpegVersion>(),
        &FieldOf<kAac, &AACParams::objectType>(),
        &FieldOf<kAac, &AACParams::outputType>(),
        &FieldOf<kAac, &AACParams::bitrate>(),
        &FieldOf<kH264, &H264Params::rcMode>(),
        &FieldOf<kH264, &H264Params::bitrate>(),
        &FieldOf<kH264, &H264Params::qpConstant>(),
        &FieldOf<kH264, &H264Params::maxKeyInt>(),
        &FieldOf<kH264, &H264Params::bPreset>(),
        &FieldOf<kH264, &H264Params::preset>(),
        &FieldOf<kH264, &H264Params::profile>(),
        &FieldOf<kH264, &H264Params::tune>(),
    };
    const auto fields = ProfileFields();
    // An ASSERT, because the loop indexes members up to fields.size(). With a longer table, going
    // on would read past the end of the array.
    ASSERT_EQ(std::size(members), fields.size());
    for (std::size_t i = 0; i < fields.size(); ++i) {
        // Identity again, not equality: the address found by member must be that of the entry at
        // this index. The key is printed because a bare pair of pointers would not tell which
        // field is out of place.
        EXPECT_EQ(members[i], &fields[i]) << fields[i].key;
    }
}

// Each accessor reaches its own member: setting through one field changes exactly it.
TEST(ProfileFieldsTest, EachSetterWritesOnlyItsOwnField) {
    // The untouched reference: it supplies the starting value that is altered below and the values
    // the other fields must still have.
    const ProfileSettings defaults;
    for (const ProfileField& field : ProfileFields()) {
        // A new profile for each field, so that a stray write is blamed on the setter just called
        // and not on an earlier round.
        ProfileSettings profile;
        // Makes a value that differs from the default but has the same type. The type must stay
        // the same, because a setter handed another alternative of the variant would not find the
        // one its member needs.
        const FieldValue changed = std::visit(
            [](const auto& value) -> FieldValue {
                using T = std::decay_t<decltype(value)>;
                if constexpr (std::is_same_v<T, std::string>) {
                    return FieldValue(value + "x");
                } else if constexpr (std::is_same_v<T, bool>) {
                    return FieldValue(!value);
                } else {
                    // The sum is an int when T is a byte, so it is cast back, and in_place_type
                    // picks the alternative by its exact type. A byte of 250 would become 257 and
                    // wrap to 1, which still differs from 250, and differing is all the test
                    // needs.
                    return FieldValue(std::in_place_type<T>, static_cast<T>(value + 7));
                }
            },
            field.get(defaults));
        field.set(profile, changed);
        // The whole table is read back after each single write. Two entries that share a member by
        // mistake show up here, as the second one changes along with the first.
        for (const ProfileField& other : ProfileFields()) {
            if (&other == &field) {
                EXPECT_EQ(other.get(profile), changed) << field.key;
            } else {
                EXPECT_EQ(other.get(profile), other.get(defaults))
                    << field.key << " touched " << other.key;
            }
        }
    }
}

struct FormatCase {
    FieldValue value;
    std::string expected;
};

TEST(ProfileFieldsTest, FormatGivesTheShownForm) {
    // The numbers name their alternative with in_place_type, so 255 is held as a byte and not as a
    // 32-bit integer. The byte rows also show that a byte is printed as a number and not as a
    // character. The doubles show that a whole value prints without a decimal point.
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

// One row serves both conversions. An empty shown can safely mean refusal, because an accepted
// empty string has a shown form of two quote characters and is therefore not empty.
struct ConversionCase {
    std::string key;
    std::string argument; // as set takes it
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
    {"common.name", "bell\x07", "", "common.name: U+0007 cannot be stored in a profile file"},
    {"common.audioEncoder", "a\xEF\xBF\xBF", "",
     "common.audioEncoder: U+FFFF cannot be stored in a profile file"},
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
    {"h264.profile", "256", "", "h264.profile: 256 is outside 0–255"},
    {"h264.tune", "-1", "", "h264.tune: -1 is outside 0–255"},
    {"h264.qpConstant", "99999999999999999999", "",
     "h264.qpConstant: 99999999999999999999 is outside 0–255"},
    {"h264.rcMode", "2.5", "", "h264.rcMode: expected an integer, got 2.5"},
    // the frame rate
    {"common.framerate", "29.97", "29.97", ""},
    {"common.framerate", "25", "25", ""},
    {"common.framerate", "-1e2", "-100", ""},
    {"common.framerate", "1e999", "", "common.framerate: 1e999 does not fit a finite double"},
    {"common.framerate", "NaN", "", R"(common.framerate: expected a number, got "NaN")"},
    {"common.framerate", "inf", "", R"(common.framerate: expected a number, got "inf")"},
    {"common.framerate", "29,97", "", R"(common.framerate: expected a number, got "29,97")"},
};

TEST(ProfileFieldsTest, ConvertArgumentAcceptsWhatFitsAndNamesTheKeyOtherwise) {
    for (const ConversionCase& c : kConversions) {
        const ProfileField* field = FindField(c.key);
        ASSERT_NE(field, nullptr) << c.key;
        const FieldConversion result = ConvertArgument(*field, c.argument);
        // Whether the row expects success is read from shown alone, so a refusal row must leave it
        // empty and fill in error.
        if (c.shown.empty()) {
            EXPECT_FALSE(result) << c.key << "=" << c.argument;
            EXPECT_EQ(result.error, c.error);
        } else {
            // An ASSERT, since the lines after it dereference result.value, which holds something
            // only after a successful conversion.
            ASSERT_TRUE(result) << c.key << "=" << c.argument << ": " << result.error;
            EXPECT_EQ(FormatFieldValue(*result.value), c.shown);
            // The value fits the member: setting it must not throw bad_variant_access.
            ProfileSettings profile;
            field->set(profile, *result.value);
            // Read back through the getter, so the value has survived the conversion, the setter
            // and the member's own type. For h264.qpConstant, 255 must still print as 255 after it
            // was stored.
            EXPECT_EQ(FormatFieldValue(field->get(profile)), c.shown);
        }
    }
}

// The argument text is turned into the JSON value a document would hold for it, and the outcome
// must match the one ConvertArgument gave. The two entry points cannot drift apart without a row
// failing here.
TEST(ProfileFieldsTest, ConvertJsonAppliesTheSameRulesToJsonValues) {
    for (const ConversionCase& c : kConversions) {
        const ProfileField* field = FindField(c.key);
        ASSERT_NE(field, nullptr);
        // The field's type decides first, because a string field takes any text: 42 for
        // common.name has to become the JSON string and not the number.
        const bool isText = field->type == FieldType::String;
        const bool isWord = c.argument == "true" || c.argument == "false";
        JsonValue value;
        if (isText) {
            value = JsonValue::String(c.argument);
        } else if (isWord) {
            value = JsonValue::Bool(c.argument == "true");
        } else if (json_text::IsNumber(c.argument)) {
            // The number is handed over as its text, not as a parsed double. That is why 1e999 and
            // 99999999999999999999 reach the field intact and can be quoted exactly in the error.
            value = JsonValue::Number(c.argument);
        } else {
            continue; // not JSON at all: the reader refuses it before any field sees it
        }
        const FieldConversion result = ConvertJson(*field, value);
        // Success alone is compared here, and for every kind of field. The error text is checked
        // separately, since it differs for booleans.
        EXPECT_EQ(static_cast<bool>(result), !c.shown.empty()) << c.key << " " << c.argument;
        if (result) {
            // The same shown form as for an argument: -0 given to h264.maxKeyInt prints as 0 on
            // this path too.
            EXPECT_EQ(FormatFieldValue(*result.value), c.shown);
        } else if (field->type != FieldType::Bool) {
            // Boolean fields are left out because the wording depends on the source. For
            // common.sizeDefault the argument 1 is quoted in the message, while the JSON number 1
            // is reported by its kind, as "got a number".
            EXPECT_EQ(result.error, c.error);
        }
    }
}

struct KindCase {
    std::string key;
    JsonValue value;
    std::string error;
};

// Nothing is coerced between kinds: the string "640" is no integer and the number 1 is no boolean,
// though as arguments 640 would be accepted for the same width. Each message names the kind that
// was found.
TEST(ProfileFieldsTest, ConvertJsonRefusesTheWrongKind) {
    // Setting the kind is enough for an object or an array, as the refusal names only the kind. A
    // default JsonValue stands for null in the rows below.
    JsonValue object;
    object.kind = JsonValue::Kind::Object;
    JsonValue array;
    array.kind = JsonValue::Kind::Array;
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
        {"h264.preset", JsonValue::Bool(false), "h264.preset: expected an integer, got a boolean"},
        {"common.framerate", JsonValue{}, "common.framerate: expected a number, got null"},
        {"aac.bitrate", object, "aac.bitrate: expected an integer, got an object"},
        {"h264.tune", array, "h264.tune: expected an integer, got an array"},
    };
    for (const KindCase& c : cases) {
        // The lookup result is dereferenced directly, so each key in the rows must be one the
        // table holds.
        const FieldConversion result = ConvertJson(*FindField(c.key), c.value);
        EXPECT_FALSE(result) << c.key;
        EXPECT_EQ(result.error, c.error);
    }
}

} // namespace
