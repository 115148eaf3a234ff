#include "editor/field_place.h"
#include "profile/profile_format.h"
#include "qstring_print.h"
#include "res/page_templates.h"
#include "words/words.h"

#include <gtest/gtest.h>
#include <set>
#include <string>
#include <string_view>

// Where the window sends a person for each field: every field with a key has its page,
// control and name, written out here as the window shows them.
namespace {

// The window speaks the language its texts are written in unless told otherwise; this
// test's main chose the command-line tool's English.
class FieldPlaceTest : public ::testing::Test {
protected:
    FieldPlaceTest() { CWords::Choose(kWrittenLanguage); }
    ~FieldPlaceTest() override { CWords::Choose("en"); }
};

namespace b = basic_page_ids;
namespace h = h264_page_ids;
namespace a = aac_page_ids;

struct Case {
    std::string_view key;
    int page;
    int controlId;
    const char* name;
};

// Several fields may share one control: h264.bitrate and h264.qpConstant both sit on kValue and
// differ only in name, and common.enableAudio shares everything with common.audioEncoder. So the
// key, not the control id, identifies a row.
constexpr Case kCases[] = {
    {"common.name", 0, b::kName, "基本配置 › 名称"},
    {"common.description", 0, b::kDescription, "基本配置 › 描述"},
    {"common.enableAudio", 0, b::kAudioCodec, "基本配置 › 音频"},
    {"common.enableVideo", 0, b::kVideoCodec, "基本配置 › 视频"},
    {"common.audioEncoder", 0, b::kAudioCodec, "基本配置 › 音频"},
    {"common.videoEncoder", 0, b::kVideoCodec, "基本配置 › 视频"},
    {"common.width", 0, b::kWidth, "基本配置 › 视频宽度"},
    {"common.height", 0, b::kHeight, "基本配置 › 视频高度"},
    {"common.sizeDefault", 0, b::kSizeDefault, "基本配置 › 视频大小与输入相同"},
    {"common.framerate", 0, b::kFramerate, "基本配置 › 帧率"},
    {"common.framerateDefault", 0, b::kFramerateDefault, "基本配置 › 帧率与输入相同"},
    {"h264.rcMode", 1, h::kRcMode, "H264 配置 › 编码方式"},
    {"h264.bitrate", 1, h::kValue, "H264 配置 › 码率"},
    {"h264.qpConstant", 1, h::kValue, "H264 配置 › 量化参数"},
    {"h264.maxKeyInt", 1, h::kMaxKeyInt, "H264 配置 › 最大关键帧间隔"},
    {"h264.bPreset", 1, h::kEnablePresets, "H264 配置 › 启用Presets"},
    {"h264.preset", 1, h::kPreset, "H264 配置 › Presets"},
    {"h264.profile", 1, h::kProfile, "H264 配置 › Profiles"},
    {"h264.tune", 1, h::kTune, "H264 配置 › Tunes"},
    {"aac.mpegVersion", 2, a::kMpegVersion, "AAC 配置 › MPEG版本"},
    {"aac.objectType", 2, a::kObjectType, "AAC 配置 › 复杂度"},
    {"aac.bitrate", 2, a::kBitrate, "AAC 配置 › 码率"},
    {"aac.outputType", 2, a::kOutputType, "AAC 配置 › 输出格式"},
};

TEST_F(FieldPlaceTest, EveryFieldWithAKeyHasItsPlaceAndTheRestNone) {
    std::set<std::string_view> placed;
    for (const profile_format::Element& element : profile_format::kElements) {
        const std::optional<FieldPlace> place = PlaceOfField(element);
        if (element.info.key.empty()) {
            EXPECT_FALSE(place.has_value()) << element.name;
            continue;
        }
        const Case* expected = nullptr;
        for (const Case& c : kCases) {
            if (c.key == element.info.key) {
                expected = &c;
            }
        }
        ASSERT_NE(expected, nullptr) << element.info.key << " has no case here";
        ASSERT_TRUE(place.has_value()) << element.info.key;
        EXPECT_EQ(place->page, expected->page) << element.info.key;
        EXPECT_EQ(place->controlId, expected->controlId) << element.info.key;
        EXPECT_EQ(place->name, QString::fromUtf8(expected->name)) << element.info.key;
        placed.insert(element.info.key);
    }
    EXPECT_EQ(placed.size(), std::size(kCases));
}

// The place goes by the field itself: a copy of a row that says the same key is no field
// of the table.
TEST_F(FieldPlaceTest, ARowOutsideTheTableHasNoPlace) {
    const profile_format::Element copy =
        profile_format::ElementOf<profile_format::kCommon, &CommonParams::width>();
    EXPECT_FALSE(PlaceOfField(copy).has_value());
}

// A warning names the field by its place, or by its key where it has none.
TEST_F(FieldPlaceTest, AWarningNamesItsFieldsPlace) {
    const profile_format::Element& bitrate = *profile_format::FindField("h264.bitrate");
    EXPECT_EQ(
        PlacedWarningText({&bitrate, WarningCode::OutsideRange, std::int32_t{5001}, {"1", "5000"}}),
        QStringLiteral("H264 配置 › 码率: 5001 超出 1–5000"));
}

} // namespace
