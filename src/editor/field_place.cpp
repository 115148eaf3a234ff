#include "editor/field_place.h"

#include "res/page_templates.h"
#include "res/string_table.h"

#include <string_view>

namespace {

struct PlaceRow {
    std::string_view key;
    int page;
    int controlId;
    std::string_view label; // the label beside the control, without its colon
};

namespace b = basic_page_ids;
namespace h = h264_page_ids;
namespace a = aac_page_ids;

// Switching video or audio off is the codec list's choice on the Basic page.
constexpr PlaceRow kPlaces[] = {
    {"common.name", 0, b::kName, "名称"},
    {"common.description", 0, b::kDescription, "描述"},
    {"common.enableAudio", 0, b::kAudioCodec, "音频"},
    {"common.enableVideo", 0, b::kVideoCodec, "视频"},
    {"common.audioEncoder", 0, b::kAudioCodec, "音频"},
    {"common.videoEncoder", 0, b::kVideoCodec, "视频"},
    {"common.width", 0, b::kWidth, "视频宽度"},
    {"common.height", 0, b::kHeight, "视频高度"},
    {"common.sizeDefault", 0, b::kSizeDefault, "视频大小与输入相同"},
    {"common.framerate", 0, b::kFramerate, "帧率"},
    {"common.framerateDefault", 0, b::kFramerateDefault, "帧率与输入相同"},
    {"h264.rcMode", 1, h::kRcMode, "编码方式"},
    {"h264.bitrate", 1, h::kValue, "码率"},
    {"h264.qpConstant", 1, h::kValue, "量化参数"},
    {"h264.maxKeyInt", 1, h::kMaxKeyInt, "最大关键帧间隔"},
    {"h264.bPreset", 1, h::kEnablePresets, "启用Presets"},
    {"h264.preset", 1, h::kPreset, "Presets"},
    {"h264.profile", 1, h::kProfile, "Profiles"},
    {"h264.tune", 1, h::kTune, "Tunes"},
    {"aac.mpegVersion", 2, a::kMpegVersion, "MPEG版本"},
    {"aac.objectType", 2, a::kObjectType, "复杂度"},
    {"aac.bitrate", 2, a::kBitrate, "码率"},
    {"aac.outputType", 2, a::kOutputType, "输出格式"},
};

constexpr int kPageTitles[] = {string_ids::kBasicTabTitle, string_ids::kH264TabTitle,
                               string_ids::kAacTabTitle};

} // namespace

std::optional<FieldPlace> PlaceOfField(const profile_format::Element& field) {
    for (const PlaceRow& row : kPlaces) {
        if (row.key == field.info.key) {
            const QString label =
                QString::fromUtf8(row.label.data(), static_cast<qsizetype>(row.label.size()));
            return FieldPlace{row.page, row.controlId,
                              ResourceText(kPageTitles[row.page]) + QStringLiteral(" › ") + label};
        }
    }
    return std::nullopt;
}
