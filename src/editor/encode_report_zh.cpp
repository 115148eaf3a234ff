#include "editor/encode_report_zh.h"

#include <QLocale>
#include <QStringList>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

namespace {

struct FactWording {
    EncodeFact fact;
    const char16_t* name;
};

// In the order of EncodeFact, which the static_assert below holds to.
constexpr std::array kFactNames{
    FactWording{EncodeFact::Container, u"容器"},
    FactWording{EncodeFact::VideoCodec, u"视频编码"},
    FactWording{EncodeFact::H264Profile, u"H264 档次"},
    FactWording{EncodeFact::PixelFormat, u"像素格式"},
    FactWording{EncodeFact::BitDepth, u"位深"},
    FactWording{EncodeFact::Chroma, u"色度抽样"},
    FactWording{EncodeFact::Size, u"画面尺寸"},
    FactWording{EncodeFact::DisplayAspect, u"显示宽高比"},
    FactWording{EncodeFact::SampleAspect, u"像素宽高比"},
    FactWording{EncodeFact::FrameRate, u"帧率"},
    FactWording{EncodeFact::FrameCount, u"帧数"},
    FactWording{EncodeFact::KeyframeGap, u"最大关键帧间隔"},
    FactWording{EncodeFact::VideoBitrate, u"视频平均码率"},
    FactWording{EncodeFact::AudioCodec, u"音频编码"},
    FactWording{EncodeFact::AacProfile, u"AAC 档次"},
    FactWording{EncodeFact::AudioBitrate, u"音频码率"},
    FactWording{EncodeFact::SampleRate, u"采样率"},
    FactWording{EncodeFact::Channels, u"声道数"},
    FactWording{EncodeFact::FileSize, u"文件大小"},
    FactWording{EncodeFact::SsimAll, u"SSIM（全部）"},
    FactWording{EncodeFact::SsimDb, u"SSIM（dB）"},
    FactWording{EncodeFact::PsnrY, u"PSNR（Y，dB）"},
    FactWording{EncodeFact::PsnrAverage, u"PSNR（平均，dB）"},
    FactWording{EncodeFact::QualityScaledBack, u"按输入尺寸比较（输出已缩放回）"},
};
constexpr bool InFactOrder() {
    for (std::size_t i = 0; i < kFactNames.size(); ++i) {
        if (static_cast<std::size_t>(kFactNames[i].fact) != i) {
            return false;
        }
    }
    return kFactNames.back().fact == EncodeFact::QualityScaledBack;
}
static_assert(InFactOrder());

constexpr auto kDash = u"—";
constexpr auto kNoStream = u"无此流";
constexpr auto kFromInput = u"（同输入）";
constexpr auto kInputHasNone = u"输入中没有";
constexpr auto kNotJudged = u"不评判";
constexpr auto kNotMapped = u"%1（无法传给编码器）";
constexpr auto kListSeparator = u"、";
constexpr auto kMissedRows = u"未达到：%1";
constexpr auto kNotMappedRows = u"不评判：%1";
constexpr auto kNotMappedCount = u"有 %1 项不评判。";

struct NoteWording {
    EncodeNote::Kind kind;
    const char16_t* text; // %1 the note's from, %2 its to
};
constexpr std::array kNotes{
    NoteWording{EncodeNote::Kind::Stretched, u"画面被拉伸：输入为 %1，输出为 %2。"},
    NoteWording{EncodeNote::Kind::VariableRateInput,
                u"输入为可变帧率（标称 %1，平均 %2）；帧数按该时长的恒定帧率输出计算。"},
    NoteWording{EncodeNote::Kind::VideoNotMapped,
                u"导出没有视频编码 %1 的编码器：FFmpeg 自选了编码器，配置对它的要求不评判。"},
    NoteWording{EncodeNote::Kind::AudioNotMapped,
                u"导出没有音频编码 %1 的编码器：FFmpeg 自选了编码器，配置对它的要求不评判。"},
};
constexpr auto kGot = u"达到";
constexpr auto kDiffers = u"不同";

// The amount as people write it: at most decimals places, no trailing zeros.
QString Amount(double value, int decimals) {
    QString text = QLocale::c().toString(std::abs(value), 'f', decimals);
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
    return QString::fromUtf16(kFactNames.at(static_cast<std::size_t>(fact)).name);
}

QString AskedText(const EncodeRow& row) {
    switch (row.asked) {
    case EncodeRow::Asked::Nothing:
        return QString::fromUtf16(kDash);
    case EncodeRow::Asked::Value:
        return Text(row.askedValue);
    case EncodeRow::Asked::FromInput:
        return Text(row.askedValue) + QString::fromUtf16(kFromInput);
    case EncodeRow::Asked::NoStream:
        return QString::fromUtf16(kNoStream);
    case EncodeRow::Asked::InputHasNone:
        return QString::fromUtf16(kInputHasNone);
    case EncodeRow::Asked::NotJudged:
        return QString::fromUtf16(kNotJudged);
    case EncodeRow::Asked::NotMapped:
        return QString::fromUtf16(kNotMapped).arg(Text(row.askedValue));
    }
    return {};
}

QString GotText(const EncodeRow& row) {
    if (!row.got.empty()) {
        return Text(row.got);
    }
    // An output without a codec has no such stream; any other fact it simply lacks.
    const bool codec = IsStreamCodec(row.fact);
    return QString::fromUtf16(codec ? kNoStream : kDash);
}

QString MissText(const EncodeRow& row) {
    if (IsNotMapped(row)) {
        return QString::fromUtf16(kNotJudged);
    }
    if (!row.miss) {
        // A row with nothing to meet has no verdict.
        const bool judged =
            row.asked != EncodeRow::Asked::Nothing && row.asked != EncodeRow::Asked::NotJudged;
        return judged ? QString::fromUtf16(kGot) : QString();
    }
    const double amount = row.miss->amount;
    const bool above = amount > 0;
    switch (row.miss->unit) {
    case EncodeRow::Unit::None:
        break;
    case EncodeRow::Unit::Percent:
        return (above ? QStringLiteral("高出 %1%") : QStringLiteral("低于 %1%"))
            .arg(Amount(amount, 1));
    case EncodeRow::Unit::Frames:
        // The keyframe gap is asked as a most, so it only ever misses by being over it.
        if (row.fact == EncodeFact::KeyframeGap) {
            return QStringLiteral("超出 %1 帧").arg(Amount(amount, 0));
        }
        return (above ? QStringLiteral("多 %1 帧") : QStringLiteral("少 %1 帧"))
            .arg(Amount(amount, 0));
    case EncodeRow::Unit::PerSecond:
        return (above ? QStringLiteral("多 %1 帧/秒") : QStringLiteral("少 %1 帧/秒"))
            .arg(Amount(amount, 3));
    }
    return QString::fromUtf16(kDiffers);
}

QString Summary(const EncodeReport& report) {
    const auto missed = std::ranges::count_if(
        report.rows, [](const EncodeRow& row) { return row.miss.has_value(); });
    if (missed == 0) {
        const auto unjudged = std::ranges::count_if(report.rows, IsNotMapped);
        return unjudged == 0 ? QStringLiteral("全部达到要求。")
                             : QString::fromUtf16(kNotMappedCount).arg(unjudged);
    }
    return QStringLiteral("有 %1 项未达到要求。").arg(missed);
}

QString Rows(const EncodeReport& report) {
    QStringList missed;
    QStringList unjudged;
    for (const EncodeRow& row : report.rows) {
        if (row.miss) {
            missed.append(FactName(row.fact));
        } else if (IsNotMapped(row)) {
            unjudged.append(FactName(row.fact));
        }
    }
    const QString separator = QString::fromUtf16(kListSeparator);
    QStringList lines;
    if (!missed.isEmpty()) {
        lines.append(QString::fromUtf16(kMissedRows).arg(missed.join(separator)));
    }
    if (!unjudged.isEmpty()) {
        lines.append(QString::fromUtf16(kNotMappedRows).arg(unjudged.join(separator)));
    }
    return lines.join(QLatin1Char('\n'));
}

QString NoteText(const EncodeNote& note) {
    const auto* wording = std::ranges::find(kNotes, note.kind, &NoteWording::kind);
    return QString::fromUtf16(wording->text).arg(Text(note.from), Text(note.to));
}

} // namespace encode_report_zh
