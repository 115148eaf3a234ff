#pragma once

#include "encode/rate_sweep.h"

#include <QWidget>
#include <optional>
#include <vector>

// Quality against the bitrate got, drawn with QPainter: the points joined by a line in
// order of bitrate, the profile's own value marked and named, and, for a search, the
// target as a dashed line and the value found ringed.
class CRateQualityPlot : public QWidget {
    Q_OBJECT

public:
    explicit CRateQualityPlot(QWidget* parent);

    void Show(std::vector<RatePoint> points, QualityTarget::Measure measure,
              std::optional<double> target, std::optional<std::int32_t> found);
    const std::vector<RatePoint>& Points() const { return m_points; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<RatePoint> m_points;
    QualityTarget::Measure m_measure = QualityTarget::Measure::SsimDb;
    std::optional<double> m_target;
    std::optional<std::int32_t> m_found;
};
