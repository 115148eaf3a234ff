#pragma once

#include "encode/encode_report.h"
#include "encode/rate_points.h"
#include "encode/test_encode.h"
#include "encode/test_encode_request.h"

#include <QObject>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The quality a target search aims at: FFmpeg's SSIM in decibels or its average PSNR.
struct QualityTarget {
    enum class Measure { SsimDb, PsnrDb };
    static constexpr double kDefaultSsimDb = 18.0;
    static constexpr double kDefaultPsnrDb = 40.0;

    Measure measure = Measure::SsimDb;
    double decibels = kDefaultSsimDb;

    static double DefaultFor(Measure measure) {
        return measure == Measure::SsimDb ? kDefaultSsimDb : kDefaultPsnrDb;
    }
};

// The score of a measure in quality.
double ScoreOf(const EncodeQuality& quality, QualityTarget::Measure measure);

// One value of the profile's rate control encoded and measured.
struct RatePoint {
    std::int32_t value = 0;     // kbit/s, or the quantizer in CQP
    bool own = false;           // the profile's own value
    std::optional<double> kbps; // the output's video bitrate as measured
    EncodeQuality quality;
};

// How a curve or a search ended.
struct RateSweepOutcome {
    using Status = TestEncodeOutcome::Status;
    Status status = Status::Failed;
    std::string tool; // as in TestEncodeOutcome
    std::string package;
    EncodeFailure failure;
    std::optional<std::string> passedOverTmpdir;
    rate_points::Axis axis;
    std::vector<RatePoint> points; // fewest bits first
    // A search's answer: the value with the fewest bits that reaches the target; nothing
    // when none in the range does (or for a curve).
    std::optional<std::int32_t> found;
    int encodes = 0;
};

// Runs the encodes of a rate–quality curve, or of a search for the fewest bits that reach
// a target quality, one after another on the same input, each a test encode with its
// quality measured. Cancel() ends the encode running at once; nothing is left behind.
class CRateSweep : public QObject {
    Q_OBJECT

public:
    explicit CRateSweep(QObject* parent = nullptr);
    ~CRateSweep() override;

    // request.profile's rate control gives the axis; its measureQuality is ignored.
    // Finished() comes later, never from within these.
    void StartCurve(const TestEncodeRequest& request, const rate_points::Range& range);
    void StartSearch(const TestEncodeRequest& request, const rate_points::Range& range,
                     const QualityTarget& target);
    void Cancel();
    bool IsRunning() const;

    void SetToolFolder(const QString& folder);

signals:
    // fraction of the whole run; encode counts from 1 to encodes, the most there can be.
    void Progressed(double fraction, int encode, int encodes);
    void PointMeasured(const RatePoint& point);
    void Finished(const RateSweepOutcome& outcome);

private:
    // Starts the run over values; false after Finished() was queued for a refusal.
    bool Begin(const TestEncodeRequest& request, const rate_points::Range& range, bool search);
    void EncodeNext();
    void EncodeValue(std::size_t index);
    void OnProgressed(const EncodeProgress& progress);
    void OnEncoded(const TestEncodeOutcome& outcome);
    void Finish(RateSweepOutcome::Status status);

    std::unique_ptr<CTestEncode> m_runner;
    TestEncodeRequest m_request;
    std::vector<std::int32_t> m_values;
    std::optional<QualityTarget> m_target; // a search's
    std::vector<rate_points::Measured> m_measured;
    std::size_t m_current = 0; // the index of the value being encoded
    int m_mostEncodes = 0;
    RateSweepOutcome m_outcome;
    bool m_running = false;
    std::uint64_t m_run = 0; // counts runs begun, so that a late refusal is known
};

Q_DECLARE_METATYPE(RatePoint)
Q_DECLARE_METATYPE(RateSweepOutcome)
