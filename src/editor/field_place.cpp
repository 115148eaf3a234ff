#include "editor/field_place.h"

#include "res/page_templates.h"
#include "res/string_table.h"

#include <span>
#include <string_view>

namespace {

using profile_format::Element;
using profile_format::ElementOf;

struct PlaceRow {
    const Element* field;
    int page;
    int controlId;
    std::string_view label; // the label beside the control, without its colon
};

namespace b = basic_page_ids;
namespace h = h264_page_ids;
namespace a = aac_page_ids;

constexpr auto kCommon = &ProfileSettings::common;
constexpr auto kH264 = &ProfileSettings::h264;
constexpr auto kAac = &ProfileSettings::aac;

// Built on first use: a field's row is found once, at run time (ElementOf).
// Switching video or audio off is the codec list's choice on the Basic page.
std::span<const PlaceRow> Places() {
    static const PlaceRow places[] = {
        {&ElementOf<kCommon, &CommonParams::name>(), 0, b::kName, "名称"},
        {&ElementOf<kCommon, &CommonParams::description>(), 0, b::kDescription, "描述"},
        {&ElementOf<kCommon, &CommonParams::enableAudio>(), 0, b::kAudioCodec, "音频"},
        {&ElementOf<kCommon, &CommonParams::enableVideo>(), 0, b::kVideoCodec, "视频"},
        {&ElementOf<kCommon, &CommonParams::audioEncoder>(), 0, b::kAudioCodec, "音频"},
        {&ElementOf<kCommon, &CommonParams::videoEncoder>(), 0, b::kVideoCodec, "视频"},
        {&ElementOf<kCommon, &CommonParams::width>(), 0, b::kWidth, "视频宽度"},
        {&ElementOf<kCommon, &CommonParams::height>(), 0, b::kHeight, "视频高度"},
        {&ElementOf<kCommon, &CommonParams::sizeDefault>(), 0, b::kSizeDefault,
         "视频大小与输入相同"},
        {&ElementOf<kCommon, &CommonParams::framerate>(), 0, b::kFramerate, "帧率"},
        {&ElementOf<kCommon, &CommonParams::framerateDefault>(), 0, b::kFramerateDefault,
         "帧率与输入相同"},
        {&ElementOf<kH264, &H264Params::rcMode>(), 1, h::kRcMode, "编码方式"},
        {&ElementOf<kH264, &H264Params::bitrate>(), 1, h::kValue, "码率"},
        {&ElementOf<kH264, &H264Params::qpConstant>(), 1, h::kValue, "量化参数"},
        {&ElementOf<kH264, &H264Params::maxKeyInt>(), 1, h::kMaxKeyInt, "最大关键帧间隔"},
        {&ElementOf<kH264, &H264Params::bPreset>(), 1, h::kEnablePresets, "启用Presets"},
        {&ElementOf<kH264, &H264Params::preset>(), 1, h::kPreset, "Presets"},
        {&ElementOf<kH264, &H264Params::profile>(), 1, h::kProfile, "Profiles"},
        {&ElementOf<kH264, &H264Params::tune>(), 1, h::kTune, "Tunes"},
        {&ElementOf<kAac, &AACParams::mpegVersion>(), 2, a::kMpegVersion, "MPEG版本"},
        {&ElementOf<kAac, &AACParams::objectType>(), 2, a::kObjectType, "复杂度"},
        {&ElementOf<kAac, &AACParams::bitrate>(), 2, a::kBitrate, "码率"},
        {&ElementOf<kAac, &AACParams::outputType>(), 2, a::kOutputType, "输出格式"},
    };
    return places;
}

constexpr int kPageTitles[] = {string_ids::kBasicTabTitle, string_ids::kH264TabTitle,
                               string_ids::kAacTabTitle};

} // namespace

std::optional<FieldPlace> PlaceOfField(const profile_format::Element& field) {
    for (const PlaceRow& row : Places()) {
        if (row.field == &field) {
            const QString label =
                QString::fromUtf8(row.label.data(), static_cast<qsizetype>(row.label.size()));
            return FieldPlace{row.page, row.controlId,
                              ResourceText(kPageTitles[row.page]) + QStringLiteral(" › ") + label};
        }
    }
    return std::nullopt;
}
