/*
 * Turns a coded note about reading a HandBrake preset into a sentence for people.
 * HandBrakeNoteText uses the code's number to pick a wording from kWordings, has Words give it in
 * the chosen language, and puts the note's words into its numbered places. Words taken from the
 * file go in unchanged, while those marked as worded pass through Words as well.
 */
#include "export/handbrake_note.h"

#include "words/words.h"

#include <QString>
#include <QtGlobal>
#include <algorithm>
#include <array>
#include <cstddef>

namespace {

using Code = HandBrakeNoteCode;

// Pairs a code with its sentence. QT_TRANSLATE_NOOP only marks the literal for translation and
// leaves it as it is, so the table can be constexpr and the language is settled when a note is
// turned into text.
struct NoteWording {
    // Not read when a note is worded, as the row is found by position; it is there for the order
    // check below.
    Code code;
    std::string_view text; // %1, %2, … are the note's words
};

// In the order of HandBrakeNoteCode, which the static_assert below holds to. Keys and
// values stay as the file writes them, quotes included, so a person can find them there.
constexpr std::array kWordings{
    NoteWording{Code::SettingDropped, QT_TRANSLATE_NOOP("Calvaro", "%1 %2：%3")},
    NoteWording{Code::SettingReplaced, QT_TRANSLATE_NOOP("Calvaro", "%1 %2：%3")},
    NoteWording{Code::X264OptionDropped, QT_TRANSLATE_NOOP("Calvaro", "%1 %2=%3：x264 选项已略去")},
    NoteWording{Code::NotX264,
                QT_TRANSLATE_NOOP("Calvaro", "%1 \"%2\"：配置文件只能保存 x264（H264），"
                                             "其余视频设置照样保留")},
    NoteWording{
        Code::NotHandBrakeRate,
        QT_TRANSLATE_NOOP("Calvaro", "%1 \"%2\"：不是 HandBrake 的帧率，配置文件的帧率与输入相同")},
    NoteWording{
        Code::SourceRateKept,
        QT_TRANSLATE_NOOP("Calvaro", "%1 \"%2\" 且帧率与输入相同：配置文件沿用输入的时间戳")},
    NoteWording{Code::PeakRateMadeConstant,
                QT_TRANSLATE_NOOP("Calvaro", "%1 \"%2\"：峰值帧率改为恒定帧率 %3")},
    NoteWording{Code::VariableRateMadeConstant,
                QT_TRANSLATE_NOOP("Calvaro", "%1 \"%2\"：可变帧率改为恒定帧率 %3")},
    NoteWording{Code::NotBitrate, QT_TRANSLATE_NOOP("Calvaro", "%1 %2：不是码率，配置文件取 %3")},
    NoteWording{Code::NoBitrate,
                QT_TRANSLATE_NOOP("Calvaro", "%1 未给出：没有码率，配置文件取 %2")},
    NoteWording{Code::MoreThanProfileHolds,
                QT_TRANSLATE_NOOP("Calvaro", "%1 %2：超出配置文件能保存的值，配置文件取 %3")},
    NoteWording{
        Code::NotQualityType,
        QT_TRANSLATE_NOOP("Calvaro", "%1 %2：既不是码率也不是画质，配置文件取恒定量化器 %3")},
    NoteWording{Code::QualityMadeQuantizer,
                QT_TRANSLATE_NOOP("Calvaro", "%1 %2：恒定画质（RF）改为恒定量化器 %3")},
    NoteWording{Code::OtherQualityScale,
                QT_TRANSLATE_NOOP("Calvaro", "%1 %2：%3 的画质刻度与 x264 不同，"
                                             "配置文件取 x264 恒定量化器 %4")},
    NoteWording{Code::NoKeyInterval,
                QT_TRANSLATE_NOOP("Calvaro",
                                  "%1 中没有 %2：HandBrake 以输入十秒的帧数为关键帧间隔，"
                                  "配置文件取 %3")},
    NoteWording{Code::NotX264Preset,
                QT_TRANSLATE_NOOP("Calvaro", "%1 \"%2\"：不是 x264 preset，已略去")},
    NoteWording{
        Code::NotH264Profile,
        QT_TRANSLATE_NOOP("Calvaro", "%1 \"%2\"：不是配置文件能保存的 H264 profile，已略去")},
    NoteWording{Code::TenBitNeedsProfile,
                QT_TRANSLATE_NOOP("Calvaro", "%1 \"%2\"：10 位输出需要 %3 profile，配置文件取 %3")},
    NoteWording{Code::ExtraTune,
                QT_TRANSLATE_NOOP("Calvaro", "%1 \"%2\"：配置文件只保存一个 tune，已略去")},
    NoteWording{Code::PixelShapeKept,
                QT_TRANSLATE_NOOP("Calvaro", "%1 \"%2\"：未设尺寸的配置文件保留输入的像素形状")},
    NoteWording{Code::PixelsMadeSquare,
                QT_TRANSLATE_NOOP("Calvaro", "%1 \"%2\"：配置文件中固定尺寸的像素是正方形")},
    NoteWording{Code::LargestSizeMadeFixed,
                QT_TRANSLATE_NOOP("Calvaro", "%1 %2，%3 %4：保持宽高比的最大尺寸改为固定尺寸")},
    NoteWording{Code::AllAudioTracks,
                QT_TRANSLATE_NOOP("Calvaro", "%1 \"%2\"：配置文件只编码一条音轨")},
    NoteWording{Code::ExtraAudioTracks,
                QT_TRANSLATE_NOOP("Calvaro", "%1：%2 条音轨，配置文件只保存第一条")},
    NoteWording{Code::NotAacOrMp3,
                QT_TRANSLATE_NOOP("Calvaro", "%1 \"%2\"：配置文件只能保存 AAC 或 MP3，改用 AAC")},
    NoteWording{Code::WrongType, QT_TRANSLATE_NOOP("Calvaro", "预设 \"%1\"：%2 应为%3，实为 %4")},
    NoteWording{Code::UnstorableText,
                QT_TRANSLATE_NOOP("Calvaro", "预设 %1：%2 含 U+0000，配置文件无法保存")},
    NoteWording{Code::DuplicateKey,
                QT_TRANSLATE_NOOP("Calvaro", "预设 \"%1\"：键 %2 出现了不止一次")},
    NoteWording{Code::NotObjects,
                QT_TRANSLATE_NOOP("Calvaro", "预设 \"%1\"：%2 应为对象，实为 %3")},
    NoteWording{Code::NotJson, QT_TRANSLATE_NOOP("Calvaro", "不是 HandBrake 预设文件：%1")},
    NoteWording{Code::NoPresetListOrName,
                QT_TRANSLATE_NOOP("Calvaro", "不是 HandBrake 预设文件：既没有 %1 也没有 %2")},
    NoteWording{Code::ListWithoutPreset,
                QT_TRANSLATE_NOOP("Calvaro", "不是 HandBrake 预设文件：其列表中没有预设")},
    NoteWording{Code::PresetListEmpty,
                QT_TRANSLATE_NOOP("Calvaro", "不是 HandBrake 预设文件：其 %1 中没有预设")},
    NoteWording{Code::SeveralPresets,
                QT_TRANSLATE_NOOP("Calvaro", "文件中有 %1 个预设，请用 --preset 选择其一：%2")},
    NoteWording{Code::NoPresetNamed,
                QT_TRANSLATE_NOOP("Calvaro", "没有名为 \"%1\" 的预设，文件中有：%2")},
    NoteWording{
        Code::SeveralPresetsNamed,
        QT_TRANSLATE_NOOP("Calvaro", "有 %1 个预设名为 \"%2\"，请按所在文件夹选择其一：%3")},
};

// HandBrakeNoteText indexes the table with the code's number, so a row out of enum order would
// show another note's sentence. The last argument is the enum's final code and has to change when
// a code is added after it.
static_assert(InCodeOrder(kWordings, &NoteWording::code, Code::SeveralPresetsNamed));

// The flag decides whether a text is looked up or copied. A key or value from the file must not be
// looked up, since it has to appear just as the file has it; fromStdString reads it as UTF-8.
QString WordOf(const HandBrakeWord& word) {
    return word.worded ? Words(word.text) : QString::fromStdString(word.text);
}

} // namespace

std::string HandBrakeNoteText(const HandBrakeNote& note) {
    // Looked up before any word is put in, so the catalogue sees the sentence with its places
    // intact. As places are numbered, a translation may put them in another order.
    const QString wording = Words(kWordings[static_cast<std::size_t>(note.code)].text);
    std::array<QString, 4> w;
    // Bounded by both sizes: a shorter note leaves the remaining strings empty, and words after
    // the fourth are ignored. Four is the most any wording uses, as in LargestSizeMadeFixed with
    // two keys and two values.
    for (std::size_t i = 0; i < std::min(w.size(), note.words.size()); ++i) {
        w[i] = WordOf(note.words[i]);
    }
    // One pass over the wording, so a word from the file that holds "%2" stays as it is.
    QString text;
    // The count of words given, not the places in the wording, picks the call, so a note must
    // carry as many words as its wording has numbers. With two words for a wording that uses %3,
    // the "%3" would stay in the text.
    switch (note.words.size()) {
    case 0:
        // For wordings without places, such as ListWithoutPreset.
        text = wording;
        break;
    case 1:
        text = wording.arg(w[0]);
        break;
    case 2:
        text = wording.arg(w[0], w[1]);
        break;
    case 3:
        text = wording.arg(w[0], w[1], w[2]);
        break;
    default:
        // A number that occurs twice is filled twice: TenBitNeedsProfile has three words but names
        // its profile, %3, in two spots. The same holds for the calls above.
        text = wording.arg(w[0], w[1], w[2], w[3]);
        break;
    }
    return text.toStdString();
}
