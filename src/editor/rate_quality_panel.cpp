/*
 * Runs a series of encodes at different rates and shows quality against bit rate as a plot and a
 * table, either as a whole curve or as a search for the value that reaches a target. Start records
 * the run's axis, target and profile, then hands over to the sweep, whose signals bring progress,
 * single points and the outcome back. Those records outlive the run: OnFinished words the result
 * by them, and Apply uses them to put the found value into the pages. The controls are locked
 * while a sweep runs, so its settings cannot change under it.
 */
#include "editor/rate_quality_panel.h"

#include "editor/buddy_label.h"
#include "editor/encoder_view_host.h"
#include "editor/field_place.h"
#include "editor/rate_quality_plot.h"
#include "editor/refusal_reason.h"
#include "encode/encode_failure_words.h"
#include "encode/rate_sweep_words.h"
#include "platform/user_prompts.h"
#include "profile/profile_format.h"
#include "res/string_table.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QHideEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>
#include <cmath>

namespace {

using namespace string_ids;

// The measures as the list shows them, in QualityTarget::Measure's order.
constexpr std::array kMeasures{QualityTarget::Measure::SsimDb, QualityTarget::Measure::PsnrDb};

QString MeasureHeading(QualityTarget::Measure measure) {
    return rate_sweep_words::MeasureHeading(measure, rate_sweep_words::Form::Window);
}

// Identical pictures have an infinite PSNR, so infinity is an ordinary result here. Other values
// get two decimals: 41.237 shows as 41.24.
QString Decibels(double value) {
    return std::isinf(value) ? QStringLiteral("inf") : QString::number(value, 'f', 2);
}

// A status line starts as a sentence does, where the language has capitals.
QString Sentence(QString text) {
    // Indexing an empty string would be out of bounds.
    if (!text.isEmpty()) {
        text[0] = text[0].toUpper();
    }
    return text;
}

// The profile field the sweep varies: the constant quantizer in that mode, the bit rate otherwise.
// Apply uses it to name the control and to lead there.
const profile_format::Element& FieldOf(const rate_points::Axis& axis) {
    return axis.value == h264_tables::RateValue::QpConstant
               ? profile_format::ElementOf<profile_format::kH264, &H264Params::qpConstant>()
               : profile_format::ElementOf<profile_format::kH264, &H264Params::bitrate>();
}

QDoubleSpinBox* FactorBox(const char* name, double value, QWidget* parent) {
    auto* box = new QDoubleSpinBox(parent);
    box->setObjectName(QLatin1String(name));
    // The range goes before the value, because setValue clamps to the range in force.
    box->setRange(rate_points::Range::kMinFactor, rate_points::Range::kMaxFactor);
    box->setDecimals(2);
    box->setSingleStep(0.1);
    box->setValue(value);
    box->setSuffix(ResourceText(kRateFactorSuffix));
    return box;
}

} // namespace

// The sweep exists before any control, and its signals are connected last, once every control they
// write to has been made.
CRateQualityPanel::CRateQualityPanel(IEncoderViewHost& host, IUserPrompts& prompts,
                                     std::function<std::optional<TestEncodeRequest>()> request,
                                     QWidget* parent)
    : QGroupBox(ResourceText(kRateQualityTitle), parent), m_host(host), m_prompts(prompts),
      m_request(std::move(request)), m_sweep(std::make_unique<CRateSweep>()) {
    setObjectName(QStringLiteral("rateQualityPanel"));

    // Made in the order they stand, which is the order Tab takes.
    m_low = FactorBox(kLowName, rate_points::Range::kDefaultLow, this);
    m_high = FactorBox(kHighName, rate_points::Range::kDefaultHigh, this);
    m_high->setAccessibleName(ResourceText(kRateRangeTo));
    m_points = new QSpinBox(this);
    m_points->setObjectName(QLatin1String(kPointsName));
    m_points->setRange(rate_points::Range::kMinCount, rate_points::Range::kMaxCount);
    m_points->setValue(rate_points::Range::kDefaultCount);
    m_curve = new QPushButton(ResourceText(kRateCurveButton), this);
    m_curve->setObjectName(QLatin1String(kCurveName));

    m_measure = new QComboBox(this);
    m_measure->setObjectName(QLatin1String(kMeasureName));
    for (const QualityTarget::Measure measure : kMeasures) {
        m_measure->addItem(MeasureHeading(measure));
    }
    m_targetDb = new QDoubleSpinBox(this);
    m_targetDb->setObjectName(QLatin1String(kTargetName));
    m_targetDb->setRange(1.0, 100.0);
    m_targetDb->setDecimals(2);
    m_targetDb->setSingleStep(0.5);
    // Fits the first entry of the measure list, SSIM, which is the one selected at the start.
    m_targetDb->setValue(QualityTarget::kDefaultSsimDb);
    m_targetDb->setSuffix(QStringLiteral(" dB"));
    m_search = new QPushButton(ResourceText(kRateSearchButton), this);
    m_search->setObjectName(QLatin1String(kSearchName));
    m_cancel = new QPushButton(ResourceText(kRateCancelButton), this);
    m_cancel->setObjectName(QLatin1String(kCancelName));
    m_cancel->setEnabled(false);

    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QLatin1String(kProgressName));
    m_progress->setAccessibleName(ResourceText(kRateProgressDescription));
    // A thousand steps let the bar move by tenths of a percent.
    m_progress->setRange(0, 1000);
    m_progress->setValue(0);
    m_status = new QLabel(this);
    m_status->setObjectName(QLatin1String(kStatusName));
    m_status->setWordWrap(true);
    m_status->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_reason = new QPlainTextEdit(this);
    m_reason->setObjectName(QLatin1String(kReasonName));
    m_reason->setReadOnly(true);
    m_reason->setTabChangesFocus(true);
    m_reason->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Takes room only after a failed encode; Start hides it again.
    m_reason->hide();

    m_plot = new CRateQualityPlot(this);
    m_plot->setObjectName(QLatin1String(kPlotName));
    m_table = new QTableWidget(0, kColumnCount, this);
    m_table->setObjectName(QLatin1String(kTableName));
    m_table->setAccessibleName(ResourceText(kRateQualityTitle));
    m_table->verticalHeader()->hide();
    m_table->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Tab leaves the table for the next control instead of walking through its cells.
    m_table->setTabKeyNavigation(false);
    m_table->setWordWrap(false);
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Not needed, as ShowPoints keeps the table wide enough for all its columns.
    m_table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_apply = new QPushButton(ResourceText(kRateApplyButton), this);
    m_apply->setObjectName(QLatin1String(kApplyName));
    // Stays off until a search has found a value; a curve alone offers nothing to apply.
    m_apply->setEnabled(false);
    for (QPushButton* button : {m_curve, m_search, m_cancel, m_apply}) {
        button->setAccessibleName(button->text());
        button->setAutoDefault(false);
    }

    auto* range = new QHBoxLayout;
    range->addWidget(BuddyLabel(ResourceText(kRateRangeLabel), m_low, this));
    range->addWidget(m_low);
    range->addWidget(new QLabel(ResourceText(kRateRangeTo), this));
    range->addWidget(m_high);
    range->addWidget(BuddyLabel(ResourceText(kRatePointsLabel), m_points, this));
    range->addWidget(m_points);
    range->addStretch(1);
    range->addWidget(m_curve);
    auto* target = new QHBoxLayout;
    target->addWidget(BuddyLabel(ResourceText(kRateTargetLabel), m_measure, this));
    // The value beside the measure is the same target: a screen reader names it so.
    m_targetDb->setAccessibleName(m_measure->accessibleName());
    target->addWidget(m_measure);
    target->addWidget(m_targetDb);
    target->addStretch(1);
    target->addWidget(m_search);
    target->addWidget(m_cancel);
    // The points beside the plot, so that the view keeps to a screen's height.
    auto* table = new QVBoxLayout;
    table->addWidget(m_table, 1);
    table->addWidget(m_apply, 0, Qt::AlignRight);
    auto* results = new QHBoxLayout;
    results->addWidget(m_plot, 1);
    results->addLayout(table, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(range);
    layout->addLayout(target);
    layout->addWidget(m_progress);
    layout->addWidget(m_status);
    layout->addWidget(m_reason, 1);
    layout->addLayout(results, 1);
    // Gives the empty table its headings and its width before the first run.
    ShowPoints({}, std::nullopt);

    connect(m_curve, &QPushButton::clicked, this, [this] { Start(false); });
    connect(m_search, &QPushButton::clicked, this, [this] { Start(true); });
    connect(m_cancel, &QPushButton::clicked, m_sweep.get(), &CRateSweep::Cancel);
    connect(m_apply, &QPushButton::clicked, this, &CRateQualityPanel::Apply);
    connect(m_measure, &QComboBox::currentIndexChanged, this, &CRateQualityPanel::OnMeasureChanged);
    connect(m_sweep.get(), &CRateSweep::Progressed, this, &CRateQualityPanel::OnProgressed);
    connect(m_sweep.get(), &CRateSweep::PointMeasured, this, &CRateQualityPanel::OnPointMeasured);
    connect(m_sweep.get(), &CRateSweep::Finished, this, &CRateQualityPanel::OnFinished);
}

// The disconnect must come before the reset: otherwise a Finished sent while the sweep ends would
// run OnFinished on a panel that is going away.
CRateQualityPanel::~CRateQualityPanel() {
    // The runner ends its encodes as it goes; what it says then is for nobody.
    m_sweep->disconnect(this);
    m_sweep.reset();
}

void CRateQualityPanel::SetToolFolder(const QString& folder) {
    m_sweep->SetToolFolder(folder);
}

bool CRateQualityPanel::IsRunning() const {
    return m_sweep->IsRunning();
}

void CRateQualityPanel::hideEvent(QHideEvent* event) {
    // A spontaneous hide comes from the window system, as when the window is minimised, and leaves
    // the sweep running. Hiding by the program, closing the view included, cancels it.
    if (!event->spontaneous() && m_sweep->IsRunning()) {
        m_sweep->Cancel();
    }
    QGroupBox::hideEvent(event);
}

// The list's index is cast straight to the measure, which holds only while kMeasures keeps the
// order of the enumeration. No selection, -1, counts as the first.
QualityTarget CRateQualityPanel::Target() const {
    return QualityTarget{
        static_cast<QualityTarget::Measure>(std::max(0, m_measure->currentIndex())),
        m_targetDb->value()};
}

// Decibels of one measure mean nothing in the other, so a typed target is replaced by the new
// measure's default. A finished run is then drawn again; m_outcome is empty during a run and after
// one that failed or was cancelled.
void CRateQualityPanel::OnMeasureChanged() {
    m_targetDb->setValue(QualityTarget::DefaultFor(Target().measure));
    if (m_outcome) {
        ShowPoints(m_outcome->points, m_outcome->found);
    }
}

// Both buttons come here. Everything the handlers read is set before the sweep starts, so that
// even a signal sent from inside the start call would find the panel ready.
void CRateQualityPanel::Start(bool search) {
    std::optional<TestEncodeRequest> request = m_request();
    // Without a request nothing has been touched yet, and the last result stays on show.
    if (!request) {
        return;
    }
    rate_points::Range range;
    range.low = m_low->value();
    range.high = m_high->value();
    range.count = m_points->value();
    m_axis = rate_points::AxisOf(request->profile);
    // An unset target marks a curve run; OnFinished chooses its wording by this.
    m_target = search ? std::optional<QualityTarget>(Target()) : std::nullopt;
    // Kept so that Apply can tell whether the pages have changed since the run.
    m_runProfile = request->profile;
    // The old result goes before the new run starts, so Apply cannot offer a value that belongs to
    // an earlier profile.
    m_outcome.reset();
    m_running.clear();
    ShowPoints({}, std::nullopt);
    m_reason->clear();
    m_reason->hide();
    m_apply->setEnabled(false);
    m_progress->setValue(0);
    m_progress->resetFormat();
    m_status->setText(ResourceText(kRateRunning));
    SetRunning(true);
    if (search) {
        m_sweep->StartSearch(*request, range, *m_target);
    } else {
        m_sweep->StartCurve(*request, range);
    }
}

void CRateQualityPanel::OnProgressed(double fraction, int encode, int encodes) {
    // Scaled to the bar's 1000 steps and rounded: 0.4567 becomes 457. The clamp keeps a fraction
    // slightly outside 0 to 1 from giving a value the bar would refuse.
    m_progress->setValue(
        static_cast<int>(std::lround(std::clamp(fraction, 0.0, 1.0) * m_progress->maximum())));
    // Replaces the bar's percentage by the count of encodes until resetFormat brings it back.
    m_progress->setFormat(ResourceText(kRateProgress).arg(encode).arg(encodes));
}

void CRateQualityPanel::OnPointMeasured(const RatePoint& point) {
    // Points may arrive in any order of rate; the whole list is shown anew, and a later point can
    // land between earlier rows.
    m_running.push_back(point);
    ShowPoints(m_running, std::nullopt);
}

// The controls are released first, whatever the status. Only Done stores the outcome, and only a
// search that found a value enables Apply.
void CRateQualityPanel::OnFinished(const RateSweepOutcome& outcome) {
    SetRunning(false);
    using Status = RateSweepOutcome::Status;
    switch (outcome.status) {
    case Status::Done: {
        m_outcome = outcome;
        m_progress->setValue(m_progress->maximum());
        ShowPoints(outcome.points, outcome.found);
        const QString encodes = rate_sweep_words::Encodes(outcome.encodes);
        if (!m_target) {
            m_status->setText(ResourceText(kRateCurveDone).arg(encodes));
            break;
        }
        if (outcome.found) {
            m_status->setText(Sentence(rate_sweep_words::Found(outcome, *m_target)));
            m_apply->setEnabled(true);
        } else {
            // No tested value reached the target, so the message names the ends of the range
            // instead. A count of 2 is enough, as only the first and last values are used. The
            // factor boxes still hold the run's settings: they were locked until a moment ago and
            // no input has been handled since.
            const std::vector<std::int32_t> values =
                rate_points::SearchValues(outcome.axis, {m_low->value(), m_high->value(), 2});
            m_status->setText(ResourceText(kRateNoneReaches)
                                  .arg(rate_sweep_words::Aim(*m_target),
                                       ValueText(values.empty() ? 0 : values.front()),
                                       ValueText(values.empty() ? 0 : values.back()), encodes));
        }
        break;
    }
    case Status::ToolMissing:
        m_status->setText(encode_failure_words::ToolMissing(outcome.tool, outcome.package));
        break;
    case Status::Failed:
        // A failure not tied to a tool has an empty name and gets the general sentence. Points
        // measured before the failure stay in the plot and the table, unlike after a cancel.
        m_status->setText(
            outcome.tool.empty()
                ? ResourceText(kRateEncodeFailed)
                : ResourceText(kRateToolFailed).arg(QString::fromStdString(outcome.tool)));
        m_reason->setPlainText(refusal_reason::ForEncode(outcome.failure));
        m_reason->show();
        break;
    case Status::Cancelled:
        // Nothing half-measured stays on show.
        m_running.clear();
        ShowPoints({}, std::nullopt);
        m_progress->setValue(0);
        m_progress->resetFormat();
        m_status->setText(ResourceText(kRateCancelled));
        break;
    }
}

// The same number reads differently as a quantizer and as a bit rate, so the run's axis decides.
// Before the first run there is no axis and the bit rate form is used.
QString CRateQualityPanel::ValueText(std::int32_t value) const {
    return rate_sweep_words::ValueText(
        m_axis && m_axis->value == h264_tables::RateValue::QpConstant, value);
}

// Draws points in the plot and fills the table from the same list; found is the value to stand
// out, unset while a run goes on and for a curve. The measure chosen now decides what the plot
// shows, while the table has a column for each.
void CRateQualityPanel::ShowPoints(const std::vector<RatePoint>& points,
                                   const std::optional<std::int32_t>& found) {
    const QualityTarget::Measure measure = Target().measure;
    m_plot->Show(points, measure,
                 m_target ? std::optional<double>(m_target->decibels) : std::nullopt, found);
    const bool quantizer = m_axis && m_axis->value == h264_tables::RateValue::QpConstant;
    m_table->setHorizontalHeaderLabels(
        {rate_sweep_words::ValueHeading(quantizer, rate_sweep_words::Form::Window),
         rate_sweep_words::GotHeading(rate_sweep_words::Form::Window), MeasureHeading(kMeasures[0]),
         MeasureHeading(kMeasures[1])});
    // Fewest bits first, as the curve reads from left to right.
    std::vector<RatePoint> rows = points;
    // Sorts a copy, as the caller's list is const and the plot takes it as given. A point without
    // a measured rate counts as 0 and comes first.
    std::sort(rows.begin(), rows.end(), [](const RatePoint& a, const RatePoint& b) {
        return a.kbps.value_or(0.0) < b.kbps.value_or(0.0);
    });
    m_table->setRowCount(static_cast<int>(rows.size()));
    for (int row = 0; row < m_table->rowCount(); ++row) {
        const RatePoint& point = rows[static_cast<std::size_t>(row)];
        // The unit stands in the column's heading.
        QString value = QString::number(point.value);
        if (point.own) {
            value += ResourceText(kRateOwnMark);
        }
        const std::array<QString, kColumnCount> texts{
            value, point.kbps ? QString::number(*point.kbps, 'f', 1) : QStringLiteral("-"),
            Decibels(point.quality.ssimDb), Decibels(point.quality.psnrAverage)};
        for (int column = 0; column < kColumnCount; ++column) {
            auto* item = new QTableWidgetItem(texts[static_cast<std::size_t>(column)]);
            // Two kinds of row are bold: the profile's own value, which also carries a mark, and
            // the value the search found.
            if (point.own || (found && point.value == *found)) {
                QFont font = item->font();
                font.setBold(true);
                item->setFont(font);
            }
            // The table takes ownership of the item and deletes the one that stood in the cell, so
            // repeated calls leave nothing behind.
            m_table->setItem(row, column, item);
        }
    }
    // Every column whole: the plot beside it gives way.
    m_table->setMinimumWidth(m_table->horizontalHeader()->length() + 2 * m_table->frameWidth() +
                             m_table->verticalScrollBar()->sizeHint().width());
}

// Puts the found value into the profile the pages hold now, not into the one the run used, so
// edits made since are kept. Nothing changes before the person agrees.
void CRateQualityPanel::Apply() {
    if (!m_outcome || !m_outcome->found || !m_runProfile) {
        return;
    }
    ProfileSettings profile = m_host.PagesProfile();
    const std::optional<rate_points::Axis> axis = rate_points::AxisOf(profile);
    // A found bit rate is meaningless as a quantizer and the reverse, so a switch of mode since
    // the run ends it here with a message.
    if (!axis || axis->value != m_outcome->axis.value) {
        m_status->setText(ResourceText(kRateApplyOtherMode));
        return;
    }
    const std::int32_t value = *m_outcome->found;
    const std::optional<FieldPlace> place = PlaceOfField(FieldOf(*axis));
    QStringList details{ResourceText(kRateApplyUnsaved)};
    // The answer holds for the profile it was found with; the pages may have moved on.
    ProfileSettings searched = *m_runProfile;
    // Both profiles get the same value, so a difference that remains must lie in another field.
    // With 2000 at the run, 2500 in the pages now and 1500 found, both become 1500 and no remark
    // is added; a changed width would add one.
    rate_points::SetValue(searched, *axis, value);
    rate_points::SetValue(profile, *axis, value);
    if (!SameBits(searched, profile)) {
        details.append(ResourceText(kRateApplyChangedSince));
    }
    if (!m_prompts.ConfirmWithDetails(
            window(),
            ResourceText(kRateApplyQuestion).arg(place ? place->name : QString(), ValueText(value)),
            details)) {
        return;
    }
    // The pages take the profile before the control is shown, so the person arrives at the new
    // value.
    m_host.TakeAsEdits(profile);
    m_status->setText(ResourceText(kRateApplied));
    if (place) {
        m_host.ShowField(place->page, place->controlId);
    }
}

// The apply button is left out on purpose: it depends on the result, so Start turns it off and
// OnFinished turns it on. Cancel is the one control that works the other way round.
void CRateQualityPanel::SetRunning(bool running) {
    for (QWidget* control : std::initializer_list<QWidget*>{m_low, m_high, m_points, m_curve,
                                                            m_measure, m_targetDb, m_search}) {
        control->setEnabled(!running);
    }
    m_cancel->setEnabled(running);
}
