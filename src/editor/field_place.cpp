/*
 * Maps a profile field to the page, control and label under which the window shows it, and builds
 * warning texts from that. Places holds the one table behind both functions; PlaceOfField searches
 * it, and PlacedWarningText falls back to the field's key when the search finds nothing. Fields
 * are recognised by the address of their format row, so callers must pass the row itself and not a
 * copy.
 */
#include "editor/field_place.h"

#include "fields/warning_text.h"
#include "platform/ui_text.h"
#include "res/page_templates.h"
#include "res/string_table.h"

#include <span>
#include <string_view>

namespace {

using profile_format::Element;
using profile_format::ElementOf;

// One field's place. The pointer serves as identity and is compared, not followed. The page
// doubles as an index into kPageTitles.
struct PlaceRow {
    const Element* field;
    int page;
    int controlId;
    std::string_view label; // the label beside the control, without its colon, marked
};

namespace b = basic_page_ids;
namespace h = h264_page_ids;
namespace a = aac_page_ids;

using profile_format::kAac;
using profile_format::kCommon;
using profile_format::kH264;

// Built on first use: a field's row is found once, at run time (ElementOf).
// Switching video or audio off is the codec list's choice on the Basic page.
std::span<const PlaceRow> Places() {
    // Each field has one row, but a control may serve several: the H264 bit rate and the quantizer
    // share kValue under different labels, and switching audio off shares the list with the audio
    // encoder. A field added to the profile needs a row here, or its warnings show its bare key
    // and lead to no control.
    static const PlaceRow places[] = {
        {&ElementOf<kCommon, &CommonParams::name>(), 0, b::kName,
         QT_TRANSLATE_NOOP("Calvaro", "名称")},
        {&ElementOf<kCommon, &CommonParams::description>(), 0, b::kDescription,
         QT_TRANSLATE_NOOP("Calvaro", "描述")},
        {&ElementOf<kCommon, &CommonParams::enableAudio>(), 0, b::kAudioCodec,
         QT_TRANSLATE_NOOP("Calvaro", "音频")},
        {&ElementOf<kCommon, &CommonParams::enableVideo>(), 0, b::kVideoCodec,
         QT_TRANSLATE_NOOP("Calvaro", "视频")},
        {&ElementOf<kCommon, &CommonParams::audioEncoder>(), 0, b::kAudioCodec,
         QT_TRANSLATE_NOOP("Calvaro", "音频")},
        {&ElementOf<kCommon, &CommonParams::videoEncoder>(), 0, b::kVideoCodec,
         QT_TRANSLATE_NOOP("Calvaro", "视频")},
        {&ElementOf<kCommon, &CommonParams::width>(), 0, b::kWidth,
         QT_TRANSLATE_NOOP("Calvaro", "视频宽度")},
        {&ElementOf<kCommon, &CommonParams::height>(), 0, b::kHeight,
         QT_TRANSLATE_NOOP("Calvaro", "视频高度")},
        {&ElementOf<kCommon, &CommonParams::sizeDefault>(), 0, b::kSizeDefault,
         QT_TRANSLATE_NOOP("Calvaro", "视频大小与输入相同")},
        {&ElementOf<kCommon, &CommonParams::framerate>(), 0, b::kFramerate,
         QT_TRANSLATE_NOOP("Calvaro", "帧率")},
        {&ElementOf<kCommon, &CommonParams::framerateDefault>(), 0, b::kFramerateDefault,
         QT_TRANSLATE_NOOP("Calvaro", "帧率与输入相同")},
        {&ElementOf<kH264, &H264Params::rcMode>(), 1, h::kRcMode,
         QT_TRANSLATE_NOOP("Calvaro", "编码方式")},
        {&ElementOf<kH264, &H264Params::bitrate>(), 1, h::kValue,
         QT_TRANSLATE_NOOP("Calvaro", "码率")},
        {&ElementOf<kH264, &H264Params::qpConstant>(), 1, h::kValue,
         QT_TRANSLATE_NOOP("Calvaro", "量化参数")},
        {&ElementOf<kH264, &H264Params::maxKeyInt>(), 1, h::kMaxKeyInt,
         QT_TRANSLATE_NOOP("Calvaro", "最大关键帧间隔")},
        {&ElementOf<kH264, &H264Params::bPreset>(), 1, h::kEnablePresets,
         QT_TRANSLATE_NOOP("Calvaro", "启用Presets")},
        {&ElementOf<kH264, &H264Params::preset>(), 1, h::kPreset, "Presets"},
        {&ElementOf<kH264, &H264Params::profile>(), 1, h::kProfile, "Profiles"},
        {&ElementOf<kH264, &H264Params::tune>(), 1, h::kTune, "Tunes"},
        {&ElementOf<kAac, &AACParams::mpegVersion>(), 2, a::kMpegVersion,
         QT_TRANSLATE_NOOP("Calvaro", "MPEG版本")},
        {&ElementOf<kAac, &AACParams::objectType>(), 2, a::kObjectType,
         QT_TRANSLATE_NOOP("Calvaro", "复杂度")},
        {&ElementOf<kAac, &AACParams::bitrate>(), 2, a::kBitrate,
         QT_TRANSLATE_NOOP("Calvaro", "码率")},
        {&ElementOf<kAac, &AACParams::outputType>(), 2, a::kOutputType,
         QT_TRANSLATE_NOOP("Calvaro", "输出格式")},
    };
    // The array is static, so the span stays valid after the return.
    return places;
}

// Indexed by PlaceRow::page, so the order must be that of the tabs: 0 Basic, 1 H264, 2 AAC. A row
// with a fourth page needs a title here first, or the lookup reads past the end.
constexpr int kPageTitles[] = {string_ids::kBasicTabTitle, string_ids::kH264TabTitle,
                               string_ids::kAacTabTitle};

} // namespace

std::optional<FieldPlace> PlaceOfField(const profile_format::Element& field) {
    for (const PlaceRow& row : Places()) {
        // Identity rather than the key decides, so H264 and AAC fields of like name, such as the
        // two bit rates, stay apart.
        if (row.field == &field) {
            const QString label = UiText(row.label);
            // The page's title goes first because a label alone can be ambiguous: 码率 stands on
            // both the H264 and the AAC page. Title and label are looked up at each call, not kept
            // in the table.
            return FieldPlace{row.page, row.controlId,
                              ResourceText(kPageTitles[row.page]) + QStringLiteral(" › ") + label};
        }
    }
    return std::nullopt;
}

QString PlacedWarningText(const FieldWarning& warning) {
    const std::optional<FieldPlace> place = PlaceOfField(*warning.field);
    // The key's length is passed along because a view's text need not end in a zero byte.
    const QString name =
        place ? place->name
              : QString::fromUtf8(warning.field->info.key.data(),
                                  static_cast<qsizetype>(warning.field->info.key.size()));
    return name + QStringLiteral(": ") + QString::fromStdString(warning_text::Said(warning));
}
