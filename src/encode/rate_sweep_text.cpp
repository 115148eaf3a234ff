/*
 * Writes the outcome of a curve or search as a table, as JSON or as CSV. Each form walks the
 * points in their stored order and keeps no state between calls. The table and the JSON also take
 * the target, whose presence alone decides whether the search's answer is added; the CSV carries
 * points only.
 */
#include "encode/rate_sweep_text.h"

#include "encode/encode_report_text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace rate_sweep_text {

namespace {

std::string Fixed(double value, int decimals) {
    // The C library may print infinity as "inf" or "infinity", so the word is settled here for the
    // table and the CSV alike.
    if (std::isinf(value)) {
        return "inf";
    }
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

std::string RightAligned(std::string text, std::size_t width) {
    // The widths are compared first because the unsigned subtraction would wrap for a longer text.
    // Such a text comes back whole and pushes its row out of line.
    return std::string(width > text.size() ? width - text.size() : 0, ' ') + text;
}

std::string_view MeasureName(QualityTarget::Measure measure) {
    return measure == QualityTarget::Measure::SsimDb ? "SSIM" : "PSNR";
}

bool IsQuantizer(const rate_points::Axis& axis) {
    return axis.value == h264_tables::RateValue::QpConstant;
}

} // namespace

std::string_view ValueName(const rate_points::Axis& axis) {
    return IsQuantizer(axis) ? "quantizer" : "kbit/s";
}

std::string Table(const RateSweepOutcome& outcome, const std::optional<QualityTarget>& target) {
    // Both first headings below are typed out at exactly this width; a change here must change
    // their leading spaces too.
    constexpr std::size_t kWidth = 11;
    std::string text = IsQuantizer(outcome.axis) ? "  quantizer" : "     kbit/s";
    for (const char* heading : {"got kbit/s", "SSIM", "SSIM dB", "PSNR Y dB", "PSNR dB"}) {
        text += RightAligned(heading, kWidth);
    }
    text += '\n';
    for (const RatePoint& point : outcome.points) {
        // The mark takes one of the 11 columns, which leaves 10 for the number.
        std::string line =
            (point.own ? "*" : " ") + RightAligned(std::to_string(point.value), kWidth - 1);
        line += RightAligned(point.kbps ? Fixed(*point.kbps, 1) : "-", kWidth);
        line += RightAligned(Fixed(point.quality.ssimAll, 6), kWidth);
        // This order has to match the last three headings above.
        for (const double decibels :
             {point.quality.ssimDb, point.quality.psnrY, point.quality.psnrAverage}) {
            line += RightAligned(Fixed(decibels, 2), kWidth);
        }
        text += line + '\n';
    }
    // A search may end without having encoded the profile's own value, and then there is no mark
    // to explain.
    if (std::any_of(outcome.points.begin(), outcome.points.end(),
                    [](const RatePoint& p) { return p.own; })) {
        text += "* the profile's own value\n";
    }
    if (target) {
        const std::string aim =
            std::string(MeasureName(target->measure)) + " " + Fixed(target->decibels, 2) + " dB";
        const std::string encodes =
            std::to_string(outcome.encodes) + (outcome.encodes == 1 ? " encode" : " encodes");
        const bool quantizer = IsQuantizer(outcome.axis);
        // Fewest bits means the highest quantizer but the lowest bitrate, hence the two wordings,
        // as in "highest quantizer reaching SSIM 18.00 dB: 24 (5 encodes)".
        if (outcome.found) {
            text += (quantizer ? "highest quantizer reaching " : "lowest bitrate reaching ") + aim +
                    ": " + std::to_string(*outcome.found) + (quantizer ? "" : " kbit/s") + " (" +
                    encodes + ")\n";
        } else {
            text += "no " + std::string(quantizer ? "quantizer" : "bitrate") +
                    " in the range reaches " + aim + " (" + encodes + ")\n";
        }
    }
    return text;
}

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
        // An unknown bitrate keeps its key and gets a default JsonValue, the null of the
        // documented format.
        item.Set("kbps", point.kbps ? JsonValue::Real(*point.kbps) : JsonValue{});
        item.Set("own", JsonValue::Bool(point.own));
        item.Set("quality", encode_report_text::QualityJson(point.quality));
        points.items.push_back(std::move(item));
    }
    root.Set("points", std::move(points));
    root.Set("encodes", JsonValue::Integer(outcome.encodes));
    if (target) {
        JsonValue aim;
        aim.kind = JsonValue::Kind::Object;
        aim.Set("measure",
                JsonValue::String(target->measure == QualityTarget::Measure::SsimDb ? "ssim_db"
                                                                                    : "psnr_db"));
        aim.Set("db", JsonValue::Real(target->decibels));
        root.Set("target", std::move(aim));
        // A reader can tell three cases apart: no "found" key for a curve, null for a search
        // nothing satisfied, a number for its answer.
        root.Set("found", outcome.found ? JsonValue::Integer(*outcome.found) : JsonValue{});
    }
    return root;
}

std::string Csv(const RateSweepOutcome& outcome) {
    std::string text = "value,kbps,own,ssim_all,ssim_db,psnr_y_db,psnr_average_db\n";
    for (const RatePoint& point : outcome.points) {
        // The commas are written even around an empty bitrate, so each row keeps the seven columns
        // of the heading.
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
