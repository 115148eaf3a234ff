/*
 * Holds the field tables of a profile against expectations written out by hand: keys, element
 * paths, types, option lists and value ranges. A row can be reached by its key through FindField,
 * by its member through ElementOf or by position in kFields, and the tests expect the very same
 * row, compared by address, on each way. ValueOf and Assign are then run through those rows on
 * real records, so an accessor bound to the wrong member shows up as a change elsewhere. The
 * option lists are checked in both directions, from position to stored value and from value or
 * name back to position.
 */
#include "profile/h264_tables.h"
#include "profile/profile_format.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using namespace profile_format;

using profile_format::kAac;
using profile_format::kCommon;
using profile_format::kH264;

struct FieldRow {
    std::string key;
    std::string path; // below the root element
    FieldType type;
};

// Every field once, in show's order, with the element that carries it in the file.
const FieldRow kExpectedFields[] = {
    {"common.name", "Name", FieldType::String},
    {"common.description", "Description", FieldType::String},
    {"common.enableAudio", "EnableAudio", FieldType::Bool},
    {"common.enableVideo", "EnableVideo", FieldType::Bool},
    {"common.audioEncoder", "AudioEncoder", FieldType::String},
    {"common.videoEncoder", "VideoParams/VideoEncoder", FieldType::String},
    {"common.width", "VideoParams/Size/Width", FieldType::Int32},
    {"common.height", "VideoParams/Size/Height", FieldType::Int32},
    {"common.framerate", "VideoParams/Framerate/Value", FieldType::Double},
    {"common.framerateDefault", "VideoParams/Framerate/Default", FieldType::Bool},
    {"common.sizeDefault", "VideoParams/Size/Default", FieldType::Bool},
    {"aac.mpegVersion", "AudioParams/Version", FieldType::Int32},
    {"aac.objectType", "AudioParams/ObjectType", FieldType::Int32},
    {"aac.outputType", "AudioParams/OutputType", FieldType::Int32},
    {"aac.bitrate", "AudioParams/Bitrate", FieldType::Int32},
    {"h264.rcMode", "VideoParams/EncoderParams/RCControl", FieldType::Byte},
    {"h264.bitrate", "VideoParams/EncoderParams/Bitrate", FieldType::Int32},
    {"h264.qpConstant", "VideoParams/EncoderParams/QPConstant", FieldType::Byte},
    {"h264.maxKeyInt", "VideoParams/EncoderParams/MaxKeyInt", FieldType::Int32},
    {"h264.bPreset", "VideoParams/EncoderParams/BPreset", FieldType::Bool},
    {"h264.preset", "VideoParams/EncoderParams/Preset", FieldType::Byte},
    {"h264.profile", "VideoParams/EncoderParams/Profile", FieldType::Byte},
    {"h264.tune", "VideoParams/EncoderParams/Tune", FieldType::Byte},
};

TEST(ProfileFormatTest, FieldsHoldEveryRecordFieldOnceWithKeyPathAndType) {
    // The loop uses one index for both tables, so unequal sizes have to end the test here;
    // carrying on could read past the end of the shorter one.
    ASSERT_EQ(kFields.size(), std::size(kExpectedFields));
    for (std::size_t i = 0; i < kFields.size(); ++i) {
        const Element& field = *kFields[i];
        const FieldRow& expected = kExpectedFields[i];
        EXPECT_EQ(field.info.key, expected.key);
        // kFields holds pointers into kElements, and ElementPath takes an index into that array.
        // Subtracting the start of the array turns the row's address into that index, which works
        // only because the row really lies inside kElements.
        EXPECT_EQ(ElementPath(static_cast<std::size_t>(&field - kElements.data())), expected.path);
        EXPECT_EQ(field.Type(), expected.type) << expected.key;
        // Comparing addresses also catches a duplicate key: the lookup can return one row only, so
        // the other row with that key would fail here.
        EXPECT_EQ(FindField(expected.key), &field);
    }
}

TEST(ProfileFormatTest, FindFieldKnowsOnlyWholeKeys) {
    // A section without a field, a wrong case, an empty key, half a key and a trailing blank must
    // all miss. Unlike EntryNamed further down, this lookup respects case, and a miss is a null
    // pointer, which callers have to test before they use the row.
    for (const char* key :
         {"h264", "h264.Bitrate", "", "common.", ".name", "Name", "h264.bitrate "}) {
        EXPECT_EQ(FindField(key), nullptr) << key;
    }
}

// Every member of the records, addressed by type, is the row of its key.
TEST(ProfileFormatTest, ElementOfFindsEveryMember) {
    // Members are named in template arguments, so renaming or removing one stops the build here
    // instead of failing at run time. A new member needs a row both here and in kExpectedFields.
    const std::pair<const Element*, std::string> members[] = {
        {&ElementOf<kCommon, &CommonParams::name>(), "common.name"},
        {&ElementOf<kCommon, &CommonParams::description>(), "common.description"},
        {&ElementOf<kCommon, &CommonParams::enableAudio>(), "common.enableAudio"},
        {&ElementOf<kCommon, &CommonParams::enableVideo>(), "common.enableVideo"},
        {&ElementOf<kCommon, &CommonParams::audioEncoder>(), "common.audioEncoder"},
        {&ElementOf<kCommon, &CommonParams::videoEncoder>(), "common.videoEncoder"},
        {&ElementOf<kCommon, &CommonParams::width>(), "common.width"},
        {&ElementOf<kCommon, &CommonParams::height>(), "common.height"},
        {&ElementOf<kCommon, &CommonParams::framerate>(), "common.framerate"},
        {&ElementOf<kCommon, &CommonParams::framerateDefault>(), "common.framerateDefault"},
        {&ElementOf<kCommon, &CommonParams::sizeDefault>(), "common.sizeDefault"},
        {&ElementOf<kAac, &AACParams::mpegVersion>(), "aac.mpegVersion"},
        {&ElementOf<kAac, &AACParams::objectType>(), "aac.objectType"},
        {&ElementOf<kAac, &AACParams::outputType>(), "aac.outputType"},
        {&ElementOf<kAac, &AACParams::bitrate>(), "aac.bitrate"},
        {&ElementOf<kH264, &H264Params::rcMode>(), "h264.rcMode"},
        {&ElementOf<kH264, &H264Params::bitrate>(), "h264.bitrate"},
        {&ElementOf<kH264, &H264Params::qpConstant>(), "h264.qpConstant"},
        {&ElementOf<kH264, &H264Params::maxKeyInt>(), "h264.maxKeyInt"},
        {&ElementOf<kH264, &H264Params::bPreset>(), "h264.bPreset"},
        {&ElementOf<kH264, &H264Params::preset>(), "h264.preset"},
        {&ElementOf<kH264, &H264Params::profile>(), "h264.profile"},
        {&ElementOf<kH264, &H264Params::tune>(), "h264.tune"},
    };
    for (const auto& [element, key] : members) {
        EXPECT_EQ(element->info.key, key);
        // Both routes must end at the same object, not merely at rows with equal contents.
        EXPECT_EQ(FindField(key), element);
    }
}

// Each accessor reaches its own member: assigning through one field changes exactly it.
TEST(ProfileFormatTest, AssignWritesOnlyItsOwnField) {
    const ProfileSettings defaults;
    for (const Element* field : kFields) {
        ProfileSettings profile;
        // Builds a value of the same type as the field's default but certain to differ from it; an
        // equal value would let an accessor that writes nothing pass.
        const FieldValue changed = std::visit(
            [](const auto& value) -> FieldValue {
                using T = std::decay_t<decltype(value)>;
                if constexpr (std::is_same_v<T, std::string>) {
                    return FieldValue(value + "x");
                } else if constexpr (std::is_same_v<T, bool>) {
                    // Flags need their own branch ahead of the numbers. With the numeric rule a
                    // default of true would become static_cast<bool>(1 + 7), which is true again,
                    // and nothing would change.
                    return FieldValue(!value);
                } else {
                    // Adding 7 promotes a byte to int, so the cast brings it back to the field's
                    // own type, and in_place_type names the alternative outright. A quantizer
                    // default of 23 becomes 30; even a byte that wrapped round would still differ
                    // from where it started.
                    return FieldValue(std::in_place_type<T>, static_cast<T>(value + 7));
                }
            },
            ValueOf(*field, defaults));
        // The record is created anew for each field, so a change seen below can come only from
        // this one assignment.
        Assign(*field, profile, changed);
        for (const Element* other : kFields) {
            if (other == field) {
                EXPECT_EQ(ValueOf(*other, profile), changed) << field->info.key;
            } else {
                // Two rows bound to the same member are caught here: assigning through one would
                // also change what the other reads. The message names both keys, the assigned one
                // first.
                EXPECT_EQ(ValueOf(*other, profile), ValueOf(*other, defaults))
                    << field->info.key << " touched " << other->info.key;
            }
        }
    }
}

// A list of plain numbers leaves texts empty, as aac.bitrate does. A field without any list leaves
// both vectors empty, as h264.bitrate and common.name do.
struct ListCase {
    std::string key;
    std::vector<std::string> texts; // as the page's list shows them
    std::vector<std::int64_t> values;
};

// The lists as a person sees them on the pages, and the number each entry stores.
TEST(ProfileFormatTest, ListFieldsHoldThePagesEntriesAndTheirValues) {
    const ListCase cases[] = {
        {"h264.rcMode", {"ABR", "CQP", "CBR"}, {2, 0, 4}},
        {"h264.preset",
         {"ultrafast", "superfast", "veryfast", "faster", "fast", "medium(default)", "slow",
          "slower", "veryslow", "placebo", "user define"},
         {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {"h264.profile", {"baseline", "main", "high", "high10", "none"}, {0, 1, 2, 3, 4}},
        {"h264.tune",
         {"film", "animation", "grain", "stillimage", "psnr", "ssim", "fastdecode", "zerolatency",
          "none"},
         {0, 1, 2, 3, 4, 5, 6, 7, 8}},
        {"aac.mpegVersion", {"MPEG-4", "MPEG-2"}, {0, 1}},
        {"aac.objectType",
         {"MAIN", "LOW(Low Complexity)", "SSR(scaleable sampling rate)",
          "LTP(Long Term Prediction)"},
         {1, 2, 3, 4}},
        {"aac.outputType", {"Raw", "ADTS"}, {0, 1}},
        {"aac.bitrate", {}, {10000,  16000,  20000,  32000,  40000,  48000,  56000,
                             64000,  72000,  80000,  88000,  96000,  104000, 112000,
                             120000, 128000, 140000, 160000, 192000, 224000, 256000}},
        {"common.audioEncoder", {"AAC", "MP3"}, {0, 1}},
        {"common.videoEncoder", {"H264"}, {0}},
        {"h264.bitrate", {}, {}},
        {"common.name", {}, {}},
    };
    for (const ListCase& c : cases) {
        // The key has to be one that FindField knows, because its result is used at once without a
        // null test.
        const ValueList& list = FindField(c.key)->info.list;
        const std::vector<std::string> texts(list.texts.begin(), list.texts.end());
        EXPECT_EQ(texts, c.texts) << c.key;
        std::vector<std::int64_t> values;
        // Size has to count entries even when the list has no texts: aac.bitrate is expected to
        // yield 21 values with none.
        for (std::size_t i = 0; i < list.Size(); ++i) {
            values.push_back(list.ValueAt(i));
            // Going from position to value and back must return to the start, so no list may hold
            // a value twice. For h264.rcMode position 0 stores 2, and looking up 2 gives 0 again;
            // the position is not the stored number.
            EXPECT_EQ(list.EntryOf(list.ValueAt(i)), i) << c.key;
        }
        EXPECT_EQ(values, c.values) << c.key;
    }
}

// An empty entry means that the list does not hold the value, which is different from entry 0, the
// first in the list.
struct EntryCase {
    std::string key;
    std::int64_t value;
    std::optional<std::size_t> entry;
};

// Only exact values count. The rows probe just outside the ends of a list (objectType 0 and 5
// around 1 to 4), gaps inside it (rcMode 1) and near misses: 144000 is not moved to its neighbour
// 140000, and 128 is not taken as 128000.
TEST(ProfileFormatTest, EntryOfFindsOnlyValuesTheListHolds) {
    const EntryCase cases[] = {
        {"h264.rcMode", 2, 0},
        {"h264.rcMode", 4, 2},
        {"h264.rcMode", 1, std::nullopt},
        {"h264.rcMode", 255, std::nullopt},
        {"h264.preset", 10, 10},
        {"h264.preset", 11, std::nullopt},
        {"h264.preset", -1, std::nullopt},
        {"aac.objectType", 1, 0},
        {"aac.objectType", 4, 3},
        {"aac.objectType", 0, std::nullopt},
        {"aac.objectType", 5, std::nullopt},
        {"aac.bitrate", 140000, 16},
        {"aac.bitrate", 144000, std::nullopt},
        {"aac.bitrate", 128, std::nullopt},
    };
    for (const EntryCase& c : cases) {
        EXPECT_EQ(FindField(c.key)->info.list.EntryOf(c.value), c.entry) << c.key << " " << c.value;
    }
}

struct NameCase {
    std::string key;
    std::string name;
    std::optional<std::size_t> entry;
};

// For "medium(default)" the whole text and the lead before the bracket both match, but the
// bracketed part alone does not. A lead ends at a bracket and not at a blank, so "user" does not
// find "user define". LC is a short name that appears nowhere in its entry's text. A list without
// texts, such as aac.bitrate, has no names to find, and an empty name finds nothing.
TEST(ProfileFormatTest, EntryNamedTakesTheTextItsLeadOrShortNameInAnyCase) {
    const NameCase cases[] = {
        {"h264.preset", "veryfast", 2},
        {"h264.preset", "VERYFAST", 2},
        {"h264.preset", "medium", 5},
        {"h264.preset", "Medium(Default)", 5},
        {"h264.preset", "default", std::nullopt},
        {"h264.preset", "user define", 10},
        {"h264.preset", "user", std::nullopt},
        {"h264.preset", "", std::nullopt},
        {"h264.rcMode", "cbr", 2},
        {"h264.rcMode", "CQP", 1},
        {"aac.objectType", "LC", 1},
        {"aac.objectType", "lc", 1},
        {"aac.objectType", "LOW", 1},
        {"aac.objectType", "Low Complexity", std::nullopt},
        {"aac.objectType", "Main", 0},
        {"aac.outputType", "adts", 1},
        {"aac.mpegVersion", "MPEG-2", 1},
        {"aac.mpegVersion", "MPEG2", std::nullopt},
        {"aac.bitrate", "128", std::nullopt},
    };
    for (const NameCase& c : cases) {
        EXPECT_EQ(FindField(c.key)->info.list.EntryNamed(c.name), c.entry)
            << c.key << " " << c.name;
    }
}

TEST(ProfileFormatTest, EntryTextOfNamesTheValueOfAListField) {
    ProfileSettings profile;
    // These first three lines also fix the defaults of a new record: preset 5, mode code 2 and
    // object type 1.
    EXPECT_EQ(EntryTextOf(*FindField("h264.preset"), profile), "medium(default)");
    EXPECT_EQ(EntryTextOf(*FindField("h264.rcMode"), profile), "ABR");
    EXPECT_EQ(EntryTextOf(*FindField("aac.objectType"), profile), "MAIN");
    // The bit rate has a list but no texts, and the next field has no list at all; both give no
    // text.
    EXPECT_EQ(EntryTextOf(*FindField("aac.bitrate"), profile), std::nullopt);
    EXPECT_EQ(EntryTextOf(*FindField("h264.bitrate"), profile), std::nullopt);
    // One past the last preset and one below the first object type. The result must be no text,
    // not that of the nearest entry.
    profile.h264.preset = 11;
    profile.aac.objectType = 0;
    EXPECT_EQ(EntryTextOf(*FindField("h264.preset"), profile), std::nullopt);
    EXPECT_EQ(EntryTextOf(*FindField("aac.objectType"), profile), std::nullopt);
}

// Rate-control modes are found by kind and by the record's code, never by their place in
// the list, and each value field takes the range of the modes that keep it.
TEST(ProfileFormatTest, RateControlModesAreFoundByKindAndCode) {
    using h264_tables::RateControl;
    using h264_tables::RateValue;
    struct Case {
        std::int32_t code;
        const char* text;
        RateControl kind;
        RateValue value;
    };
    // Codes and positions disagree on purpose of the check: ABR comes first with code 2, and CQP
    // second with code 0. Code that used one for the other would pick a wrong mode.
    const Case cases[] = {
        {2, "ABR", RateControl::AverageBitrate, RateValue::Bitrate},
        {0, "CQP", RateControl::ConstantQuantizer, RateValue::QpConstant},
        {4, "CBR", RateControl::ConstantBitrate, RateValue::Bitrate},
    };
    for (const Case& c : cases) {
        const h264_tables::RateControlMode* mode = h264_tables::ModeWithCode(c.code);
        // The lines below dereference mode, so a null result has to end the test.
        ASSERT_NE(mode, nullptr) << c.code;
        EXPECT_EQ(mode->text, c.text);
        EXPECT_EQ(mode->kind, c.kind) << c.text;
        // This ValueOf belongs to h264_tables and tells which field a mode keeps its value in; the
        // unqualified one used above reads a field from a record. ABR and CBR share the bit rate,
        // CQP uses the quantizer.
        EXPECT_EQ(h264_tables::ValueOf(mode->kind), c.value) << c.text;
    }
    // 1 and 3 are gaps between the codes 0, 2 and 4, the others lie outside them. A lookup by
    // position would wrongly find a mode for 1.
    for (const std::int32_t code : {1, 3, 5, -1, 255}) {
        EXPECT_EQ(h264_tables::ModeWithCode(code), nullptr) << code;
    }
    EXPECT_EQ(h264_tables::ModeOf(RateControl::ConstantQuantizer).code, 0);
    EXPECT_EQ(h264_tables::ModeOf(RateControl::ConstantBitrate).text, "CBR");
    const std::optional<Limits> bitrate = FindField("h264.bitrate")->info.limits;
    const std::optional<Limits> quantizer = FindField("h264.qpConstant")->info.limits;
    // Not every field need have limits, so both must be present before they are dereferenced.
    ASSERT_TRUE(bitrate && quantizer);
    // Both ends are fixed. Reading a file does not enforce these ranges: the reader's tests expect
    // a video bit rate of -1 to load.
    EXPECT_EQ(bitrate->minimum, 1);
    EXPECT_EQ(bitrate->maximum, 5000);
    EXPECT_EQ(quantizer->minimum, 0);
    EXPECT_EQ(quantizer->maximum, 69);
}

} // namespace
