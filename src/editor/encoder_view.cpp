/*
 * Shows what the pages' profile makes of an FFmpeg command and which warnings it raises, beside
 * panels for test encodes and rate against quality. Data runs one way through UpdateNow: it takes
 * a snapshot from the host, fills the command box and the warning list, and hands the same
 * snapshot to the test encode panel. Edits reach it through Schedule and a timer; a new container
 * or input file calls it directly. The way back is a warning's item, whose stored page and control
 * numbers go to the host when it is activated.
 */
#include "editor/encoder_view.h"

#include "editor/buddy_label.h"
#include "editor/encoder_view_host.h"
#include "editor/field_place.h"
#include "editor/rate_quality_panel.h"
#include "editor/test_encode_panel.h"
#include "export/ffmpeg_args.h"
#include "export/ffmpeg_command.h"
#include "export/handbrake_preset_writer.h"
#include "export/shell_quote.h"
#include "fields/strict_check.h"
#include "fs/file_system.h"
#include "platform/ui_text.h"
#include "res/string_table.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QVBoxLayout>
#include <algorithm>
#include <vector>

namespace {

constexpr auto kTitle = QT_TRANSLATE_NOOP("Calvaro", "编码预览");
constexpr auto kContainerLabel = QT_TRANSLATE_NOOP("Calvaro", "容器(&C):");
constexpr auto kCommandLabel = QT_TRANSLATE_NOOP("Calvaro", "FFmpeg 命令(&F):");
constexpr auto kCopyText = QT_TRANSLATE_NOOP("Calvaro", "复制");
constexpr auto kCopyDescription = QT_TRANSLATE_NOOP("Calvaro", "复制 FFmpeg 命令");
constexpr auto kCopied = QT_TRANSLATE_NOOP("Calvaro", "已复制");
constexpr auto kWarningsLabel = QT_TRANSLATE_NOOP("Calvaro", "警告(&W):");
constexpr auto kNoWarnings = QT_TRANSLATE_NOOP("Calvaro", "没有警告");
constexpr auto kExportHandBrake = QT_TRANSLATE_NOOP("Calvaro", "导出 HandBrake 预设…");
constexpr auto kImportHandBrake = QT_TRANSLATE_NOOP("Calvaro", "导入 HandBrake 预设…");

// A warning's item carries the tab position and the control id under these two roles. An item
// without them leads nowhere.
constexpr int kPageRole = Qt::UserRole;
constexpr int kControlRole = Qt::UserRole + 1;

} // namespace

// Order matters here: the controls are filled before their signals are connected, so adding the
// containers cannot run UpdateNow while m_command is still null. The closing UpdateNow needs the
// command box, the warning list and the test encode panel to exist.
CEncoderView::CEncoderView(IEncoderViewHost& host, IUserPrompts& prompts, QWidget* owner)
    : QWidget(owner, Qt::Window), m_host(host) {
    setWindowTitle(UiText(kTitle));
    setObjectName(QStringLiteral("encoderView"));

    m_container = new QComboBox(this);
    m_container->setObjectName(QLatin1String(kContainerName));
    // Added in the order of kContainers, because the box's index is used directly as the position
    // in that array.
    for (const ffmpeg_command::Container& container : ffmpeg_command::kContainers) {
        m_container->addItem(QString::fromUtf8(container.extension.data(),
                                               static_cast<qsizetype>(container.extension.size())));
    }
    m_copy = new QPushButton(UiText(kCopyText), this);
    auto* copy = m_copy;
    copy->setObjectName(QLatin1String(kCopyName));
    copy->setAccessibleName(UiText(kCopyDescription));
    copy->setAutoDefault(false);

    m_command = new QPlainTextEdit(this);
    m_command->setObjectName(QLatin1String(kCommandName));
    m_command->setReadOnly(true);
    // Set after setReadOnly, which replaces the interaction flags with its own; the other way
    // round, selecting by keyboard could be lost.
    m_command->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_command->setTabChangesFocus(true);

    m_warnings = new QListWidget(this);
    m_warnings->setObjectName(QLatin1String(kWarningsName));
    m_warnings->setWordWrap(true);

    // Made in the order they stand, which is the order Tab takes.
    auto* importPreset = new QPushButton(UiText(kImportHandBrake), this);
    importPreset->setObjectName(QLatin1String(kImportName));
    auto* exportPreset = new QPushButton(UiText(kExportHandBrake), this);
    exportPreset->setObjectName(QLatin1String(kExportName));
    for (QPushButton* button : {exportPreset, importPreset}) {
        button->setAccessibleName(button->text());
        button->setAutoDefault(false);
    }
    auto* presets = new QHBoxLayout;
    presets->addWidget(importPreset);
    presets->addWidget(exportPreset);
    presets->addStretch(1);

    auto* top = new QHBoxLayout;
    top->addWidget(BuddyLabel(kContainerLabel, m_container, this));
    top->addWidget(m_container);
    top->addStretch(1);
    top->addWidget(copy);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(BuddyLabel(kCommandLabel, m_command, this));
    // The stretch factors 1, 3, 5 and 5 share out spare height: of 14 parts the command gets one,
    // the warnings three and each panel five.
    layout->addWidget(m_command, 1);
    layout->addWidget(BuddyLabel(kWarningsLabel, m_warnings, this));
    layout->addWidget(m_warnings, 3);
    layout->addLayout(presets);
    // The panel asks for the container's position at the time it needs it. A box without a choice
    // reports -1, which becomes 0, the first container.
    m_testEncode = new CTestEncodePanel(
        host, prompts,
        [this] { return static_cast<std::size_t>(std::max(0, m_container->currentIndex())); },
        this);
    layout->addWidget(m_testEncode, 5);
    // The sweep starts from the test encode panel's request as it is at the moment of asking, so
    // both panels work on the same input and profile.
    m_rateQuality = new CRateQualityPanel(
        host, prompts, [this] { return m_testEncode->Request(); }, this);
    layout->addWidget(m_rateQuality, 5);
    resize(660, 980);

    // A plain window does not close on Escape by itself. Closing hides the panels too, which makes
    // the rate panel cancel a sweep that is still running.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &QWidget::close);

    m_settle.setSingleShot(true);
    m_settle.setInterval(kSettleMilliseconds);
    connect(&m_settle, &QTimer::timeout, this, &CEncoderView::UpdateNow);
    connect(m_container, &QComboBox::currentIndexChanged, this, &CEncoderView::UpdateNow);
    connect(copy, &QPushButton::clicked, this, &CEncoderView::CopyCommand);
    m_copied.setSingleShot(true);
    m_copied.setInterval(kCopiedMilliseconds);
    connect(&m_copied, &QTimer::timeout, this, [this] { m_copy->setText(UiText(kCopyText)); });
    connect(m_testEncode, &CTestEncodePanel::InputChanged, this, &CEncoderView::UpdateNow);
    connect(exportPreset, &QPushButton::clicked, this, [this] { m_host.ExportHandBrake(this); });
    connect(importPreset, &QPushButton::clicked, this, [this] { m_host.ImportHandBrake(this); });
    connect(m_warnings, &QListWidget::itemActivated, this, &CEncoderView::OnWarningActivated);
    UpdateNow();
}

// Starting a running timer begins its wait again, so the update follows the last call and not the
// first: calls at 0, 100 and 200 ms give one update at about 350 ms.
void CEncoderView::Schedule() {
    m_settle.start();
}

void CEncoderView::UpdateNow() {
    // An update still waiting would only repeat this one.
    m_settle.stop();
    // One snapshot serves the command, the warnings and the test encode panel, so the three cannot
    // disagree about an edit.
    const ProfileSettings profile = m_host.PagesProfile();
    const auto position = static_cast<std::size_t>(std::max(0, m_container->currentIndex()));
    const QString media = m_testEncode != nullptr ? m_testEncode->InputFile() : QString();
    const std::vector<std::string> words = ffmpeg_command::Words(
        profile, ffmpeg_command::kContainers[position],
        media.isEmpty() ? std::string(kInputPlaceholder) : file_system::NativePath(media),
        kOutputStem);
    const QString command = QString::fromStdString(ShellJoin(words));
    // Setting the text drops the selection and the scroll position, so an unchanged command is
    // left alone while the person is copying from it.
    if (m_command->toPlainText() != command) {
        m_command->setPlainText(command);
    }

    // Three sources feed one list: the strict check, then the FFmpeg mapping, then the HandBrake
    // mapping. They may report the same thing, which the loop over the warnings sorts out by text.
    std::vector<FieldWarning> warnings = StrictCheck(profile);
    for (std::vector<FieldWarning> more :
         {ffmpeg_args::ForProfile(profile).warnings, ProfileToHandBrake(profile, {}).warnings}) {
        warnings.insert(warnings.end(), more.begin(), more.end());
    }
    m_warnings->clear();
    // The texts listed so far, used both to leave out repeats and to tell whether the list stayed
    // empty.
    QStringList shown;
    // First what the pages cannot read: the person typed it just now.
    for (const UnreadNumber& unread : m_host.UnreadNumbers()) {
        const std::optional<FieldPlace> place = PlaceOfField(*unread.field);
        const QString text =
            ResourceText(string_ids::kUnreadNumberOfField)
                .arg(place ? place->name : QString(), unread.text, unread.storedAs);
        shown.append(text);
        auto* item = new QListWidgetItem(text, m_warnings);
        if (place) {
            item->setData(kPageRole, place->page);
            // The control comes from the unread number itself; the place table supplies only its
            // page and name.
            item->setData(kControlRole, unread.controlId);
        }
    }
    for (const FieldWarning& warning : warnings) {
        const QString text = PlacedWarningText(warning);
        // Compared as the person reads it, place and words together: the same sentence from two
        // sources is listed once, while two different complaints about one field both stay.
        if (shown.contains(text)) {
            continue;
        }
        shown.append(text);
        auto* item = new QListWidgetItem(text, m_warnings);
        if (const std::optional<FieldPlace> place = PlaceOfField(*warning.field)) {
            item->setData(kPageRole, place->page);
            item->setData(kControlRole, place->controlId);
        }
    }
    if (shown.isEmpty()) {
        auto* item = new QListWidgetItem(UiText(kNoWarnings), m_warnings);
        // Enabled but not selectable, and without a page, so activating this line does nothing.
        item->setFlags(Qt::ItemIsEnabled);
    }
    m_testEncode->ProfileNow(profile, position);
}

// Picks the side with more room, shrinks the view to fit and keeps it on the screen. With a screen
// 1920 wide and the owner's frame at x 100 to 999, the right has 920 and the left 100; a view 660
// wide with a frame 2 wide fits and goes to x 1000.
void CEncoderView::PlaceBeside(const QWidget& owner) {
    const QScreen* screen = owner.screen();
    if (screen == nullptr) {
        return;
    }
    const QRect room = screen->availableGeometry();
    const QRect frame = owner.frameGeometry();
    // The window system's frame around the view, taken to be the one around the owner.
    const QRect inner = owner.geometry();
    const int frameWidth = frame.width() - inner.width();
    const int frameHeight = frame.height() - inner.height();

    const int roomRight = room.right() - frame.right();
    const int roomLeft = frame.left() - room.left();
    // With equal room the right side wins.
    const bool right = roomRight >= roomLeft;
    const int side = right ? roomRight : roomLeft;
    // Narrower rather than over the owner, as far as the view's own controls allow.
    const int viewWidth = std::max(std::min(width(), side - frameWidth), minimumSizeHint().width());
    // Bounding the height here also keeps the clamp for y valid: its upper limit cannot fall below
    // room.top().
    const int viewHeight = std::min(height(), room.height() - frameHeight);
    resize(viewWidth, viewHeight);
    const int outerWidth = viewWidth + frameWidth;
    // QRect::right() is the last column inside the rectangle, hence the + 1. When the view's
    // minimum width is more than the side has, the screen's edge wins and the view overlaps the
    // owner.
    const int x = right ? std::min(frame.right() + 1, room.right() + 1 - outerWidth)
                        : std::max(frame.left() - outerWidth, room.left());
    const int y =
        std::clamp(frame.top(), room.top(), room.bottom() + 1 - (viewHeight + frameHeight));
    move(x, y);
}

void CEncoderView::CopyCommand() {
    QApplication::clipboard()->setText(m_command->toPlainText());
    // The clipboard shows nothing of itself; the button says it for a moment.
    m_copy->setText(UiText(kCopied));
    // A second click while the text still says copied restarts the full time.
    m_copied.start();
}

void CEncoderView::OnWarningActivated(QListWidgetItem* item) {
    const QVariant page = item->data(kPageRole);
    // The check is needed because toInt() on a missing value gives 0, which is the Basic page's
    // position.
    if (page.isValid()) {
        m_host.ShowField(page.toInt(), item->data(kControlRole).toInt());
    }
}
