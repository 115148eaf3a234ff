/*
 * Draws a set of measured encodes as a chart, score upwards and bitrate to the right. Show stores
 * the points, the measure, the target and the value found, then asks for a repaint; paintEvent
 * works everything else out afresh from those members, so no layout is kept between paints. It
 * picks the points that can be drawn, widens their ranges to round tick values through SpanOf, and
 * maps each pair of values to pixels with one local function. Later layers cover earlier ones:
 * grid, frame, target line, curve, then markers with their names.
 */
#include "editor/rate_quality_plot.h"

#include "res/string_table.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace {

constexpr QColor kLine{0x1f, 0x5f, 0xa8};
constexpr QColor kOwn{0xc0, 0x50, 0x00};
constexpr QColor kTarget{0x2e, 0x7d, 0x32};

// Round steps (1, 2 or 5 times a power of ten) that cut span into about count parts.
double TickStep(double span, int count) {
    // The span must be above zero, or the logarithm has no finite result; SpanOf sees to that. For
    // a span of 2400 in 5 parts, raw is 480 and power 100; 100 and 200 are too small, so the step
    // is 500.
    const double raw = span / count;
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (const double factor : {1.0, 2.0, 5.0}) {
        if (raw <= factor * power) {
            return factor * power;
        }
    }
    // Reached when raw lies above five times the power: a span of 31 in 5 parts gives 6.2, so the
    // step is 10.
    return 10.0 * power;
}

// An axis range whose two ends are multiples of step.
struct Span {
    double low = 0.0;
    double high = 1.0;
    double step = 1.0;
};

// Ticks wide enough for values, starting and ending on one.
Span SpanOf(double low, double high, int ticks) {
    // A single point, or points with equal values, would give a zero span, and with it no tick
    // step and a division by zero when mapping to pixels. A lone score of 40 becomes 39.5 to 40.5.
    if (high - low < 1e-9) {
        low -= 0.5;
        high += 0.5;
    }
    Span span;
    span.step = TickStep(high - low, ticks);
    // Rounding outwards keeps every value inside the axis: 1800 to 4200 with step 500 becomes 1500
    // to 4500. The number of parts may therefore differ from ticks, here 6 instead of 5.
    span.low = std::floor(low / span.step) * span.step;
    span.high = std::ceil(high / span.step) * span.step;
    return span;
}

QString Number(double value, double step) {
    // Just enough decimals to tell neighbouring ticks apart: a step of 0.5 gives one, 0.05 gives
    // two, and steps from 1 up give none.
    const int decimals = step >= 1.0 ? 0 : static_cast<int>(std::ceil(-std::log10(step)));
    return QString::number(value, 'f', decimals);
}

} // namespace

CRateQualityPlot::CRateQualityPlot(QWidget* parent) : QWidget(parent) {
    setAccessibleName(ResourceText(string_ids::kRatePlotDescription));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);
}

// Both hints are measured in the font's own units, so the room for labels grows with the text
// size.
QSize CRateQualityPlot::sizeHint() const {
    return QSize(fontMetrics().averageCharWidth() * 48, fontMetrics().height() * 14);
}

QSize CRateQualityPlot::minimumSizeHint() const {
    return QSize(fontMetrics().averageCharWidth() * 32, fontMetrics().height() * 8);
}

// Takes all points, also those paintEvent will leave out, and Points() hands back the same full
// list. An empty target or found value leaves out its marks.
void CRateQualityPlot::Show(std::vector<RatePoint> points, QualityTarget::Measure measure,
                            std::optional<double> target, std::optional<std::int32_t> found) {
    m_points = std::move(points);
    m_measure = measure;
    m_target = target;
    m_found = found;
    update();
}

void CRateQualityPlot::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QFontMetrics metrics = fontMetrics();
    const QColor text = palette().color(QPalette::Text);

    // Points that can stand on the plot: a bitrate got and a finite score.
    struct Dot {
        double kbps;
        double score;
        // Points into m_points, which stays unchanged while painting.
        const RatePoint* point;
    };
    std::vector<Dot> dots;
    for (const RatePoint& point : m_points) {
        const double score = ScoreOf(point.quality, m_measure);
        if (point.kbps && std::isfinite(score)) {
            dots.push_back({*point.kbps, score, &point});
        }
    }
    // The curve is drawn in this order, and front and back are read below as the lowest and
    // highest bitrate.
    std::sort(dots.begin(), dots.end(), [](const Dot& a, const Dot& b) { return a.kbps < b.kbps; });
    // Without a point there is no range to build axes from, so a placeholder text is the whole
    // picture, even when a target is set.
    if (dots.empty()) {
        painter.setPen(palette().color(QPalette::PlaceholderText));
        painter.drawText(rect(), Qt::AlignCenter, ResourceText(string_ids::kRatePlotEmpty));
        return;
    }

    double lowKbps = dots.front().kbps;
    double highKbps = dots.back().kbps;
    double lowScore = dots.front().score;
    double highScore = lowScore;
    for (const Dot& dot : dots) {
        lowScore = std::min(lowScore, dot.score);
        highScore = std::max(highScore, dot.score);
    }
    // The target counts towards the range so that its line falls inside the frame: scores of 38 to
    // 42 with a target of 45 give an axis from 38 to 46 in steps of 2.
    if (m_target) {
        lowScore = std::min(lowScore, *m_target);
        highScore = std::max(highScore, *m_target);
    }
    const Span x = SpanOf(lowKbps, highKbps, 5);
    const Span y = SpanOf(lowScore, highScore, 4);

    const int gap = metrics.height() / 2;
    // The margins are sized from the labels they hold: at the left a score label with two digits
    // to spare, at the right half of the last bitrate label, which is centred on its tick, and
    // below one line for tick labels and one for the title.
    const int left = metrics.horizontalAdvance(Number(y.high, y.step)) +
                     metrics.horizontalAdvance(QStringLiteral("00")) + gap;
    const int top = metrics.height() + gap;
    const int right = metrics.horizontalAdvance(Number(x.high, x.step)) / 2 + gap * 2;
    const int bottom = metrics.height() * 2 + gap * 2;
    // At least one pixel each way, so a very small widget never gives a negative area.
    const QRectF area(left, top, std::max(1, width() - left - right),
                      std::max(1, height() - top - bottom));
    // Widget coordinates grow downwards, so the score is subtracted from the bottom: 39 on an axis
    // from 38 to 42 lies a quarter of the way up.
    const auto at = [&](double kbps, double score) {
        return QPointF(area.left() + (kbps - x.low) / (x.high - x.low) * area.width(),
                       area.bottom() - (score - y.low) / (y.high - y.low) * area.height());
    };

    // Grid and ticks.
    QColor grid = palette().color(QPalette::Mid);
    grid.setAlpha(90);
    // Adding step repeatedly gathers rounding errors; the half step of tolerance still lets the
    // last tick be drawn, without letting in one more.
    for (double v = x.low; v <= x.high + x.step / 2; v += x.step) {
        const double px = at(v, y.low).x();
        painter.setPen(grid);
        painter.drawLine(QPointF(px, area.top()), QPointF(px, area.bottom()));
        painter.setPen(text);
        const QString label = Number(v, x.step);
        painter.drawText(QPointF(px - metrics.horizontalAdvance(label) / 2.0,
                                 area.bottom() + gap / 2.0 + metrics.ascent()),
                         label);
    }
    for (double v = y.low; v <= y.high + y.step / 2; v += y.step) {
        const double py = at(x.low, v).y();
        painter.setPen(grid);
        painter.drawLine(QPointF(area.left(), py), QPointF(area.right(), py));
        painter.setPen(text);
        const QString label = Number(v, y.step);
        painter.drawText(QPointF(area.left() - gap / 2.0 - metrics.horizontalAdvance(label),
                                 py + metrics.ascent() / 2.0 - metrics.descent() / 2.0),
                         label);
    }
    painter.setPen(text);
    painter.drawRect(area);
    const QString xTitle = ResourceText(string_ids::kRatePlotAxis);
    painter.drawText(QPointF(area.center().x() - metrics.horizontalAdvance(xTitle) / 2.0,
                             height() - gap / 2.0 - metrics.descent()),
                     xTitle);
    const QString yTitle = m_measure == QualityTarget::Measure::SsimDb
                               ? QStringLiteral("SSIM (dB)")
                               : QStringLiteral("PSNR (dB)");
    painter.drawText(QPointF(area.left() - gap / 2.0 - metrics.horizontalAdvance(yTitle) / 2.0,
                             metrics.ascent()),
                     yTitle);

    if (m_target) {
        QPen dashed(kTarget, 1.5, Qt::DashLine);
        painter.setPen(dashed);
        const double py = at(x.low, *m_target).y();
        painter.drawLine(QPointF(area.left(), py), QPointF(area.right(), py));
        const QString label =
            ResourceText(string_ids::kRatePlotTarget).arg(QString::number(*m_target, 'f', 2));
        painter.drawText(QPointF(area.right() - metrics.horizontalAdvance(label) - gap / 2.0,
                                 py - metrics.descent() - 2),
                         label);
    }

    QPainterPath line;
    for (const Dot& dot : dots) {
        if (line.elementCount() == 0) {
            line.moveTo(at(dot.kbps, dot.score));
        } else {
            line.lineTo(at(dot.kbps, dot.score));
        }
    }
    painter.setPen(QPen(kLine, 2.0));
    // Without this a brush would fill the shape enclosed by the curve.
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(line);

    const double radius = std::max(3.0, metrics.height() / 5.0);
    for (const Dot& dot : dots) {
        const QPointF p = at(dot.kbps, dot.score);
        if (dot.point->own) {
            QPolygonF diamond{{p.x(), p.y() - radius * 1.8},
                              {p.x() + radius * 1.8, p.y()},
                              {p.x(), p.y() + radius * 1.8},
                              {p.x() - radius * 1.8, p.y()}};
            painter.setPen(QPen(kOwn, 1.5));
            painter.setBrush(kOwn);
            painter.drawPolygon(diamond);
        } else {
            painter.setPen(QPen(kLine, 1.5));
            painter.setBrush(palette().color(QPalette::Base));
            painter.drawEllipse(p, radius, radius);
        }
        // The ring is wider than the diamond's 1.8 radii, so it stays visible when the value found
        // is also the profile's own.
        if (m_found && dot.point->value == *m_found) {
            painter.setPen(QPen(kTarget, 2.0));
            painter.setBrush(Qt::NoBrush);
            painter.drawEllipse(p, radius * 2.6, radius * 2.6);
        }
        // Named beside the point, to the side with room.
        QString name;
        QColor colour = text;
        // The own name wins when both apply; the ring alone then shows that the value was also
        // found.
        if (dot.point->own) {
            name = ResourceText(string_ids::kRateOwnMark);
            colour = kOwn;
        } else if (m_found && dot.point->value == *m_found) {
            name = ResourceText(string_ids::kRatePlotFound);
            colour = kTarget;
        }
        if (!name.isEmpty()) {
            const double textWidth = metrics.horizontalAdvance(name);
            // With a radius of 4, a name 60 wide and a point at 500, the text would end at 572; if
            // the frame ends at 550, it goes to the left and starts at 428.
            const bool leftSide = p.x() + radius * 3 + textWidth > area.right();
            painter.setPen(colour);
            painter.drawText(QPointF(leftSide ? p.x() - radius * 3 - textWidth : p.x() + radius * 3,
                                     p.y() + metrics.height() + radius),
                             name);
        }
    }
}
