/*
 * Turns an encode report into the Chinese text the window shows. FactName, AskedText, GotText and
 * MissText each word one part of a row: its name, what was asked, what came out and how far off it
 * is. Summary and Rows go over the whole report and sort its rows by the same two tests, a miss
 * and a demand the export could not pass on. The wording sits in constants that go through UiText
 * when a text is built, so no state is kept between calls.
 */
#include "editor/encode_report_zh.h"

#include "platform/ui_text.h"

#include <QLocale>
#include <QStringList>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

namespace {

// The fact stands beside its name so that InFactOrder can check the table; FactName itself goes by
// position alone.
struct FactWording {
    EncodeFact fact;
    const char* name;
};

// In the order of EncodeFact, which the static_assert below holds to.
constexpr std::array kFactNames{
    FactWording{EncodeFact::Container, QT_TRANSLATE_NOOP("Calvaro", "容器")},
    FactWording{EncodeFact::VideoCodec, QT_TRANSLATE_NOOP("Calvaro", "视频编码")},
    FactWording{EncodeFact::H264Profile, QT_TRANSLATE_NOOP("Calvaro", "H264 档次")},
    FactWording{EncodeFact::PixelFormat, QT_TRANSLATE_NOOP("Calvaro", "像素格式")},
    FactWording{EncodeFact::BitDepth, QT_TRANSLATE_NOOP("Calvaro", "位深")},
    FactWording{EncodeFact::Chroma, QT_TRANSLATE_NOOP("Calvaro", "色度抽样")},
    FactWording{EncodeFact::Size, QT_TRANSLATE_NOOP("Calvaro", "画面尺寸")},
    FactWording{EncodeFact::DisplayAspect, QT_TRANSLATE_NOOP("Calvaro", "显示宽高比")},
    FactWording{EncodeFact::SampleAspect, QT_TRANSLATE_NOOP("Calvaro", "像素宽高比")},
    FactWording{EncodeFact::FrameRate, QT_TRANSLATE_NOOP("Calvaro", "帧率")},
    FactWording{EncodeFact::FrameCount, QT_TRANSLATE_NOOP("Calvaro", "帧数")},
    FactWording{EncodeFact::KeyframeGap, QT_TRANSLATE_NOOP("Calvaro", "最大关键帧间隔")},
    FactWording{EncodeFact::VideoBitrate, QT_TRANSLATE_NOOP("Calvaro", "视频平均码率")},
    FactWording{EncodeFact::AudioCodec, QT_TRANSLATE_NOOP("Calvaro", "音频编码")},
    FactWording{EncodeFact::AacProfile, QT_TRANSLATE_NOOP("Calvaro", "AAC 档次")},
    FactWording{EncodeFact::AudioBitrate, QT_TRANSLATE_NOOP("Calvaro", "音频码率")},
    FactWording{EncodeFact::SampleRate, QT_TRANSLATE_NOOP("Calvaro", "采样率")},
    FactWording{EncodeFact::Channels, QT_TRANSLATE_NOOP("Calvaro", "声道数")},
    FactWording{EncodeFact::FileSize, QT_TRANSLATE_NOOP("Calvaro", "文件大小")},
    FactWording{EncodeFact::SsimAll, QT_TRANSLATE_NOOP("Calvaro", "SSIM（全部）")},
    FactWording{EncodeFact::SsimDb, QT_TRANSLATE_NOOP("Calvaro", "SSIM（dB）")},
    FactWording{EncodeFact::PsnrY, QT_TRANSLATE_NOOP("Calvaro", "PSNR（Y，dB）")},
    FactWording{EncodeFact::PsnrAverage, QT_TRANSLATE_NOOP("Calvaro", "PSNR（平均，dB）")},
    FactWording{EncodeFact::QualityScaledBack,
                QT_TRANSLATE_NOOP("Calvaro", "按输入尺寸比较（输出已缩放回）")},
};
// FactName uses the value of a fact as an index, so entry i must hold the fact of value i. The
// loop finds swapped or skipped entries. The last test finds a cut-off end: a table that stopped
// at PsnrAverage, index 22, would still pass the loop. A fact added after QualityScaledBack needs
// an entry and its name in this test.
constexpr bool InFactOrder() {
    for (std::size_t i = 0; i < kFactNames.size(); ++i) {
        if (static_cast<std::size_t>(kFactNames[i].fact) != i) {
            return false;
        }
    }
    return kFactNames.back().fact == EncodeFact::QualityScaledBack;
}
static_assert(InFactOrder());

constexpr auto kDash = "—";
constexpr auto kNoStream = QT_TRANSLATE_NOOP("Calvaro", "无此流");
constexpr auto kFromInput = QT_TRANSLATE_NOOP("Calvaro", "（同输入）");
constexpr auto kInputHasNone = QT_TRANSLATE_NOOP("Calvaro", "输入中没有");
constexpr auto kNotJudged = QT_TRANSLATE_NOOP("Calvaro", "不评判");
constexpr auto kNotMapped = QT_TRANSLATE_NOOP("Calvaro", "%1（无法传给编码器）");
constexpr auto kListSeparator = QT_TRANSLATE_NOOP("Calvaro", "、");
constexpr auto kMissedRows = QT_TRANSLATE_NOOP("Calvaro", "未达到：%1");
constexpr auto kNotMappedRows = QT_TRANSLATE_NOOP("Calvaro", "不评判：%1");
constexpr auto kNotMappedCount = QT_TRANSLATE_NOOP("Calvaro", "有 %1 项不评判。");

struct NoteWording {
    EncodeNote::Kind kind;
    const char* text; // %1 the note's from, %2 its to
};
// The order is free, since NoteText searches by kind, but each kind a note can carry needs an
// entry, because the search result is used without a test.
constexpr std::array kNotes{
    NoteWording{EncodeNote::Kind::Stretched,
                QT_TRANSLATE_NOOP("Calvaro", "画面被拉伸：输入为 %1，输出为 %2。")},
    NoteWording{
        EncodeNote::Kind::VariableRateInput,
        QT_TRANSLATE_NOOP("Calvaro",
                          "输入为可变帧率（标称 %1，平均 %2）；帧数按该时长的恒定帧率输出计算。")},
    NoteWording{EncodeNote::Kind::VideoNotMapped,
                QT_TRANSLATE_NOOP(
                    "Calvaro",
                    "导出没有视频编码 %1 的编码器：FFmpeg 自选了编码器，配置对它的要求不评判。")},
    NoteWording{EncodeNote::Kind::AudioNotMapped,
                QT_TRANSLATE_NOOP(
                    "Calvaro",
                    "导出没有音频编码 %1 的编码器：FFmpeg 自选了编码器，配置对它的要求不评判。")},
};
constexpr auto kGot = QT_TRANSLATE_NOOP("Calvaro", "达到");
constexpr auto kDiffers = QT_TRANSLATE_NOOP("Calvaro", "不同");

// The amount as people write it: at most decimals places, no trailing zeros.
QString Amount(double value, int decimals) {
    // The sign is dropped because the words around the number say above or below. The C locale
    // gives a point and no group separators, whatever the system's language. With one decimal, -5
    // becomes 5.0 here and 5 after the trimming.
    QString text = QLocale::c().toString(std::abs(value), 'f', decimals);
    // Zeros go only after a point: with no decimals, 10 has none and must not shrink to 1.
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0'))) {
            text.chop(1);
        }
        if (text.endsWith(QLatin1Char('.'))) {
            text.chop(1);
        }
    }
    return text;
}

QString Text(const std::string& text) {
    return QString::fromStdString(text);
}

} // namespace

namespace encode_report_zh {

QString FactName(EncodeFact fact) {
    // The lookup is by position, and at() throws for a value beyond the table.
    return UiText(kFactNames.at(static_cast<std::size_t>(fact)).name);
}

QString AskedText(const EncodeRow& row) {
    switch (row.asked) {
    case EncodeRow::Asked::Nothing:
        return UiText(kDash);
    case EncodeRow::Asked::Value:
        return Text(row.askedValue);
    case EncodeRow::Asked::FromInput:
        return Text(row.askedValue) + UiText(kFromInput);
    case EncodeRow::Asked::NoStream:
        return UiText(kNoStream);
    case EncodeRow::Asked::InputHasNone:
        return UiText(kInputHasNone);
    case EncodeRow::Asked::NotJudged:
        return UiText(kNotJudged);
    // The askedValue of the row is not shown here, unlike for NotMapped below, which keeps it in
    // front of the remark.
    case EncodeRow::Asked::NotMapped:
        return UiText(kNotMapped).arg(Text(row.askedValue));
    }
    return {};
}

QString GotText(const EncodeRow& row) {
    if (!row.got.empty()) {
        return Text(row.got);
    }
    // An output without a codec has no such stream; any other fact it simply lacks.
    const bool codec = IsStreamCodec(row.fact);
    return UiText(codec ? kNoStream : kDash);
}

QString MissText(const EncodeRow& row) {
    // Tested before miss, so a row the export could not ask reads as not judged whatever its miss
    // holds.
    if (IsNotMapped(row)) {
        return UiText(kNotJudged);
    }
    if (!row.miss) {
        // A row with nothing to meet has no verdict.
        const bool judged =
            row.asked != EncodeRow::Asked::Nothing && row.asked != EncodeRow::Asked::NotJudged;
        return judged ? UiText(kGot) : QString();
    }
    const double amount = row.miss->amount;
    // The sign of amount carries the direction: positive is more than was asked, and zero would
    // count as below.
    const bool above = amount > 0;
    switch (row.miss->unit) {
    // A miss without a unit has no distance to tell, so it falls to the plain "不同" at the end.
    case EncodeRow::Unit::None:
        break;
    // An amount of 12.34 reads "高出 12.3%" and -12.34 reads "低于 12.3%". The second percent sign has
    // no digit after it, so arg leaves it in the text.
    case EncodeRow::Unit::Percent:
        return (above ? UiText(QT_TRANSLATE_NOOP("Calvaro", "高出 %1%"))
                      : UiText(QT_TRANSLATE_NOOP("Calvaro", "低于 %1%")))
            .arg(Amount(amount, 1));
    case EncodeRow::Unit::Frames:
        // The keyframe gap is asked as a most, so it only ever misses by being over it.
        if (row.fact == EncodeFact::KeyframeGap) {
            return UiText(QT_TRANSLATE_NOOP("Calvaro", "超出 %1 帧")).arg(Amount(amount, 0));
        }
        return (above ? UiText(QT_TRANSLATE_NOOP("Calvaro", "多 %1 帧"))
                      : UiText(QT_TRANSLATE_NOOP("Calvaro", "少 %1 帧")))
            .arg(Amount(amount, 0));
    // Three decimals keep close rates apart: 24 against 23.976 is off by 0.024, which one decimal
    // would show as 0.
    case EncodeRow::Unit::PerSecond:
        return (above ? UiText(QT_TRANSLATE_NOOP("Calvaro", "多 %1 帧/秒"))
                      : UiText(QT_TRANSLATE_NOOP("Calvaro", "少 %1 帧/秒")))
            .arg(Amount(amount, 3));
    }
    return UiText(kDiffers);
}

QString Summary(const EncodeReport& report) {
    const auto missed = std::ranges::count_if(
        report.rows, [](const EncodeRow& row) { return row.miss.has_value(); });
    // Misses outrank unjudged rows: with two missed and one not mapped, only the two are told
    // here, and Rows names the third. Full success needs both counts at zero, which a report
    // without rows also gives.
    if (missed == 0) {
        const auto unjudged = std::ranges::count_if(report.rows, IsNotMapped);
        return unjudged == 0 ? UiText(QT_TRANSLATE_NOOP("Calvaro", "全部达到要求。"))
                             : UiText(kNotMappedCount).arg(unjudged);
    }
    return UiText(QT_TRANSLATE_NOOP("Calvaro", "有 %1 项未达到要求。")).arg(missed);
}

QString Rows(const EncodeReport& report) {
    QStringList missed;
    QStringList unjudged;
    for (const EncodeRow& row : report.rows) {
        // A row lands in one list at most, and a miss comes first, so the names agree with the
        // count in Summary. Both lists keep the order of the report.
        if (row.miss) {
            missed.append(FactName(row.fact));
        } else if (IsNotMapped(row)) {
            unjudged.append(FactName(row.fact));
        }
    }
    const QString separator = UiText(kListSeparator);
    QStringList lines;
    if (!missed.isEmpty()) {
        lines.append(UiText(kMissedRows).arg(missed.join(separator)));
    }
    if (!unjudged.isEmpty()) {
        lines.append(UiText(kNotMappedRows).arg(unjudged.join(separator)));
    }
    // Joining puts the line break only between two lines, so a single line has none and no lines
    // give an empty text.
    return lines.join(QLatin1Char('\n'));
}

QString NoteText(const EncodeNote& note) {
    const auto* wording = std::ranges::find(kNotes, note.kind, &NoteWording::kind);
    // Both values go in with one arg call, so a "%2" inside the first value is not taken for the
    // place of the second.
    return UiText(wording->text).arg(Text(note.from), Text(note.to));
}

} // namespace encode_report_zh
