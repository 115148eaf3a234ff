/*
 * Builds the sentence for a warning from its code, its value and its words. The code picks an
 * entry of one constant table by position, the entry's text is translated, and only then are the
 * placeholders filled, because the catalogues hold the text with its placeholders in it. A word
 * that is itself translatable is translated on its own before it is put in. Both public functions
 * find their entry the same way, so the table's order has to match that of the codes, which is
 * checked at compile time.
 */
#include "fields/warning_text.h"

#include "fields/field_text.h"
#include "words/words.h"

#include <QtGlobal>
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace {

// One code's words, written in Chinese; the catalogues hold them in the other languages.
// {value}, {0}, {1}, … are filled in.
struct WarningWording {
    // Read by the compile-time order check; lookups go by position and do not compare it.
    WarningCode code;
    // Also the text the translation is looked up by, so an edit here has to be made in the
    // catalogues as well.
    std::string_view text;
    // Whether the command-line tool names the field's key before the words: not where
    // they name what the warning is about themselves ("MPEG-2 AAC LC: …").
    bool namesField = true;
    // The word that is itself a text of ours, worded in the chosen language as the rest
    // is; none when every word is data.
    std::optional<std::size_t> wordedWord = std::nullopt;
};

// In the order of WarningCode, which the static_assert below holds to.
constexpr std::array kWordings{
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
                   QT_TRANSLATE_NOOP("Calvaro", "文件中的 {0} 不能读作{1}，按 {value} 处理"), true,
                   1},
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
            "{0} AAC {1} 在 FFmpeg 的 aac 编码器中没有对应的 profile，-profile:a 已略去"),
        false},
    WarningWording{
        WarningCode::FfmpegMarkedMpeg4,
        QT_TRANSLATE_NOOP("Calvaro", "{0} AAC {1}：FFmpeg 使用其工具，但把流标为 MPEG-4 AAC"),
        false},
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

// An entry out of place would give one warning another's words with no error at run time, so the
// build stops instead. A new last code needs its entry at the end of the table and its name here.
static_assert(InCodeOrder(kWordings, &WarningWording::code,
                          WarningCode::HandBrakeNoConstantQuantizer));

// The code must be one the table covers, since its number is used as the index unchecked. The
// table is constant, so the reference stays valid for the whole run.
const WarningWording& WordingOf(WarningCode code) {
    return kWordings[static_cast<std::size_t>(code)];
}

// The wording with each placeholder filled; an unknown one stays as written.
std::string Fill(std::string_view wording, const FieldWarning& warning) {
    // Copies the plain text between placeholders and swaps each placeholder as it is met: "{value}
    // 超出 {0}–{1}" with the value 70 and the words "0" and "69" becomes "70 超出 0–69".
    std::string text;
    while (!wording.empty()) {
        const std::size_t open = wording.find('{');
        const std::size_t close = wording.find('}', open);
        // Text without a complete pair of braces is taken as it stands. The loop must end here:
        // with close at npos, close + 1 would wrap to 0, remove nothing and repeat forever.
        if (open == std::string_view::npos || close == std::string_view::npos) {
            text += wording;
            break;
        }
        text += wording.substr(0, open);
        const std::string_view name = wording.substr(open + 1, close - open - 1);
        if (name == "value") {
            text += FormatFieldValue(warning.value);
        } else if (name.size() == 1 && name[0] >= '0' &&
                   static_cast<std::size_t>(name[0] - '0') < warning.words.size()) {
            // The name is a single character, so {0} to {9} can be filled and {10} cannot. A
            // wording may repeat a word or take the words in any order, which lets a translation
            // move them.
            text += warning.words[static_cast<std::size_t>(name[0] - '0')];
        } else {
            // The braces are copied too, so a wording that asks for {2} when the warning has two
            // words shows "{2}" rather than reading past the list.
            text += wording.substr(open, close - open + 1);
        }
        // Only the wording is searched, not what was put in, so braces inside a value or a quoted
        // file text come out unchanged.
        wording.remove_prefix(close + 1);
    }
    return text;
}

} // namespace

std::string warning_text::Said(const FieldWarning& warning) {
    const WarningWording& wording = WordingOf(warning.code);
    // Of the table's entries only UnreadText marks a word, its second. A warning with too few
    // words is filled without translating any of them.
    if (wording.wordedWord && *wording.wordedWord < warning.words.size()) {
        FieldWarning worded = warning;
        std::string& word = worded.words[*wording.wordedWord];
        // The word, such as "整数（0–255）", is marked for the catalogues on its own; left as it is,
        // it would stay Chinese in an English sentence. The change is made in the copy because the
        // caller's warning is const.
        word = Words(word).toStdString();
        return Fill(Words(wording.text).toStdString(), worded);
    }
    return Fill(Words(wording.text).toStdString(), warning);
}

// False only for FfmpegNoAacProfile and FfmpegMarkedMpeg4, whose wordings open with "{0} AAC {1}";
// the other entries keep the default, true.
bool warning_text::NamesTheField(WarningCode code) {
    return WordingOf(code).namesField;
}
