#pragma once

#include "encode/rate_sweep.h"
#include "encode/test_encode_request.h"

#include <QGroupBox>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class CRateQualityPlot;
class IEncoderViewHost;
class IUserPrompts;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QTableWidget;

// The encoder view's rate–quality curve: the test encode's input encoded at several values
// of the profile's rate control, quality drawn against the bitrate got beside a table of
// the points; and the search for the fewest bits that reach a target quality, whose answer
// the person may put into the H264 page as an unsaved edit. The encodes never outlive this
// panel being shown: hiding or destroying it stops them and removes their files.
class CRateQualityPanel : public QGroupBox {
    Q_OBJECT

public:
    static constexpr const char* kLowName = "rateLow";
    static constexpr const char* kHighName = "rateHigh";
    static constexpr const char* kPointsName = "ratePoints";
    static constexpr const char* kCurveName = "startRateCurve";
    static constexpr const char* kMeasureName = "targetMeasure";
    static constexpr const char* kTargetName = "targetDb";
    static constexpr const char* kSearchName = "findBitrate";
    static constexpr const char* kCancelName = "cancelRateSweep";
    static constexpr const char* kProgressName = "rateSweepProgress";
    static constexpr const char* kStatusName = "rateSweepStatus";
    static constexpr const char* kReasonName = "rateSweepReason";
    static constexpr const char* kPlotName = "rateQualityPlot";
    static constexpr const char* kTableName = "ratePointsTable";
    static constexpr const char* kApplyName = "applyFoundValue";

    // The table's columns.
    enum Column { kValueColumn, kGotColumn, kSsimColumn, kPsnrColumn, kColumnCount };

    // request: what the test encode would be asked now (the input, length and container).
    CRateQualityPanel(IEncoderViewHost& host, IUserPrompts& prompts,
                      std::function<std::optional<TestEncodeRequest>()> request, QWidget* parent);
    ~CRateQualityPanel() override;

    void SetToolFolder(const QString& folder);
    bool IsRunning() const;
    // The last run's outcome, once over.
    const std::optional<RateSweepOutcome>& Outcome() const { return m_outcome; }

protected:
    void hideEvent(QHideEvent* event) override;

private:
    void Start(bool search);
    void OnProgressed(double fraction, int encode, int encodes);
    void OnPointMeasured(const RatePoint& point);
    void OnFinished(const RateSweepOutcome& outcome);
    void ShowPoints(const std::vector<RatePoint>& points, const std::optional<std::int32_t>& found);
    void OnMeasureChanged();
    void Apply();
    void SetRunning(bool running);
    QualityTarget Target() const;
    QString ValueText(std::int32_t value) const;

    IEncoderViewHost& m_host;
    IUserPrompts& m_prompts;
    std::function<std::optional<TestEncodeRequest>()> m_request;
    std::unique_ptr<CRateSweep> m_sweep;
    std::vector<RatePoint> m_running; // the points of the run under way
    std::optional<rate_points::Axis> m_axis;
    std::optional<QualityTarget> m_target; // the run's, when a search
    std::optional<ProfileSettings> m_runProfile;
    std::optional<RateSweepOutcome> m_outcome;
    QDoubleSpinBox* m_low = nullptr;
    QDoubleSpinBox* m_high = nullptr;
    QSpinBox* m_points = nullptr;
    QPushButton* m_curve = nullptr;
    QComboBox* m_measure = nullptr;
    QDoubleSpinBox* m_targetDb = nullptr;
    QPushButton* m_search = nullptr;
    QPushButton* m_cancel = nullptr;
    QProgressBar* m_progress = nullptr;
    QLabel* m_status = nullptr;
    QPlainTextEdit* m_reason = nullptr;
    CRateQualityPlot* m_plot = nullptr;
    QTableWidget* m_table = nullptr;
    QPushButton* m_apply = nullptr;
};
