/*
 * Turns a field warning into one line of Chinese: the field's name, a colon, and a wording with
 * the warning's values put in. The wordings sit in a constant table indexed by the number of the
 * WarningCode, so a lookup is a plain array access and the table's order is part of its meaning.
 * QT_TRANSLATE_NOOP leaves the literals as they are and marks them for Qt's translation tools
 * under the context "Calvaro"; UiText takes the chosen one at the time of the call.
 * FillWarningWording then gets the wording together with the warning, so the table holds no values
 * of its own.
 */
#include "editor/warning_text_zh.h"

#include "editor/field_place.h"
#include "platform/ui_text.h"

#include <QtGlobal>
#include <array>
#include <string>
#include <string_view>

namespace {

// In the order of WarningCode, which the static_assert below holds to.
constexpr std::array kChinese{
    WarningWording{WarningCode::OutsideRange, QT_TRANSLATE_NOOP("Calvaro", "{value} 超出 {0}–{1}")},
    WarningWording{WarningCode::NotOneOfNames,
                   QT_TRANSLATE_NOOP("Calvaro", "{value} 不是 {0} 之一")},
    WarningWording{WarningCode::Negative, QT_TRANSLATE_NOOP("Calvaro", "{value} 是负数")},
    WarningWording{WarningCode::NotPositiveFrameRate,
                   QT_TRANSLATE_NOOP("Calvaro", "{value} 不是正的帧率")},
    WarningWording{WarningCode::NotListedBitrate,
                   QT_TRANSLATE_NOOP("Calvaro", "{value} 不在列出的 {0} 个码率之中")},
    WarningWording{WarningCode::NotRateControlMode,
                   QT_TRANSLATE_NOOP("Calvaro", "{value} 不是码率控制方式（{0}）")},
    WarningWording{WarningCode::UnreadText,
                   QT_TRANSLATE_NOOP("Calvaro", "文件中的 {0} 不能读作{1}，按 {value} 处理")},
    WarningWording{
        WarningCode::OddPictureSize,
        QT_TRANSLATE_NOOP(
            "Calvaro",
            "{value} 是奇数；4:2:0 的 H264（-pix_fmt yuv420p）不接受奇数尺寸，请用偶数，如 {0}")},
    WarningWording{
        WarningCode::KeyframeEveryFrame,
        QT_TRANSLATE_NOOP(
            "Calvaro",
            "{value} 使每一帧都是关键帧（x264 -g 0 只编码帧内帧，同等画质下文件大得多）")},
    WarningWording{
        WarningCode::UnitSlip,
        QT_TRANSLATE_NOOP("Calvaro",
                          "{value} 小于 {0} {1}，按原值写入（若指 {value} k{1} 请填 {2}）")},
    WarningWording{
        WarningCode::FfmpegNoVideoEncoder,
        QT_TRANSLATE_NOOP("Calvaro", "{value} 没有对应的 FFmpeg 编码器，视频选项已略去")},
    WarningWording{
        WarningCode::FfmpegNoAudioEncoder,
        QT_TRANSLATE_NOOP("Calvaro", "{value} 没有对应的 FFmpeg 编码器，音频选项已略去")},
    WarningWording{WarningCode::FfmpegNoRateControl,
                   QT_TRANSLATE_NOOP("Calvaro", "{value} 不是码率控制方式，码率控制交给编码器")},
    WarningWording{WarningCode::FfmpegNotBitrate,
                   QT_TRANSLATE_NOOP("Calvaro", "{value} 不是码率，{0} 已略去")},
    WarningWording{WarningCode::FfmpegNegative,
                   QT_TRANSLATE_NOOP("Calvaro", "{value} 是负数，{0} 已略去")},
    WarningWording{WarningCode::FfmpegOutsideListOf,
                   QT_TRANSLATE_NOOP("Calvaro", "{value} 超出 {0} 项的列表，{1} 已略去")},
    WarningWording{WarningCode::FfmpegOutsideList,
                   QT_TRANSLATE_NOOP("Calvaro", "{value} 超出列表，{0} 已略去")},
    WarningWording{WarningCode::FfmpegNotPictureSize,
                   QT_TRANSLATE_NOOP("Calvaro", "{value} 不是画面尺寸，{0} 已略去")},
    WarningWording{WarningCode::FfmpegNotFrameRate,
                   QT_TRANSLATE_NOOP("Calvaro", "{value} 不是帧率，{0} 已略去")},
    WarningWording{
        WarningCode::FfmpegNoAacProfile,
        QT_TRANSLATE_NOOP(
            "Calvaro",
            "{0} AAC {1} 在 FFmpeg 的 aac 编码器中没有对应的 profile，-profile:a 已略去")},
    WarningWording{
        WarningCode::FfmpegMarkedMpeg4,
        QT_TRANSLATE_NOOP("Calvaro", "{0} AAC {1}：FFmpeg 使用其工具，但把流标为 MPEG-4 AAC")},
    WarningWording{WarningCode::FfmpegOutputFormatToContainer,
                   QT_TRANSLATE_NOOP("Calvaro", "{value} 超出列表，输出格式由容器决定")},
    WarningWording{
        WarningCode::FfmpegNeedsAudioOnly,
        QT_TRANSLATE_NOOP("Calvaro", "{value}（{0}）需要只含音频的输出；启用视频时 -f {1} 已略去")},
    WarningWording{
        WarningCode::HandBrakeNoRateControl,
        QT_TRANSLATE_NOOP("Calvaro", "{value} 不是码率控制方式，使用 HandBrake 的默认画质")},
    WarningWording{WarningCode::HandBrakeNotBitrate,
                   QT_TRANSLATE_NOOP("Calvaro", "{value} 不是码率，使用 HandBrake 的默认画质")},
    WarningWording{WarningCode::HandBrakeNotPictureSize,
                   QT_TRANSLATE_NOOP("Calvaro", "{value} 不是画面尺寸，预设保留源的尺寸")},
    WarningWording{WarningCode::HandBrakeNotFrameRate,
                   QT_TRANSLATE_NOOP("Calvaro", "{value} 不是帧率，预设保留源的帧率")},
    WarningWording{
        WarningCode::HandBrakeNoAudioEncoder,
        QT_TRANSLATE_NOOP("Calvaro", "{value} 没有对应的 HandBrake 编码器，预设使用 AAC")},
    WarningWording{
        WarningCode::HandBrakeAlwaysVideo,
        QT_TRANSLATE_NOOP("Calvaro", "{value} 在 HandBrake 中没有设置：HandBrake 总是编码视频")},
    WarningWording{WarningCode::HandBrakeNotH264,
                   QT_TRANSLATE_NOOP("Calvaro", "{value} 不是 H264，预设使用 x264")},
    WarningWording{WarningCode::HandBrakeNoKeyInterval,
                   QT_TRANSLATE_NOOP("Calvaro", "{value} 不是关键帧间隔，使用 HandBrake 自己的")},
    WarningWording{WarningCode::HandBrakeOutsideList,
                   QT_TRANSLATE_NOOP("Calvaro", "{value} 超出列表，使用 HandBrake 的默认值")},
    WarningWording{
        WarningCode::HandBrakeNoUserPreset,
        QT_TRANSLATE_NOOP("Calvaro",
                          "{value}（自定义）没有对应的 x264 preset，HandBrake 使用 medium")},
    WarningWording{WarningCode::HandBrakeNearestRate,
                   QT_TRANSLATE_NOOP("Calvaro", "{value} 不是 HandBrake 的帧率之一，使用 {0}")},
    WarningWording{
        WarningCode::HandBrakeAudioBitrateTooLow,
        QT_TRANSLATE_NOOP("Calvaro", "{value} 不是 HandBrake 能保存的码率，使用其默认值")},
    WarningWording{
        WarningCode::HandBrakeAudioBitrateRounded,
        QT_TRANSLATE_NOOP("Calvaro", "{value} 不是整 kbit/s，HandBrake 得到 {0} kbit/s")},
    WarningWording{
        WarningCode::HandBrakeAacObjectType,
        QT_TRANSLATE_NOOP("Calvaro",
                          "{value} 在 HandBrake 中没有设置：其 AAC 编码器写 Low Complexity")},
    WarningWording{
        WarningCode::HandBrakeAacMpegVersion,
        QT_TRANSLATE_NOOP("Calvaro", "{value} 在 HandBrake 中没有设置：其 AAC 标为 MPEG-4")},
    WarningWording{
        WarningCode::HandBrakeAacOutputType,
        QT_TRANSLATE_NOOP("Calvaro", "{value} 在 HandBrake 中没有设置：AAC 不带 ADTS 头放入容器")},
    WarningWording{WarningCode::HandBrakeNoConstantQuantizer,
                   QT_TRANSLATE_NOOP("Calvaro",
                                     "{value}（固定量化参数）在 HandBrake 中没有对应模式："
                                     "使用由 qpmin={0}:qpmax={0} "
                                     "限定的恒定质量，I 帧和 B 帧也是 {0}")},
};

// ChineseWarningText picks a row by position and does not look at the row's own code, so a row in
// the wrong place would describe one warning with another's words. The table is constexpr, which
// lets the order be checked while compiling. A new WarningCode needs its row at the matching
// position, as the array's length comes from the rows written and not from the enumeration.
static_assert(InWarningCodeOrder(kChinese));

} // namespace

// warning.field must point to a field, since it is dereferenced before anything else, and
// warning.code must have a row in kChinese, since the subscript of a std::array is not checked.
// The result owns its text and may outlive the warning.
QString ChineseWarningText(const FieldWarning& warning) {
    const std::optional<FieldPlace> place = PlaceOfField(*warning.field);
    // Without a place in the window the field is named by its key, so the warning still says what
    // it is about. The length is passed with the data, so the conversion does not depend on a
    // terminating zero.
    const QString name =
        place ? place->name
              : QString::fromUtf8(warning.field->info.key.data(),
                                  static_cast<qsizetype>(warning.field->info.key.size()));
    // The wording is looked up with placeholders such as {value} and {0} still in it: the text
    // marked in the table is what a Qt translation is found by, and a text with numbers filled in
    // would match none.
    const std::string wording =
        UiText(kChinese[static_cast<std::size_t>(warning.code)].text).toStdString();
    const std::string text = FillWarningWording(wording, warning, {});
    // toStdString wrote UTF-8 and fromStdString reads UTF-8, so the Chinese characters come
    // through the std::string steps unchanged.
    return name + QStringLiteral(": ") + QString::fromStdString(text);
}
