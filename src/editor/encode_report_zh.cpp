#include "editor/encode_report_zh.h"

#include <QLocale>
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
    FactWording{EncodeFact::Size, u"画面尺寸"},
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
        return QStringLiteral("全部达到要求。");
    }
    return QStringLiteral("有 %1 项未达到要求。").arg(missed);
}

} // namespace encode_report_zh
