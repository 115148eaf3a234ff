/*
 * Runs the encodes of a curve or a search one at a time on a single CTestEncode. Begin resets the
 * run and lays out the candidate values, EncodeNext picks an index or ends the run, and
 * EncodeValue starts the encode. The runner's Finished signal comes back to OnEncoded, which
 * stores the point and calls EncodeNext again, so the loop runs through signals rather than a
 * blocking call. m_target decides the mode: empty for a curve, set for a search. A run that ends
 * goes through Finish, which emits the outcome.
 */
#include "encode/rate_sweep.h"

#include <QMetaObject>
#include <algorithm>

// A PSNR target is judged by the average figure, not by the luma one.
double ScoreOf(const EncodeQuality& quality, QualityTarget::Measure measure) {
    return measure == QualityTarget::Measure::SsimDb ? quality.ssimDb : quality.psnrAverage;
}

CRateSweep::CRateSweep(QObject* parent)
    : QObject(parent), m_runner(std::make_unique<CTestEncode>()) {
    // Registered so that queued connections can carry both types.
    qRegisterMetaType<RatePoint>();
    qRegisterMetaType<RateSweepOutcome>();
    connect(m_runner.get(), &CTestEncode::Progressed, this, &CRateSweep::OnProgressed);
    connect(m_runner.get(), &CTestEncode::Finished, this, &CRateSweep::OnEncoded);
}

CRateSweep::~CRateSweep() {
    // The runner ends its encode as it goes; what it says then is for nobody.
    m_runner->disconnect(this);
    m_runner.reset();
}

void CRateSweep::SetToolFolder(const QString& folder) {
    m_runner->SetToolFolder(folder);
}

bool CRateSweep::IsRunning() const {
    return m_running;
}

void CRateSweep::StartCurve(const TestEncodeRequest& request, const rate_points::Range& range) {
    // EncodeNext takes an empty target as a curve, so one left from an earlier search must go
    // first.
    m_target.reset();
    if (Begin(request, range, false)) {
        EncodeNext();
    }
}

void CRateSweep::StartSearch(const TestEncodeRequest& request, const rate_points::Range& range,
                             const QualityTarget& target) {
    m_target = target;
    if (Begin(request, range, true)) {
        EncodeNext();
    }
}

bool CRateSweep::Begin(const TestEncodeRequest& request, const rate_points::Range& range,
                       bool search) {
    // An encode still running for an earlier run is ended before that run's values and outcome are
    // replaced.
    m_runner->Cancel();
    m_request = request;
    m_request.measureQuality = true;
    m_measured.clear();
    m_outcome = RateSweepOutcome{};
    m_running = true;
    ++m_run;
    const std::optional<rate_points::Axis> axis = rate_points::AxisOf(request.profile);
    if (!axis || !range.IsValid()) {
        // A missing axis is reported first, even when the range is invalid too.
        m_outcome.failure = {axis ? EncodeFailureCode::RangeNotSpannable
                                  : EncodeFailureCode::NoRateToVary};
        // Finished() never comes from within a start; a start or cancel before it wins.
        QMetaObject::invokeMethod(
            this,
            [this, run = m_run] {
                // The number catches a newer start, the flag a cancel. Refused as run 3 and
                // started again as run 4, the queued call finds 3 != 4 and does nothing.
                if (run == m_run && m_running) {
                    Finish(RateSweepOutcome::Status::Failed);
                }
            },
            Qt::QueuedConnection);
        m_values.clear();
        return false;
    }
    m_outcome.axis = *axis;
    m_values =
        search ? rate_points::SearchValues(*axis, range) : rate_points::CurveValues(*axis, range);
    // The divisor of the progress fraction. For a curve it is the exact count, for a search only
    // an upper bound, so a search may finish before the fraction nears 1.
    m_mostEncodes =
        search ? rate_points::MostEncodes(m_values.size()) : static_cast<int>(m_values.size());
    return true;
}

void CRateSweep::EncodeNext() {
    if (!m_target) {
        // A curve takes its values in order, so the encodes done are also the next index: after
        // two encodes, index 2 is the third value.
        if (static_cast<std::size_t>(m_outcome.encodes) == m_values.size()) {
            Finish(RateSweepOutcome::Status::Done);
        } else {
            EncodeValue(static_cast<std::size_t>(m_outcome.encodes));
        }
        return;
    }
    // NextStep gets all the measurements each time; no search position is kept here beyond
    // m_measured.
    const rate_points::Step step =
        rate_points::NextStep(m_values.size(), m_measured, m_target->decibels);
    switch (step.kind) {
    case rate_points::Step::Kind::Encode:
        EncodeValue(step.index);
        return;
    case rate_points::Step::Kind::Found:
        m_outcome.found = m_values[step.index];
        break;
    // A target out of reach is still a completed search: found stays empty and the status is Done.
    case rate_points::Step::Kind::NoneReaches:
        break;
    }
    Finish(RateSweepOutcome::Status::Done);
}

void CRateSweep::EncodeValue(std::size_t index) {
    m_current = index;
    // A copy, so that m_request keeps the profile as it was given.
    TestEncodeRequest request = m_request;
    rate_points::SetValue(request.profile, m_outcome.axis, m_values[index]);
    emit Progressed(static_cast<double>(m_outcome.encodes) / m_mostEncodes, m_outcome.encodes + 1,
                    m_mostEncodes);
    m_runner->Start(request);
}

void CRateSweep::OnProgressed(const EncodeProgress& progress) {
    if (m_running) {
        // Half way through the third of five encodes this gives (2 + 0.5) / 5 = 0.5.
        const double within = std::clamp(progress.fraction, 0.0, 1.0);
        emit Progressed((m_outcome.encodes + within) / m_mostEncodes, m_outcome.encodes + 1,
                        m_mostEncodes);
    }
}

void CRateSweep::OnEncoded(const TestEncodeOutcome& encoded) {
    if (!m_running) {
        return;
    }
    // Taken before the status is looked at, so that a failed run reports it as well.
    if (encoded.passedOverTmpdir) {
        m_outcome.passedOverTmpdir = encoded.passedOverTmpdir;
    }
    // One encode that fails or is cancelled ends the whole run; the points measured before it stay
    // in the outcome.
    if (encoded.status != TestEncodeOutcome::Status::Done) {
        m_outcome.tool = encoded.tool;
        m_outcome.package = encoded.package;
        m_outcome.failure = encoded.failure;
        Finish(encoded.status);
        return;
    }
    if (!encoded.report.quality) {
        m_outcome.failure = {EncodeFailureCode::NoVideoToMeasure};
        Finish(RateSweepOutcome::Status::Failed);
        return;
    }
    RatePoint point;
    point.value = m_values[m_current];
    point.own = point.value == m_outcome.axis.own;
    point.kbps = encoded.videoKbps;
    point.quality = *encoded.report.quality;
    // Fewest bits first, as the values stand.
    const auto rank = [this](std::int32_t value) {
        // Position in m_values is compared, not the value itself, because more bits means a higher
        // bitrate but a lower quantizer. A search measures out of order: with 2000 kbit/s stored
        // first, a later 1000 ranks lower and goes in before it.
        return std::find(m_values.begin(), m_values.end(), value) - m_values.begin();
    };
    const auto at =
        std::find_if(m_outcome.points.begin(), m_outcome.points.end(),
                     [&](const RatePoint& other) { return rank(other.value) > rank(point.value); });
    m_outcome.points.insert(at, point);
    if (m_target) {
        // NextStep works on candidate indexes, so the index is stored here and not the value.
        m_measured.push_back({m_current, ScoreOf(point.quality, m_target->measure)});
    }
    ++m_outcome.encodes;
    emit PointMeasured(point);
    EncodeNext();
}

void CRateSweep::Cancel() {
    if (!m_running) {
        return;
    }
    if (m_runner->IsRunning()) {
        m_runner->Cancel(); // its Finished() ends this run as cancelled
        return;
    }
    // Reached, for instance, while a refusal is still queued; that call then finds m_running false
    // and emits nothing more.
    Finish(RateSweepOutcome::Status::Cancelled);
}

void CRateSweep::Finish(RateSweepOutcome::Status status) {
    // The points are all that is kept; the last output goes now.
    m_runner->DropOutput();
    // Cleared before the signal, so that a slot asking IsRunning() gets false.
    m_running = false;
    m_outcome.status = status;
    emit Finished(m_outcome);
}
