/*
 * Turns an EncodeReport's rows and notes into text for people. The wordings are constants marked
 * for translation, and the functions look them up through Words when called, so no translated text
 * is kept here. AskedText, GotText and MissText each word one cell of a row, with Amount giving
 * the size of a miss. Summary counts the rows that fell short or could not be judged, while Rows
 * and TableSummary name them from the two lists NamedRows makes. The fact and note tables are
 * indexed by enum value, so their order is part of the code's logic.
 */
#include "encode/encode_report_words.h"

#include "words/words.h"

#include <QLocale>
#include <QtGlobal>
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>

namespace {

// One fact and its name. The fact is there for the order check below the table; FactName reads
// just the name.
struct FactWording {
    EncodeFact fact;
    MarkedText name;
};

// In the order of EncodeFact, which the static_assert below holds to.
constexpr std::array kFactNames{
    FactWording{EncodeFact::Container, QT_TRANSLATE_NOOP3("Calvaro", "容器", "test-encode fact")},
    FactWording{EncodeFact::VideoCodec,
                QT_TRANSLATE_NOOP3("Calvaro", "视频编码", "test-encode fact")},
    FactWording{EncodeFact::H264Profile,
                QT_TRANSLATE_NOOP3("Calvaro", "H264 档次", "test-encode fact")},
    FactWording{EncodeFact::PixelFormat,
                QT_TRANSLATE_NOOP3("Calvaro", "像素格式", "test-encode fact")},
    FactWording{EncodeFact::BitDepth, QT_TRANSLATE_NOOP3("Calvaro", "位深", "test-encode fact")},
    FactWording{EncodeFact::Chroma, QT_TRANSLATE_NOOP3("Calvaro", "色度抽样", "test-encode fact")},
    FactWording{EncodeFact::Size, QT_TRANSLATE_NOOP3("Calvaro", "画面尺寸", "test-encode fact")},
    FactWording{EncodeFact::DisplayAspect,
                QT_TRANSLATE_NOOP3("Calvaro", "显示宽高比", "test-encode fact")},
    FactWording{EncodeFact::SampleAspect,
                QT_TRANSLATE_NOOP3("Calvaro", "像素宽高比", "test-encode fact")},
    FactWording{EncodeFact::FrameRate, QT_TRANSLATE_NOOP3("Calvaro", "帧率", "test-encode fact")},
    FactWording{EncodeFact::FrameCount, QT_TRANSLATE_NOOP3("Calvaro", "帧数", "test-encode fact")},
    FactWording{EncodeFact::KeyframeGap,
                QT_TRANSLATE_NOOP3("Calvaro", "最大关键帧间隔", "test-encode fact")},
    FactWording{EncodeFact::VideoBitrate,
                QT_TRANSLATE_NOOP3("Calvaro", "视频平均码率", "test-encode fact")},
    FactWording{EncodeFact::AudioCodec,
                QT_TRANSLATE_NOOP3("Calvaro", "音频编码", "test-encode fact")},
    FactWording{EncodeFact::AacProfile,
                QT_TRANSLATE_NOOP3("Calvaro", "AAC 档次", "test-encode fact")},
    FactWording{EncodeFact::AudioBitrate,
                QT_TRANSLATE_NOOP3("Calvaro", "音频码率", "test-encode fact")},
    FactWording{EncodeFact::SampleRate,
                QT_TRANSLATE_NOOP3("Calvaro", "采样率", "test-encode fact")},
    FactWording{EncodeFact::Channels, QT_TRANSLATE_NOOP3("Calvaro", "声道数", "test-encode fact")},
    FactWording{EncodeFact::FileSize,
                QT_TRANSLATE_NOOP3("Calvaro", "文件大小", "test-encode fact")},
    FactWording{EncodeFact::SsimAll,
                QT_TRANSLATE_NOOP3("Calvaro", "SSIM（全部）", "test-encode fact")},
    FactWording{EncodeFact::SsimDb,
                QT_TRANSLATE_NOOP3("Calvaro", "SSIM（dB）", "test-encode fact")},
    FactWording{EncodeFact::PsnrY,
                QT_TRANSLATE_NOOP3("Calvaro", "PSNR（Y，dB）", "test-encode fact")},
    FactWording{EncodeFact::PsnrAverage,
                QT_TRANSLATE_NOOP3("Calvaro", "PSNR（平均，dB）", "test-encode fact")},
    FactWording{
        EncodeFact::QualityScaledBack,
        QT_TRANSLATE_NOOP3("Calvaro", "按输入尺寸比较（输出已缩放回）", "test-encode fact")},
};
// FactName uses the enum's value as an index, so a row out of place would give one fact another's
// name. A fact added after QualityScaledBack needs a row at the end of the table and its own name
// here.
static_assert(InCodeOrder(kFactNames, &FactWording::fact, EncodeFact::QualityScaledBack));

constexpr auto kDash = QT_TRANSLATE_NOOP("Calvaro", "—");
constexpr auto kNoStream = QT_TRANSLATE_NOOP("Calvaro", "无此流");
constexpr auto kFromInput = QT_TRANSLATE_NOOP("Calvaro", "（同输入）");
constexpr auto kInputHasNone = QT_TRANSLATE_NOOP("Calvaro", "输入中没有");
constexpr auto kNotJudged = QT_TRANSLATE_NOOP("Calvaro", "不评判");
// %1 is the value the profile asked for, which stays visible although it was not passed on.
constexpr auto kNotMapped = QT_TRANSLATE_NOOP("Calvaro", "%1（无法传给编码器）");
constexpr auto kListSeparator = QT_TRANSLATE_NOOP("Calvaro", "、");
constexpr auto kMissedRows = QT_TRANSLATE_NOOP("Calvaro", "未达到：%1");
// %1 is the joined names of the rows; kNotMappedCount below takes their number instead.
constexpr auto kNotMappedRows = QT_TRANSLATE_NOOP("Calvaro", "不评判：%1");
constexpr auto kNotMappedCount = QT_TRANSLATE_NOOP("Calvaro", "有 %1 项不评判。");
constexpr auto kAllGot = QT_TRANSLATE_NOOP("Calvaro", "全部达到要求。");
// The plain-text table's lines: %1 rows of %2, named in %3.
constexpr auto kTableMissed = QT_TRANSLATE_NOOP("Calvaro", "%2 项中有 %1 项未达到：%3");
constexpr auto kTableNotMapped = QT_TRANSLATE_NOOP("Calvaro", "%2 项中有 %1 项不评判：%3");

// The window's column headings share the sources; in English the table's are lower case,
// as its rows are.
constexpr std::array<MarkedText, 3> kTableHeadings{{
    QT_TRANSLATE_NOOP3("Calvaro", "项目", "plain-text table"),
    QT_TRANSLATE_NOOP3("Calvaro", "要求", "plain-text table"),
    QT_TRANSLATE_NOOP3("Calvaro", "实际", "plain-text table"),
}};

struct NoteWording {
    EncodeNote::Kind kind;
    const char* text; // %1 the note's from, %2 its to
};
// In the order of EncodeNote::Kind, which the static_assert below holds to.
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
// NoteText indexes kNotes by kind with no range check of its own, so a new last kind needs its
// wording in the table and its name here.
static_assert(InCodeOrder(kNotes, &NoteWording::kind, EncodeNote::Kind::AudioNotMapped));
constexpr auto kGot = QT_TRANSLATE_NOOP("Calvaro", "达到");
constexpr auto kDiffers = QT_TRANSLATE_NOOP("Calvaro", "不同");

// The amount as people write it: at most decimals places, no trailing zeros.
QString Trimmed(double value, int decimals) {
    // The C locale writes the decimal point as '.', which the search below relies on.
    QString text = QLocale::c().toString(value, 'f', decimals);
    // Without this test a whole number would lose its own zeros: 120 with no decimals would become
    // "12".
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0'))) {
            text.chop(1);
        }
        // Once the zeros are gone a bare point can remain: 12.04 at one decimal is "12.0", then
        // "12.", then "12".
        if (text.endsWith(QLatin1Char('.'))) {
            text.chop(1);
        }
    }
    return text;
}

// How far a row missed, unsigned. The language the texts are written in gives it as
// people write it ("12%", "4.97"); the others as the command-line table always has, with
// fixed decimals ("12.0 %") and three significant digits a second.
QString Amount(const EncodeRow::Miss& miss) {
    // The sign is dropped because MissText already tells the direction in words.
    const double value = std::abs(miss.amount);
    const bool written = CWords::Chosen() == kWrittenLanguage;
    const bool perSecond = miss.unit == EncodeRow::Unit::PerSecond;
    // Percentages get one decimal, rates three, and frame counts none. The rate's three count only
    // in the written language, as the other branch sets its own precision.
    const int decimals = miss.unit == EncodeRow::Unit::Percent ? 1 : perSecond ? 3 : 0;
    if (written) {
        return Trimmed(value, decimals);
    }
    char text[64];
    if (perSecond) {
        // Three significant digits, not three decimals: 4.9662 gives "4.97" here, where Trimmed
        // gives "4.966". %g also drops trailing zeros, so 10 stays "10".
        std::snprintf(text, sizeof text, "%.3g", value);
    } else {
        // The precision comes from decimals, and zeros stay: 12.04 percent gives "12.0". With 0
        // decimals no point is printed, so 3 frames give "3".
        std::snprintf(text, sizeof text, "%.*f", decimals, value);
    }
    return QString::fromLatin1(text);
}

QString Text(const std::string& text) {
    return QString::fromStdString(text);
}

// Callers unpack this by position into missed and unjudged. Both fields have the same type, so
// swapping them would compile and exchange the two lists.
struct RowNames {
    QStringList missed;
    QStringList unjudged; // rows the export could not ask
};

// Sorts the names of rows that need a mention into two lists, each in the report's order. Rows
// that got what they asked, or had nothing to meet, land in neither.
RowNames NamedRows(const EncodeReport& report) {
    RowNames names;
    for (const EncodeRow& row : report.rows) {
        // A miss is tested first, so a row is named at most once.
        if (row.miss) {
            names.missed.append(encode_report_words::FactName(row.fact));
        } else if (IsNotMapped(row)) {
            names.unjudged.append(encode_report_words::FactName(row.fact));
        }
    }
    return names;
}

} // namespace

namespace encode_report_words {

QString FactName(EncodeFact fact) {
    // at() throws for a value past the table's end instead of reading beyond it.
    return Words(kFactNames.at(static_cast<std::size_t>(fact)).name);
}

QString AskedText(const EncodeRow& row) {
    // There is no default case, so a compiler that checks switches over enums can point out a new
    // enumerator. A value outside the enum gives an empty text.
    switch (row.asked) {
    case EncodeRow::Asked::Nothing:
        return Words(kDash);
    case EncodeRow::Asked::Value:
        return Text(row.askedValue);
    case EncodeRow::Asked::FromInput:
        return Text(row.askedValue) + Words(kFromInput);
    case EncodeRow::Asked::NoStream:
        return Words(kNoStream);
    case EncodeRow::Asked::InputHasNone:
        return Words(kInputHasNone);
    case EncodeRow::Asked::NotJudged:
        return Words(kNotJudged);
    case EncodeRow::Asked::NotMapped:
        return Words(kNotMapped).arg(Text(row.askedValue));
    }
    return {};
}

QString GotText(const EncodeRow& row) {
    // An empty got is how a row says the output lacks the fact.
    if (!row.got.empty()) {
        return Text(row.got);
    }
    // An output without a codec has no such stream; any other fact it simply lacks.
    const bool codec = IsStreamCodec(row.fact);
    return Words(codec ? kNoStream : kDash);
}

QString MissText(const EncodeRow& row) {
    // This has to come before the test for a miss: a not-mapped row without one would pass the
    // judged test below and read as having got what it asked.
    if (IsNotMapped(row)) {
        return Words(kNotJudged);
    }
    if (!row.miss) {
        // A row with nothing to meet has no verdict.
        const bool judged =
            row.asked != EncodeRow::Asked::Nothing && row.asked != EncodeRow::Asked::NotJudged;
        // Rows that asked for no stream, or whose input has none, count as judged too, so they
        // read as met when no miss is set.
        return judged ? Words(kGot) : QString();
    }
    const double amount = row.miss->amount;
    // A positive amount means the output is over what was asked. The sign picks the wording, and
    // Amount then supplies the bare number.
    const bool above = amount > 0;
    switch (row.miss->unit) {
    case EncodeRow::Unit::None:
        // A miss with no unit has no distance to tell, so it leaves the switch for the plain
        // "differs" text at the end.
        break;
    case EncodeRow::Unit::Percent:
        // An amount of 12.3 gives "高出 12.3%" and -12.3 gives "低于 12.3%". The last % has no digit
        // after it, so arg() leaves it as it is.
        return (above ? Words(QT_TRANSLATE_NOOP("Calvaro", "高出 %1%"))
                      : Words(QT_TRANSLATE_NOOP("Calvaro", "低于 %1%")))
            .arg(Amount(*row.miss));
    case EncodeRow::Unit::Frames:
        // The keyframe gap is asked as a most, so it only ever misses by being over it.
        if (row.fact == EncodeFact::KeyframeGap) {
            return Words(QT_TRANSLATE_NOOP("Calvaro", "超出 %1 帧")).arg(Amount(*row.miss));
        }
        // Other frame facts can miss either way: -3 gives "少 3 帧" and 3 gives "多 3 帧".
        return (above ? Words(QT_TRANSLATE_NOOP("Calvaro", "多 %1 帧"))
                      : Words(QT_TRANSLATE_NOOP("Calvaro", "少 %1 帧")))
            .arg(Amount(*row.miss));
    case EncodeRow::Unit::PerSecond:
        return (above ? Words(QT_TRANSLATE_NOOP("Calvaro", "多 %1 帧/秒"))
                      : Words(QT_TRANSLATE_NOOP("Calvaro", "少 %1 帧/秒")))
            .arg(Amount(*row.miss));
    }
    return Words(kDiffers);
}

// Gives one sentence, in which misses take precedence. With two rows missed and one not judged it
// speaks of the two; Rows names all three.
QString Summary(const EncodeReport& report) {
    const auto missed = std::ranges::count_if(
        report.rows, [](const EncodeRow& row) { return row.miss.has_value(); });
    if (missed == 0) {
        // Reached when nothing missed. Rows that could not be asked still keep the report from
        // claiming that everything was met.
        const auto unjudged = std::ranges::count_if(report.rows, IsNotMapped);
        return unjudged == 0 ? Words(kAllGot) : Words(kNotMappedCount).arg(unjudged);
    }
    return Words(QT_TRANSLATE_NOOP("Calvaro", "有 %1 项未达到要求。")).arg(missed);
}

QString Rows(const EncodeReport& report) {
    const auto [missed, unjudged] = NamedRows(report);
    // The separator is translated as well, since languages join lists differently.
    const QString separator = Words(kListSeparator);
    QStringList lines;
    // A list without names adds no line, so neither heading stands alone and a report with nothing
    // to name gives an empty text.
    if (!missed.isEmpty()) {
        lines.append(Words(kMissedRows).arg(missed.join(separator)));
    }
    if (!unjudged.isEmpty()) {
        lines.append(Words(kNotMappedRows).arg(unjudged.join(separator)));
    }
    return lines.join(QLatin1Char('\n'));
}

QString NoteText(const EncodeNote& note) {
    // Both texts go into one arg() call, which fills the places in a single pass. With chained
    // calls, a "%2" inside from would be taken for a place to fill.
    return Words(kNotes[static_cast<std::size_t>(note.kind)].text)
        .arg(Text(note.from), Text(note.to));
}

std::array<QString, 3> TableHeadings() {
    std::array<QString, 3> headings;
    std::ranges::transform(kTableHeadings, headings.begin(),
                           [](const MarkedText& heading) { return Words(heading); });
    return headings;
}

// Unlike Summary, this tells of missed and unjudged rows together. With five rows, two missed and
// one not judged, it gives "5 项中有 2 项未达到：…" and then "5 项中有 1 项不评判：…".
QStringList TableSummary(const EncodeReport& report) {
    const auto [missed, unjudged] = NamedRows(report);
    if (missed.isEmpty() && unjudged.isEmpty()) {
        return {Words(kAllGot)};
    }
    const QString separator = Words(kListSeparator);
    // The total is every row of the report, also those with nothing to meet.
    const QString total = QString::number(report.rows.size());
    QStringList lines;
    // The lists are passed by pointer so they are not copied. Both pairs have the same type, which
    // a braced list in a range-for needs, and their order puts missed rows first.
    for (const auto& [names, wording] :
         {std::pair{&missed, kTableMissed}, std::pair{&unjudged, kTableNotMapped}}) {
        if (!names->isEmpty()) {
            lines.append(
                Words(wording).arg(QString::number(names->size()), total, names->join(separator)));
        }
    }
    return lines;
}

} // namespace encode_report_words
