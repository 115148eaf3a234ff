/*
 * Lets the person encode a short sample with the profile as the pages now hold it, and tabulates
 * what was asked against what came out. Start takes a snapshot from Request, remembers its profile
 * and container and hands it to the runner, whose Progressed and Finished signals drive the rest.
 * A finished encode goes through ShowReport, which ties the report to that snapshot; ProfileNow
 * later compares the current settings with it to tell whether the report is stale. The output
 * stays with the runner until SaveOutput asks it to keep the file at a chosen path.
 */
#include "editor/test_encode_panel.h"

#include "editor/buddy_label.h"
#include "editor/encoder_view_host.h"
#include "editor/recent_folder.h"
#include "editor/refusal_reason.h"
#include "encode/encode_failure_words.h"
#include "encode/encode_report_words.h"
#include "encode/test_encode.h"
#include "fs/file_system.h"
#include "platform/ui_text.h"
#include "platform/user_prompts.h"
#include "res/string_table.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QHideEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>
#include <cmath>

namespace {

// QT_TRANSLATE_NOOP only marks these strings for translation and leaves them as plain literals, so
// each goes through UiText at the point where it is shown.
constexpr auto kTitle = QT_TRANSLATE_NOOP("Calvaro", "试编码");
constexpr auto kPattern = QT_TRANSLATE_NOOP("Calvaro", "测试图案和音调");
constexpr auto kMediaFile = QT_TRANSLATE_NOOP("Calvaro", "媒体文件");
constexpr auto kChooseFile = QT_TRANSLATE_NOOP("Calvaro", "选择文件…");
constexpr auto kChooseFileDescription = QT_TRANSLATE_NOOP("Calvaro", "选择媒体文件");
constexpr auto kNoFile = QT_TRANSLATE_NOOP("Calvaro", "（未选择文件）");
constexpr auto kSecondsLabel = QT_TRANSLATE_NOOP("Calvaro", "时长(&L):");
constexpr auto kSecondsSuffix = QT_TRANSLATE_NOOP("Calvaro", " 秒");
constexpr auto kStart = QT_TRANSLATE_NOOP("Calvaro", "开始");
constexpr auto kCancel = QT_TRANSLATE_NOOP("Calvaro", "取消");
constexpr auto kProgressDescription = QT_TRANSLATE_NOOP("Calvaro", "试编码进度");
constexpr auto kReportLabel = QT_TRANSLATE_NOOP("Calvaro", "要求 / 实际(&R):");
constexpr auto kReasonDescription = QT_TRANSLATE_NOOP("Calvaro", "失败原因");
constexpr auto kSaveOutput = QT_TRANSLATE_NOOP("Calvaro", "另存输出…");
constexpr auto kMediaFilter = QT_TRANSLATE_NOOP("Calvaro", "媒体文件(*)");
constexpr auto kRunning = QT_TRANSLATE_NOOP("Calvaro", "正在编码…");
constexpr auto kCancelled = QT_TRANSLATE_NOOP("Calvaro", "已取消。");
constexpr auto kMissed = QT_TRANSLATE_NOOP("Calvaro", "未达到：");
constexpr auto kOutputSaveFailed = QT_TRANSLATE_NOOP("Calvaro", "无法保存试编码的输出");
constexpr auto kStale = QT_TRANSLATE_NOOP(
    "Calvaro", "配置已更改：以下结果是更改前的配置得到的，不代表当前配置。请重新试编码。");
// The order must match the texts array in ShowReport, which fills the cells by the same column
// index.
constexpr std::array<const char*, CTestEncodePanel::kColumnCount> kColumns{
    QT_TRANSLATE_NOOP("Calvaro", "项目"), QT_TRANSLATE_NOOP("Calvaro", "要求"),
    QT_TRANSLATE_NOOP("Calvaro", "实际"), QT_TRANSLATE_NOOP("Calvaro", "差距")};
// A missed row stands out in colour as well as by its icon and words.
constexpr QColor kMissedText{0x9c, 0x00, 0x06};
constexpr QColor kMissedBackground{0xff, 0xe4, 0xe1};

QString Text(const std::string& text) {
    return QString::fromStdString(text);
}

// Builds the format string of the progress bar, not finished text: arg fills %1 but leaves %p,
// which QProgressBar replaces with the percentage when it draws. Speed and time left are added
// only when the progress carries them.
QString ProgressText(const EncodeProgress& progress) {
    if (progress.measuring) {
        return UiText(QT_TRANSLATE_NOOP("Calvaro", "正在测量质量…"));
    }
    QString text = UiText(QT_TRANSLATE_NOOP("Calvaro", "%p% · %1 帧")).arg(progress.frames);
    if (progress.speed) {
        text += UiText(QT_TRANSLATE_NOOP("Calvaro", " · %1 倍速")).arg(*progress.speed, 0, 'f', 2);
    }
    // Rounded up, so a wait still running does not read as 0: 4.2 seconds shows 5 and 0.3 shows 1.
    // Once the encode has ended the part is dropped.
    if (progress.secondsLeft && !progress.ended) {
        text += UiText(QT_TRANSLATE_NOOP("Calvaro", " · 剩余 %1 秒"))
                    .arg(std::lround(std::ceil(*progress.secondsLeft)));
    }
    return text;
}

} // namespace

// The runner has two owners, the unique_ptr and the panel as its Qt parent. Deleting it through
// the pointer also takes it off the parent's list of children, so it is not deleted twice.
CTestEncodePanel::CTestEncodePanel(IEncoderViewHost& host, IUserPrompts& prompts,
                                   std::function<std::size_t()> container, QWidget* parent)
    : QGroupBox(UiText(kTitle), parent), m_host(host), m_prompts(prompts),
      m_container(std::move(container)), m_runner(std::make_unique<CTestEncode>(this)) {
    setObjectName(QStringLiteral("testEncodePanel"));

    m_pattern = new QRadioButton(UiText(kPattern), this);
    m_pattern->setObjectName(QLatin1String(kPatternName));
    // Checked before any signal is connected, so neither UpdateStart nor InputChanged runs during
    // construction. The start button can stay enabled from the outset because the pattern needs no
    // file.
    m_pattern->setChecked(true);
    m_mediaFile = new QRadioButton(UiText(kMediaFile), this);
    m_mediaFile->setObjectName(QLatin1String(kMediaFileName));
    m_choose = new QPushButton(UiText(kChooseFile), this);
    auto* choose = m_choose;
    choose->setObjectName(QLatin1String(kChooseFileName));
    choose->setAccessibleName(UiText(kChooseFileDescription));
    m_fileName = new QLabel(UiText(kNoFile), this);
    m_fileName->setObjectName(QLatin1String(kFileLabelName));

    m_seconds = new QSpinBox(this);
    m_seconds->setObjectName(QLatin1String(kSecondsName));
    m_seconds->setRange(TestEncodeRequest::kMinSeconds, TestEncodeRequest::kMaxSeconds);
    m_seconds->setValue(TestEncodeRequest::kDefaultSeconds);
    m_seconds->setSuffix(UiText(kSecondsSuffix));
    m_start = new QPushButton(UiText(kStart), this);
    m_start->setObjectName(QLatin1String(kStartName));
    m_cancel = new QPushButton(UiText(kCancel), this);
    m_cancel->setObjectName(QLatin1String(kCancelName));
    m_cancel->setEnabled(false);

    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QLatin1String(kProgressName));
    m_progress->setAccessibleName(UiText(kProgressDescription));
    m_progress->setRange(0, 100);
    m_progress->setValue(0);
    m_status = new QLabel(this);
    m_status->setObjectName(QLatin1String(kStatusName));
    m_status->setWordWrap(true);
    m_stale = new QLabel(UiText(kStale), this);
    m_stale->setObjectName(QLatin1String(kStaleName));
    m_stale->setWordWrap(true);
    m_stale->setStyleSheet(QStringLiteral("color: #9c0006; font-weight: bold;"));
    m_stale->hide();
    m_notes = new QLabel(this);
    m_notes->setObjectName(QLatin1String(kNotesName));
    m_notes->setWordWrap(true);
    // Plain text keeps Qt from guessing that a note containing angle brackets is rich text and
    // swallowing part of it.
    m_notes->setTextFormat(Qt::PlainText);
    m_notes->setStyleSheet(QStringLiteral("color: #9c0006;"));
    m_notes->hide();

    m_report = new QTableWidget(0, kColumnCount, this);
    m_report->setObjectName(QLatin1String(kReportName));
    QStringList headers;
    for (const char* column : kColumns) {
        headers.append(UiText(column));
    }
    m_report->setHorizontalHeaderLabels(headers);
    m_report->verticalHeader()->hide();
    // Rows as high as their text, so the whole report fits without scrolling.
    m_report->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_report->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_report->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Tab moves on to the next control instead of stepping through the cells, which would hold a
    // keyboard user in the table.
    m_report->setTabKeyNavigation(false);
    m_report->setWordWrap(false);
    m_report->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_report->horizontalHeader()->setStretchLastSection(true);

    m_reason = new QPlainTextEdit(this);
    m_reason->setObjectName(QLatin1String(kReasonName));
    m_reason->setAccessibleName(UiText(kReasonDescription));
    m_reason->setReadOnly(true);
    m_reason->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_reason->setTabChangesFocus(true);
    // FFmpeg's lines are long; wrapped, the reason reads without scrolling sideways.
    m_reason->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    m_reason->hide();

    m_saveOutput = new QPushButton(UiText(kSaveOutput), this);
    m_saveOutput->setObjectName(QLatin1String(kSaveOutputName));
    m_saveOutput->setEnabled(false);
    // The list names its element type because radio and push buttons have no common type to
    // deduce. m_choose is left out: it already has a fuller accessible name than its caption.
    for (QAbstractButton* button : std::initializer_list<QAbstractButton*>{
             m_pattern, m_mediaFile, m_start, m_cancel, m_saveOutput}) {
        button->setAccessibleName(button->text());
    }
    // In a dialog an auto-default button answers Enter, so pressing Enter after typing the seconds
    // could start or cancel an encode.
    for (QPushButton* button : {choose, m_start, m_cancel, m_saveOutput}) {
        button->setAutoDefault(false);
    }

    auto* input = new QHBoxLayout;
    input->addWidget(m_pattern);
    input->addWidget(m_mediaFile);
    input->addWidget(choose);
    input->addWidget(m_fileName, 1);
    auto* run = new QHBoxLayout;
    run->addWidget(BuddyLabel(kSecondsLabel, m_seconds, this));
    run->addWidget(m_seconds);
    run->addStretch(1);
    run->addWidget(m_start);
    run->addWidget(m_cancel);
    auto* save = new QHBoxLayout;
    save->addStretch(1);
    save->addWidget(m_saveOutput);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(input);
    layout->addLayout(run);
    layout->addWidget(m_progress);
    layout->addWidget(m_status);
    layout->addWidget(m_notes);
    layout->addWidget(m_stale);
    layout->addWidget(BuddyLabel(kReportLabel, m_report, this));
    // The report and the reason have the same stretch and take turns in this space: Start shows
    // the table and hides the reason, and a failed run does the reverse.
    layout->addWidget(m_report, 1);
    layout->addWidget(m_reason, 1);
    layout->addLayout(save);

    connect(choose, &QPushButton::clicked, this, &CTestEncodePanel::ChooseFile);
    // Listening to one radio button is enough. The two share a parent and so exclude each other,
    // which means choosing the media file also toggles the pattern off.
    connect(m_pattern, &QRadioButton::toggled, this, &CTestEncodePanel::UpdateStart);
    // InputChanged is a signal, so this connection simply passes the toggle on to whoever listens
    // to the panel.
    connect(m_pattern, &QRadioButton::toggled, this, &CTestEncodePanel::InputChanged);
    connect(m_start, &QPushButton::clicked, this, &CTestEncodePanel::Start);
    connect(m_cancel, &QPushButton::clicked, this, &CTestEncodePanel::Cancel);
    connect(m_saveOutput, &QPushButton::clicked, this, &CTestEncodePanel::SaveOutput);
    connect(m_runner.get(), &CTestEncode::Progressed, this, &CTestEncodePanel::OnProgressed);
    connect(m_runner.get(), &CTestEncode::Finished, this, &CTestEncodePanel::OnFinished);
}

CTestEncodePanel::~CTestEncodePanel() {
    // The runner ends its encode as it goes; what it says then is for nobody.
    m_runner->disconnect(this);
    m_runner.reset();
}

void CTestEncodePanel::SetToolFolder(const QString& folder) {
    m_runner->SetToolFolder(folder);
}

bool CTestEncodePanel::IsRunning() const {
    return m_runner->IsRunning();
}

void CTestEncodePanel::hideEvent(QHideEvent* event) {
    // A window the system minimises stays at work; one closed or hidden by the program
    // stops, so no encode goes on where nobody sees it.
    if (!event->spontaneous() && m_runner->IsRunning()) {
        m_runner->Cancel();
    }
    QGroupBox::hideEvent(event);
}

void CTestEncodePanel::ChooseFile() {
    const std::optional<QString> chosen = m_prompts.GetOpenFileName(
        window(), CRecentFolder::Load(CRecentFolder::Kind::Media), UiText(kMediaFilter));
    // Backing out of the dialog changes nothing: the earlier file and the chosen radio button both
    // stay.
    if (!chosen || chosen->isEmpty()) {
        return;
    }
    CRecentFolder::Remember(*chosen, CRecentFolder::Kind::Media);
    // Stored before the radio button is checked, since that can run UpdateStart at once and
    // UpdateStart reads this path.
    m_inputFile = *chosen;
    m_fileName->setText(QFileInfo(m_inputFile).fileName());
    m_fileName->setToolTip(QDir::toNativeSeparators(m_inputFile));
    m_mediaFile->setChecked(true);
    // Needed when the media file was already selected: setChecked then changes nothing, no toggle
    // is sent, and listeners would not learn of the new file.
    UpdateStart();
    emit InputChanged();
}

// With the pattern selected this is empty even if a file was chosen earlier. The path itself is
// kept, so switching back to the media file brings it into use again.
QString CTestEncodePanel::InputFile() const {
    return m_mediaFile->isChecked() ? m_inputFile : QString();
}

std::optional<TestEncodeRequest> CTestEncodePanel::Request() const {
    // The one case without a request is the media file selected with none chosen. UpdateStart
    // tests the same condition, and the two must agree or the start button would do nothing when
    // pressed.
    if (!m_pattern->isChecked() && m_inputFile.isEmpty()) {
        return std::nullopt;
    }
    TestEncodeRequest request;
    // The profile is read from the pages at the moment of asking, so it includes what is on them
    // now.
    request.profile = m_host.PagesProfile();
    if (m_mediaFile->isChecked()) {
        request.inputFile = file_system::NativePath(m_inputFile);
    }
    request.seconds = m_seconds->value();
    request.container = m_container();
    return request;
}

void CTestEncodePanel::Start() {
    const std::optional<TestEncodeRequest> asked = Request();
    if (!asked) {
        return;
    }
    const TestEncodeRequest& request = *asked;
    // Kept apart from m_reportProfile until the run succeeds, because the pages can be edited
    // meanwhile and the report must be tied to what was really encoded.
    m_runProfile = request.profile;
    m_runContainer = request.container;

    // With no report profile, ProfileNow cannot mark anything stale, so edits made during the run
    // do not bring up the warning over an empty table.
    m_reportProfile.reset();
    MarkStale(false);
    m_report->setRowCount(0);
    m_reason->clear();
    m_reason->hide();
    m_notes->clear();
    m_notes->hide();
    m_report->show();
    m_saveOutput->setEnabled(false);
    m_progress->setValue(0);
    m_progress->resetFormat();
    m_status->setText(UiText(kRunning));
    // Comes before the runner starts, so that if Finished were sent from within Start, the
    // SetRunning(false) in OnFinished would still have the last word and the controls would not
    // stay locked.
    SetRunning(true);
    m_runner->Start(request);
}

// Touches no widget itself; the panel changes when the runner reports Finished with the Cancelled
// status.
void CTestEncodePanel::Cancel() {
    m_runner->Cancel();
}

void CTestEncodePanel::OnProgressed(const EncodeProgress& progress) {
    // The fraction is clamped first so that an overshoot cannot leave the bar's range: 0.426 gives
    // 43, and 1.7 gives 100.
    m_progress->setValue(static_cast<int>(
        std::lround(std::clamp(progress.fraction, 0.0, 1.0) * m_progress->maximum())));
    m_progress->setFormat(ProgressText(progress));
    // The last text of the encode is kept aside while quality is measured, because OnFinished puts
    // it back on the bar.
    if (!progress.measuring) {
        m_encodeProgressText = m_progress->format();
    }
}

void CTestEncodePanel::OnFinished(const TestEncodeOutcome& outcome) {
    // Done first for every outcome, so the inputs are usable again whether the run succeeded,
    // failed or was cancelled. The save button is not part of this: ShowReport alone enables it,
    // so it stays off after the other outcomes.
    SetRunning(false);
    using Status = TestEncodeOutcome::Status;
    switch (outcome.status) {
    case Status::Done:
        m_progress->setValue(m_progress->maximum());
        // The measure is over: the bar says again what the encode did.
        m_progress->setFormat(m_encodeProgressText.isEmpty() ? QStringLiteral("%p%")
                                                             : m_encodeProgressText);
        ShowReport(outcome);
        break;
    case Status::ToolMissing:
        m_status->setText(encode_failure_words::ToolMissing(outcome.tool, outcome.package));
        break;
    case Status::Failed:
        // A failure that names no tool gets the general sentence; otherwise the tool's name leads.
        // The details go in the reason box below.
        m_status->setText(
            outcome.tool.empty()
                ? UiText(QT_TRANSLATE_NOOP("Calvaro", "试编码失败，原因："))
                : UiText(QT_TRANSLATE_NOOP("Calvaro", "%1 失败，原因：")).arg(Text(outcome.tool)));
        m_reason->setPlainText(refusal_reason::ForEncode(outcome.failure));
        m_report->hide();
        m_reason->show();
        break;
    case Status::Cancelled:
        m_progress->setValue(0);
        m_progress->resetFormat();
        m_status->setText(UiText(kCancelled));
        break;
    }
}

void CTestEncodePanel::ShowReport(const TestEncodeOutcome& outcome) {
    const std::vector<EncodeRow>& rows = outcome.report.rows;
    m_report->setRowCount(static_cast<int>(rows.size()));
    const QIcon warning = style()->standardIcon(QStyle::SP_MessageBoxWarning);
    for (int row = 0; row < m_report->rowCount(); ++row) {
        const EncodeRow& fact = rows[static_cast<std::size_t>(row)];
        QString miss = encode_report_words::MissText(fact);
        // The prefix states the miss in words, so it does not depend on seeing the colour.
        if (fact.miss) {
            miss.prepend(UiText(kMissed));
        }
        const std::array<QString, kColumnCount> texts{encode_report_words::FactName(fact.fact),
                                                      encode_report_words::AskedText(fact),
                                                      encode_report_words::GotText(fact), miss};
        for (int column = 0; column < kColumnCount; ++column) {
            auto* item = new QTableWidgetItem(texts[static_cast<std::size_t>(column)]);
            if (fact.miss) {
                item->setForeground(kMissedText);
                item->setBackground(kMissedBackground);
            }
            // The table takes ownership of the item, and setRowCount(0) in the next Start deletes
            // it.
            m_report->setItem(row, column, item);
        }
        if (fact.miss) {
            // Must follow the loop that fills the row, since item() returns null for a cell that
            // has not been set.
            m_report->item(row, kMissColumn)->setIcon(warning);
        }
    }
    QString status = encode_report_words::Summary(outcome.report);
    // The second line appears only when there are rows to name, so the status does not end in an
    // empty line.
    if (const QString named = encode_report_words::Rows(outcome.report); !named.isEmpty()) {
        status += QLatin1Char('\n') + named;
    }
    m_status->setText(status);
    QStringList notes;
    for (const EncodeNote& note : outcome.report.notes) {
        notes.append(encode_report_words::NoteText(note));
    }
    m_notes->setText(notes.join(QLatin1Char('\n')));
    m_notes->setVisible(!notes.isEmpty());
    m_saveOutput->setEnabled(!m_runner->OutputFile().isEmpty());
    // Set from the run's snapshot, not from the pages, and before ProfileNow below, which needs it
    // to compare against.
    m_reportProfile = m_runProfile;
    m_reportContainer = m_runContainer;
    // The profile may have changed while FFmpeg ran.
    ProfileNow(m_host.PagesProfile(), m_container());
}

// Compares with the settings behind the report rather than noting that something changed, so
// undoing an edit clears the mark again. With a report made for container 0, a switch to 1 marks
// it stale and a switch back to 0 clears it. Without a report nothing is marked.
void CTestEncodePanel::ProfileNow(const ProfileSettings& profile, std::size_t container) {
    MarkStale(m_reportProfile &&
              (container != m_reportContainer || !SameBits(profile, *m_reportProfile)));
}

void CTestEncodePanel::MarkStale(bool stale) {
    m_stale->setVisible(stale);
    // Greyed, still readable and selectable by a screen reader's user.
    QPalette palette = m_report->palette();
    palette.setColor(QPalette::Text, stale ? palette.color(QPalette::Disabled, QPalette::Text)
                                           : QApplication::palette(m_report).color(QPalette::Text));
    m_report->setPalette(palette);
    // Gives a screen reader on the table the same warning that the label shows, and takes it away
    // once the report is current.
    m_report->setAccessibleDescription(stale ? m_stale->text() : QString());
}

void CTestEncodePanel::SaveOutput() {
    const QString output = m_runner->OutputFile();
    if (output.isEmpty()) {
        return;
    }
    // The suffix comes from the file the runner produced, not from the container selected now,
    // which may have changed since. For an output ending in mp4 the filter becomes "媒体文件(*.mp4)"
    // and the suggested name test-encode.mp4.
    const QString suffix = QFileInfo(output).suffix();
    const QString filter = QStringLiteral("%1(*.%2)").arg(UiText(kMediaFile), suffix);
    const std::optional<QString> chosen = m_prompts.GetSaveFileName(
        window(), QString(), QStringLiteral("test-encode.") + suffix, filter);
    if (!chosen || chosen->isEmpty()) {
        return;
    }
    QString path = *chosen;
    // A name typed without a suffix gets the output's: clip becomes clip.mp4, while clip.mkv is
    // kept as typed.
    if (QFileInfo(path).suffix().isEmpty()) {
        path += QLatin1Char('.') + suffix;
    }
    // Checked after the suffix is added, because the completed name can belong to an existing file
    // that the typed one did not.
    if (QFileInfo::exists(path) && !m_prompts.ConfirmReplace(window(), path)) {
        return;
    }
    // KeepOutput returns a failure only when it could not keep the file; an empty result is
    // success.
    if (const std::optional<EncodeFailure> refused =
            m_runner->KeepOutput(file_system::NativePath(path))) {
        const QString shown = QDir::toNativeSeparators(path);
        // ForWrite already names the path in its text. ForEncode does not add it, so here the path
        // is put on a line of its own above the reason.
        m_prompts.ShowError(window(), UiText(kOutputSaveFailed),
                            refused->code == EncodeFailureCode::FileRefused
                                ? refusal_reason::ForWrite(shown, refused->problem)
                                : shown + QLatin1Char('\n') + refusal_reason::ForEncode(*refused),
                            ResourceText(string_ids::kErrorCaption));
        return;
    }
    m_status->setText(UiText(QT_TRANSLATE_NOOP("Calvaro", "输出已保存到 %1"))
                          .arg(QDir::toNativeSeparators(path)));
}

void CTestEncodePanel::SetRunning(bool running) {
    for (QWidget* control :
         std::initializer_list<QWidget*>{m_pattern, m_mediaFile, m_choose, m_seconds}) {
        control->setEnabled(!running);
    }
    m_cancel->setEnabled(running);
    // Must be set before UpdateStart, which reads it to decide whether the start button may be
    // pressed.
    m_running = running;
    UpdateStart();
}

void CTestEncodePanel::UpdateStart() {
    m_start->setEnabled(!m_running && (m_pattern->isChecked() || !m_inputFile.isEmpty()));
}
