/*
 * Builds the headings and phrases that describe a curve or a search. Marked source texts are
 * chosen by form, by count and by whether the axis is the quantizer, then turned into the chosen
 * language by Words() and filled in with arg(). The small phrases feed the larger one: Found joins
 * Aim, ValueText and Encodes. Measure names and units bypass translation.
 */
#include "encode/rate_sweep_words.h"

#include "words/words.h"

#include <QtGlobal>
#include <cmath>

namespace {

// The window's headings and the table's share the sources; the table's English is the
// narrower, lower-case form its columns have always had.
constexpr MarkedText kBitrateHeading = {QT_TRANSLATE_NOOP("Calvaro", "设置 (kbit/s)")};
// The source text equals the window heading's; the third argument is a disambiguation that gives
// the table an entry of its own to translate.
constexpr MarkedText kBitrateColumn =
    QT_TRANSLATE_NOOP3("Calvaro", "设置 (kbit/s)", "plain-text table");
constexpr MarkedText kQuantizerHeading = {QT_TRANSLATE_NOOP("Calvaro", "量化器")};
constexpr MarkedText kQuantizerColumn = QT_TRANSLATE_NOOP3("Calvaro", "量化器", "plain-text table");
constexpr MarkedText kGotHeading = {QT_TRANSLATE_NOOP("Calvaro", "实测 (kbit/s)")};
constexpr MarkedText kGotColumn =
    QT_TRANSLATE_NOOP3("Calvaro", "实测 (kbit/s)", "plain-text table");

// One encode and more: the languages that tell them apart word them apart.
constexpr MarkedText kOneEncode = QT_TRANSLATE_NOOP3("Calvaro", "%1 次编码", "one encode");
constexpr MarkedText kEncodes = QT_TRANSLATE_NOOP3("Calvaro", "%1 次编码", "more encodes");

// %1 the target, %2 the value, %3 the encodes.
constexpr auto kFoundBitrate = QT_TRANSLATE_NOOP("Calvaro", "达到 %1 的最低码率：%2（%3）");
// Fewest bits means the lowest bitrate but the highest quantizer, hence the opposite wording of
// the two.
constexpr auto kFoundQuantizer = QT_TRANSLATE_NOOP("Calvaro", "达到 %1 的最高量化器：%2（%3）");

} // namespace

namespace rate_sweep_words {

QString MeasureName(QualityTarget::Measure measure) {
    return measure == QualityTarget::Measure::SsimDb ? QStringLiteral("SSIM")
                                                     : QStringLiteral("PSNR");
}

QString MeasureHeading(QualityTarget::Measure measure, Form form) {
    return MeasureName(measure) +
           (form == Form::Table ? QStringLiteral(" dB") : QStringLiteral(" (dB)"));
}

QString Aim(const QualityTarget& target) {
    // QString::number ignores the locale, so the decimal separator is a point in every language.
    const QString decibels = std::isinf(target.decibels) ? QStringLiteral("inf")
                                                         : QString::number(target.decibels, 'f', 2);
    return MeasureName(target.measure) + u' ' + decibels + QStringLiteral(" dB");
}

QString ValueText(bool quantizer, std::int32_t value) {
    return quantizer ? QString::number(value) : QStringLiteral("%1 kbit/s").arg(value);
}

QString Encodes(int encodes) {
    // Only exactly 1 takes the singular; 0 is worded like the larger counts.
    return Words(encodes == 1 ? kOneEncode : kEncodes).arg(encodes);
}

QString ValueHeading(bool quantizer, Form form) {
    const bool table = form == Form::Table;
    if (quantizer) {
        return Words(table ? kQuantizerColumn : kQuantizerHeading);
    }
    return Words(table ? kBitrateColumn : kBitrateHeading);
}

QString GotHeading(Form form) {
    return Words(form == Form::Table ? kGotColumn : kGotHeading);
}

// Meant for an outcome whose found is set, which Table checks before calling; without it the
// phrase would name the value 0.
QString Found(const RateSweepOutcome& outcome, const QualityTarget& target) {
    const bool quantizer = outcome.axis.value == h264_tables::RateValue::QpConstant;
    // One arg() call fills all three places by number, so a translation may put them in another
    // order.
    return Words(quantizer ? kFoundQuantizer : kFoundBitrate)
        .arg(Aim(target), ValueText(quantizer, outcome.found.value_or(0)),
             Encodes(outcome.encodes));
}

} // namespace rate_sweep_words
