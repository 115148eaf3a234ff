/*
 * Writes one sweep outcome as an aligned table, a JSON tree or CSV lines. All three walk
 * outcome.points in the order they stand, and nothing here sorts or filters them. Table and Csv
 * share Fixed for their numbers, while the table's cells also go through RightAligned, which pads
 * by terminal columns because the headings may be Chinese. The optional target tells a search from
 * a curve: Table and Json add the search's result only when it is given, and Csv carries the
 * points alone.
 */
#include "encode/rate_sweep_text.h"

#include "encode/encode_report_text.h"
#include "encode/rate_sweep_words.h"
#include "words/words.h"

#include <QtGlobal>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

namespace rate_sweep_text {

namespace {

// Infinity is written by hand because the C standard lets printf choose between "inf" and
// "infinity".
std::string Fixed(double value, int decimals) {
    if (std::isinf(value)) {
        return "inf";
    }
    char text[64];
    // snprintf cuts a longer number to fit the buffer rather than write past it.
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

// The code points a terminal gives two columns: the East Asian wide and full-width ranges.
struct WideRange {
    // Both ends belong to the range, as Columns compares with >= and <=.
    char32_t first;
    char32_t last;
};
constexpr std::array kWideRanges{
    WideRange{0x1100, 0x115F}, WideRange{0x2E80, 0xA4CF},   WideRange{0xAC00, 0xD7A3},
    WideRange{0xF900, 0xFAFF}, WideRange{0xFE30, 0xFE4F},   WideRange{0xFF00, 0xFF60},
    WideRange{0xFFE0, 0xFFE6}, WideRange{0x20000, 0x3FFFD},
};

// How many columns text takes on a terminal.
std::size_t Columns(const std::string& text) {
    // Counted over code points, not UTF-8 bytes: "量化器" is nine bytes and three code points, and
    // takes six columns.
    std::size_t columns = 0;
    for (const char32_t c : QString::fromStdString(text).toStdU32String()) {
        const bool wide =
            std::any_of(kWideRanges.begin(), kWideRanges.end(),
                        [c](const WideRange& r) { return c >= r.first && c <= r.last; });
        columns += wide ? 2 : 1;
    }
    return columns;
}

// text at the right of width columns; a wider one keeps a space before it, so that no two
// columns run together.
std::string RightAligned(std::string text, std::size_t width) {
    const std::size_t columns = Columns(text);
    // At a width of 11, "量化器" takes six columns and gets five spaces. "设置 (kbit/s)" takes
    // thirteen, so it gets a single space and pushes the rest of its line to the right.
    const std::size_t pad = width > columns ? width - columns : columns > width ? 1 : 0;
    return std::string(pad, ' ') + text;
}

// QT_TRANSLATE_NOOP only marks the text for the translation tools and leaves it as it is; the
// lookup happens where Words() is called.
constexpr auto kOwnValue = QT_TRANSLATE_NOOP("Calvaro", "配置本身的值");
// %1 the target, %2 the encodes.
constexpr auto kNoBitrateReaches = QT_TRANSLATE_NOOP("Calvaro", "范围内没有码率能达到 %1（%2）");
constexpr auto kNoQuantizerReaches =
    QT_TRANSLATE_NOOP("Calvaro", "范围内没有量化器能达到 %1（%2）");

std::string Std(const QString& text) {
    return text.toStdString();
}

// Any other rate value counts as a bitrate in kbit/s.
bool IsQuantizer(const rate_points::Axis& axis) {
    return axis.value == h264_tables::RateValue::QpConstant;
}

} // namespace

// Left untranslated, because Json writes it as data that other programs may compare.
std::string_view ValueName(const rate_points::Axis& axis) {
    return IsQuantizer(axis) ? "quantizer" : "kbit/s";
}

// Without a target the outcome is taken as a curve, and the closing line about what was found is
// left out.
std::string Table(const RateSweepOutcome& outcome, const std::optional<QualityTarget>& target) {
    using rate_sweep_words::Form;
    // The width of each of the six columns, headings and figures alike.
    constexpr std::size_t kWidth = 11;
    const bool quantizer = IsQuantizer(outcome.axis);
    std::string text =
        RightAligned(Std(rate_sweep_words::ValueHeading(quantizer, Form::Table)), kWidth) +
        RightAligned(Std(rate_sweep_words::GotHeading(Form::Table)), kWidth);
    // The measures' columns: SSIM as a ratio and in decibels, PSNR of the luma and the average.
    using Measure = QualityTarget::Measure;
    for (const QString& heading :
         {rate_sweep_words::MeasureName(Measure::SsimDb),
          rate_sweep_words::MeasureHeading(Measure::SsimDb, Form::Table),
          rate_sweep_words::MeasureName(Measure::PsnrDb) + QStringLiteral(" Y dB"),
          rate_sweep_words::MeasureHeading(Measure::PsnrDb, Form::Table)}) {
        text += RightAligned(Std(heading), kWidth);
    }
    text += '\n';
    for (const RatePoint& point : outcome.points) {
        // The mark takes the first of the eleven columns, so the value is aligned in the other
        // ten: 1200 gives "*", six spaces and the number, and the figures still end under one
        // another.
        std::string line =
            (point.own ? "*" : " ") + RightAligned(std::to_string(point.value), kWidth - 1);
        line += RightAligned(point.kbps ? Fixed(*point.kbps, 1) : "-", kWidth);
        line += RightAligned(Fixed(point.quality.ssimAll, 6), kWidth);
        for (const double decibels :
             {point.quality.ssimDb, point.quality.psnrY, point.quality.psnrAverage}) {
            line += RightAligned(Fixed(decibels, 2), kWidth);
        }
        text += line + '\n';
    }
    // The legend appears only when a line carries the mark; a range need not hold the profile's
    // own value.
    if (std::any_of(outcome.points.begin(), outcome.points.end(),
                    [](const RatePoint& p) { return p.own; })) {
        text += "* " + Std(Words(kOwnValue)) + '\n';
    }
    if (target) {
        if (outcome.found) {
            text += Std(rate_sweep_words::Found(outcome, *target)) + '\n';
        } else {
            // Passing both strings to one arg() call fills %1 and %2 in a single pass, so the text
            // put in for the first is not searched for the second.
            text += Std(Words(quantizer ? kNoQuantizerReaches : kNoBitrateReaches)
                            .arg(rate_sweep_words::Aim(*target),
                                 rate_sweep_words::Encodes(outcome.encodes))) +
                    '\n';
        }
    }
    return text;
}

// The numbers go in unrounded here, unlike in the table and the CSV.
JsonValue Json(const RateSweepOutcome& outcome, const std::optional<QualityTarget>& target) {
    JsonValue root;
    root.kind = JsonValue::Kind::Object;
    root.Set("value", JsonValue::String(std::string(ValueName(outcome.axis))));
    root.Set("profile_value", JsonValue::Integer(outcome.axis.own));
    JsonValue points = JsonValue::Array();
    for (const RatePoint& point : outcome.points) {
        JsonValue item;
        item.kind = JsonValue::Kind::Object;
        item.Set("value", JsonValue::Integer(point.value));
        // A default JsonValue stands for null: the key stays, even when the bitrate is unknown.
        item.Set("kbps", point.kbps ? JsonValue::Real(*point.kbps) : JsonValue{});
        item.Set("own", JsonValue::Bool(point.own));
        item.Set("quality", encode_report_text::QualityJson(point.quality));
        points.items.push_back(std::move(item));
    }
    root.Set("points", std::move(points));
    root.Set("encodes", JsonValue::Integer(outcome.encodes));
    // A curve has neither key, while a search that found nothing has "found" as null, so a reader
    // can tell the two apart.
    if (target) {
        JsonValue aim;
        aim.kind = JsonValue::Kind::Object;
        aim.Set("measure",
                JsonValue::String(target->measure == QualityTarget::Measure::SsimDb ? "ssim_db"
                                                                                    : "psnr_db"));
        aim.Set("db", JsonValue::Real(target->decibels));
        root.Set("target", std::move(aim));
        root.Set("found", outcome.found ? JsonValue::Integer(*outcome.found) : JsonValue{});
    }
    return root;
}

// The column names are fixed data, not translated, and their order must match the order the fields
// are appended in below.
std::string Csv(const RateSweepOutcome& outcome) {
    std::string text = "value,kbps,own,ssim_all,ssim_db,psnr_y_db,psnr_average_db\n";
    for (const RatePoint& point : outcome.points) {
        // An unknown bitrate leaves its field empty but keeps the comma: quantizer 30 without one
        // starts "30,,false,".
        text += std::to_string(point.value) + "," + (point.kbps ? Fixed(*point.kbps, 1) : "") +
                "," + (point.own ? "true" : "false") + "," + Fixed(point.quality.ssimAll, 6);
        for (const double decibels :
             {point.quality.ssimDb, point.quality.psnrY, point.quality.psnrAverage}) {
            text += "," + Fixed(decibels, 2);
        }
        text += '\n';
    }
    return text;
}

} // namespace rate_sweep_text
