/*
 * Builds the main window from its template, puts the settings pages behind the tabs and hands
 * document commands to the workflow, which calls back through the view methods to fill and read
 * the pages. OnInitDialog has to run first, because the other methods find their controls in the
 * item map it fills. A tab, its title and its page share one index, and the tab carries the page's
 * pointer for ShowCurrentPage. The encoder view is created on first request; from then on edits
 * and refreshes schedule its update. Closing passes through done, where the workflow can keep the
 * window open.
 */
#include "editor/calvaro_dlg.h"

#include "editor/about_dlg.h"
#include "editor/edit_signal.h"
#include "editor/encoder_view.h"
#include "editor/field_place.h"
#include "editor/handbrake_transfer.h"
#include "editor/window_icon.h"
#include "editor/window_shortcuts.h"
#include "fs/file_system.h"
#include "platform/control_state.h"
#include "platform/dialog_builder.h"
#include "platform/ui_text.h"
#include "platform/user_prompts.h"
#include "platform/utf8_text.h"
#include "profile/profile_io.h"
#include "res/editor_templates.h"
#include "res/string_table.h"

#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPixmap>
#include <QPushButton>
#include <QShowEvent>
#include <QTabBar>
#include <QToolButton>
#include <QUrl>
#include <algorithm>
#include <utility>

namespace {

namespace ids = main_window_ids;

// The pages' tab titles, in tab order.
constexpr int kTabTitles[] = {string_ids::kBasicTabTitle, string_ids::kH264TabTitle,
                              string_ids::kAacTabTitle};

// The bottom band that PlacePage leaves for the button row, in pixels.
constexpr int kButtonBandPixels = 55;

} // namespace

// The pages are listed in the order of kTabTitles, since OnInitDialog pairs the two by index. No
// control exists yet; OnInitDialog creates them.
CCalvaroDlg::CCalvaroDlg(IUserPrompts& prompts, std::string startupPath)
    : m_pages{&m_commonPage, &m_h264Page, &m_aacPage}, m_startupPath(std::move(startupPath)),
      m_prompts(prompts), m_workflow(prompts, *this) {
    for (const QImage& image : WindowIconImages()) {
        m_icon.addPixmap(QPixmap::fromImage(image));
    }
    setAcceptDrops(true);
}

CCalvaroDlg::~CCalvaroDlg() {
    // The pages are members; take them out of the widget tree before QWidget deletes
    // its children.
    for (CPropertyPageBase* page : m_pages) {
        page->setParent(nullptr);
    }
}

int CCalvaroDlg::DoModal() {
    OnInitDialog();
    return exec();
}

void CCalvaroDlg::OnInitDialog() {
    // A caller may run OnInitDialog itself and DoModal calls it again; a second pass would add
    // every tab and connection twice.
    if (m_initialised) {
        return;
    }
    m_initialised = true;

    // Must come before any GetDlgItem or TabBar call, which look controls up in this map.
    m_items = CDialogBuilder::Build(kMainWindowTemplate, *this);
    SetCaption(windowTitle());
    // A dialog keeps the size its template gives: the pages and buttons are placed for it.
    setFixedSize(size());
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    const std::pair<int, void (CCalvaroDlg::*)()> commands[] = {
        {ids::kSave, &CCalvaroDlg::OnBnClickedSave},
        {ids::kSaveAs, &CCalvaroDlg::OnBnClickedSaveAs},
        {ids::kImport, &CCalvaroDlg::OnBnClickedImport},
        {ids::kNew, &CCalvaroDlg::OnBnClickedNew},
    };
    for (const auto& [id, handler] : commands) {
        // The cast is used unchecked, so each id in the table must name a push button of the
        // template.
        auto* button = qobject_cast<QPushButton*>(GetDlgItem(id));
        // None of the buttons is a default button: Enter must not press one.
        button->setAutoDefault(false);
        button->setDefault(false);
        connect(button, &QPushButton::clicked, this, handler);
    }
    // Needs the tab strip's final geometry, and must precede the shortcut installation below,
    // which is given the item map this adds to.
    AddEncoderViewButton();

    m_encoderViewEntry.Install(*this, ResourceText(string_ids::kEncoderViewEntry),
                               [this] { ShowEncoderView(); });
    m_aboutEntry.Install(*this, ResourceText(string_ids::kAboutEntry), [this] { ShowAboutBox(); });
    setWindowIcon(m_icon);

    // With a start-up file the pages are filled once, with its records when it is read.
    const bool startupFile = !m_startupPath.empty();
    for (std::size_t i = 0; i < m_pages.size(); ++i) {
        AddPage(*m_pages[i], ResourceText(kTabTitles[i]), !startupFile);
    }
    // Connected only now: inserting the first tab selects it, before it carries a page.
    connect(TabBar(), &QTabBar::currentChanged, this, &CCalvaroDlg::OnTcnSelchangeTab);
    CWindowShortcuts::Install(*this, m_items);

    // The caption stays empty for the start-up file.
    if (startupFile && m_workflow.OpenAtStart(m_startupPath)) {
        return;
    }
    if (startupFile) {
        // It could not be read: the pages show their own records, as without a file.
        for (CPropertyPageBase* page : m_pages) {
            page->ShowRecord();
        }
    }
    GetDlgItem(ids::kSaveAs)->setEnabled(false);
    GetDlgItem(ids::kSave)->setEnabled(false);
    UpdateTitleAndButtons();
}

void CCalvaroDlg::AddPage(CPropertyPageBase& page, const QString& title, bool showRecord) {
    page.Create(*this, this, showRecord);
    QTabBar* tabs = TabBar();
    const int index = tabs->addTab(title);
    // Stored as QWidget*, the type ShowCurrentPage reads back.
    tabs->setTabData(index, QVariant::fromValue(static_cast<QWidget*>(&page)));
}

bool CCalvaroDlg::IsDocumentOpen() const {
    return m_workflow.Document().IsOpen();
}

QTabBar* CCalvaroDlg::TabBar() const {
    return qobject_cast<QTabBar*>(GetDlgItem(ids::kTab));
}

// Loads every page before scheduling the encoder view, which gets its values from the pages
// through PagesProfile. The view is null until it is first opened.
void CCalvaroDlg::RefreshPages(const ProfileSettings& profile) {
    for (CPropertyPageBase* page : m_pages) {
        page->LoadFrom(profile);
    }
    UpdateTitleAndButtons();
    if (m_pEncoderView != nullptr) {
        m_pEncoderView->Schedule();
    }
}

void CCalvaroDlg::CollectPages(ProfileSettings& profile) {
    for (CPropertyPageBase* page : m_pages) {
        page->StoreInto(profile);
    }
}

bool CCalvaroDlg::PagesHoldEdits(const ProfileSettings& saved) const {
    return std::any_of(m_pages.begin(), m_pages.end(), [&saved](const CPropertyPageBase* page) {
        return page->HasUnsavedEdits(saved);
    });
}

QStringList CCalvaroDlg::UnreadNumberLines() const {
    QStringList lines;
    for (const UnreadNumber& unread : UnreadNumbers()) {
        const std::optional<FieldPlace> place = PlaceOfField(*unread.field);
        // The three texts go in with one arg call, so a typed "%3" stays as typed instead of being
        // taken for a placeholder. A field without a known place still gets its line, with an
        // empty name.
        lines.append(ResourceText(string_ids::kUnreadNumberOfField)
                         .arg(place ? place->name : QString(), unread.text, unread.storedAs));
    }
    return lines;
}

std::vector<UnreadNumber> CCalvaroDlg::UnreadNumbers() const {
    std::vector<UnreadNumber> all;
    for (const CPropertyPageBase* page : m_pages) {
        const std::vector<UnreadNumber> unread = page->UnreadNumbers();
        all.insert(all.end(), unread.begin(), unread.end());
    }
    return all;
}

void CCalvaroDlg::SetCaption(const QString& caption) {
    control_state::SetCaption(this, caption);
}

// Starts with both save buttons enabled, then looks at the document. A new one keeps them and gets
// its own caption, one with a file keeps them and leaves the caption alone, and with no document
// both are disabled.
void CCalvaroDlg::UpdateTitleAndButtons() {
    GetDlgItem(ids::kSave)->setEnabled(true);
    GetDlgItem(ids::kSaveAs)->setEnabled(true);
    const CDocumentState& document = m_workflow.Document();
    if (document.IsNew()) {
        SetCaption(ResourceText(string_ids::kNewDocumentCaption));
        return;
    }
    if (document.FilePath().empty()) {
        GetDlgItem(ids::kSave)->setEnabled(false);
        GetDlgItem(ids::kSaveAs)->setEnabled(false);
    }
}

void CCalvaroDlg::ShowCurrentPage() {
    // Null until a page is first shown. The current page may be the same one again, as when the
    // window is shown anew; it is then hidden, placed and shown once more.
    if (m_pCurrentPage != nullptr) {
        m_pCurrentPage->hide();
    }
    QTabBar* tabs = TabBar();
    if (tabs->count() < 1) {
        return;
    }
    auto* page = tabs->tabData(tabs->currentIndex()).value<QWidget*>();
    PlacePage(page);
    page->show();
    m_pCurrentPage = page;
}

// Fills the space between the tab strip and the button band. With a window 400 high and a strip at
// y 5 that is 25 high, tabBottom is 30 and the page gets 400 - 55 - 30 = 315 pixels.
void CCalvaroDlg::PlacePage(QWidget* page) {
    if (page == nullptr) {
        return;
    }
    const QRect rc = rect();
    const QRect rt = TabBar()->geometry();
    const int tabBottom = rt.y() + rt.height();
    page->setGeometry(rc.left(), tabBottom, rc.width(),
                      rc.height() - kButtonBandPixels - tabBottom);
}

void CCalvaroDlg::OnBnClickedNew() {
    m_workflow.New();
}

void CCalvaroDlg::OnBnClickedImport() {
    m_workflow.Import();
}

void CCalvaroDlg::OnDropFiles(const std::vector<std::string>& paths) {
    m_workflow.Drop(paths);
}

void CCalvaroDlg::OnBnClickedSave() {
    m_workflow.Save();
}

void CCalvaroDlg::OnBnClickedSaveAs() {
    m_workflow.SaveAs();
}

void CCalvaroDlg::OnTcnSelchangeTab() {
    ShowCurrentPage();
}

void CCalvaroDlg::ShowAboutBox() {
    CAboutDlg about;
    m_prompts.RunModal(about);
}

// When the person declines, the base method is not called, so the dialog keeps running with its
// edits.
void CCalvaroDlg::done(int result) {
    if (m_workflow.ConfirmDropEdits()) {
        QDialog::done(result);
    }
}

void CCalvaroDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Spontaneous shows (un-minimising, a virtual desktop switch) leave the page as it
    // is; only the program's own show places and shows the page again.
    if (!event->spontaneous()) {
        ShowCurrentPage();
    }
}

void CCalvaroDlg::contextMenuEvent(QContextMenuEvent* event) {
    // Desktops without a per-application system menu get the About entry here.
    const QString text = ResourceText(string_ids::kAboutEntry);
    if (text.isEmpty()) {
        return;
    }
    QMenu menu(this);
    menu.addAction(ResourceText(string_ids::kEncoderViewEntry), this,
                   &CCalvaroDlg::ShowEncoderView);
    menu.addAction(text, this, &CCalvaroDlg::ShowAboutBox);
    // Named in both languages, so that a person who cannot read the one shown finds it.
    QMenu* languages = menu.addMenu(UiText(QT_TRANSLATE_NOOP("Calvaro", "语言 / Language")));
    // The check mark follows the saved choice, not the language in use, so a new choice shows as
    // checked before the restart.
    const UiLanguage saved = CUiLanguage::Saved();
    for (const UiLanguageEntry& entry : kUiLanguages) {
        QAction* action = languages->addAction(FromUtf8View(entry.ownName));
        action->setCheckable(true);
        action->setChecked(entry.language == saved);
        connect(action, &QAction::triggered, this,
                [this, language = entry.language] { ChooseLanguage(language); });
    }
    menu.exec(event->globalPos());
}

void CCalvaroDlg::ChooseLanguage(UiLanguage language) {
    CUiLanguage::Save(language);
    // Compared with the language in use, not the one saved before: choosing another language and
    // then the current one again saves both times but gives a notice only the first time.
    if (language != CUiLanguage::Current()) {
        m_prompts.ShowNotice(
            this,
            UiText(QT_TRANSLATE_NOOP("Calvaro", "下次启动 Calvaro 时，界面将使用所选的语言。")),
            {});
    }
}

void CCalvaroDlg::dragEnterEvent(QDragEnterEvent* event) {
    // Qt delivers a drop only after the drag was accepted here, so drags without URLs never reach
    // dropEvent.
    if (event->mimeData()->hasUrls()) {
        event->acceptProposedAction();
    }
}

void CCalvaroDlg::dropEvent(QDropEvent* event) {
    std::vector<std::string> paths;
    for (const QUrl& url : event->mimeData()->urls()) {
        paths.push_back(ProfilePathOfUrl(url));
    }
    event->acceptProposedAction();
    OnDropFiles(paths);
}

void CCalvaroDlg::keyPressEvent(QKeyEvent* event) {
    // Enter on the tab strip is the OK command, which ends the run like Cancel.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && focusWidget() == TabBar()) {
        // Ends in done, so unsaved edits are still asked about and the window may stay open.
        accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void CCalvaroDlg::AddEncoderViewButton() {
    // Placed at the right end of the tab strip, where no tab reaches: nothing else moves.
    auto* button = new QToolButton(this);
    button->setText(ResourceText(string_ids::kEncoderViewButton));
    button->setAccessibleName(button->text());
    button->setObjectName(QStringLiteral("encoderViewButton"));
    button->setAutoRaise(true);
    const QRect strip = TabBar()->geometry();
    const int width = button->sizeHint().width();
    // QRect::right() is the last pixel inside the strip, hence the + 1. For a strip from 0 with
    // width 500 and a button 60 wide, 499 + 1 - 60 puts the button at 440 to 499.
    button->setGeometry(strip.right() + 1 - width, strip.top(), width, strip.height());
    // The button overlaps the tab strip, its sibling, and must lie above it to be seen and
    // clicked.
    button->raise();
    connect(button, &QToolButton::clicked, this, &CCalvaroDlg::ShowEncoderView);
    m_items.Add(ids::kEncoderView, button);
}

void CCalvaroDlg::ShowEncoderView() {
    if (m_pEncoderView == nullptr) {
        m_pEncoderView = new CEncoderView(*this, m_prompts, this);
        // Connected only when the view is created; doing so on each call would schedule several
        // updates for one edit.
        for (CPropertyPageBase* page : m_pages) {
            ConnectEdits(*page, *m_pEncoderView, [view = m_pEncoderView] { view->Schedule(); });
        }
        CWindowShortcuts::InstallDocumentCommands(*m_pEncoderView, m_items);
    }
    // A view that is already visible is only brought to the front, so it stays where the person
    // moved it.
    if (!m_pEncoderView->isVisible()) {
        m_pEncoderView->PlaceBeside(*this);
    }
    m_pEncoderView->show();
    m_pEncoderView->raise();
    m_pEncoderView->activateWindow();
}

ProfileSettings CCalvaroDlg::PagesProfile() const {
    // Works on a copy of the workflow's record, so settings that no page covers keep their values.
    // PeekInto leaves the pages as they are, and the document is not changed either.
    ProfileSettings profile = m_workflow.Profile();
    for (const CPropertyPageBase* page : m_pages) {
        page->PeekInto(profile);
    }
    return profile;
}

void CCalvaroDlg::ShowField(int page, int controlId) {
    // Switching the tab emits currentChanged, which shows the page at once, so the control is on a
    // visible page by the time it gets the focus.
    TabBar()->setCurrentIndex(page);
    raise();
    activateWindow();
    // An unknown control id still leaves the right page in front; a page number outside the array
    // makes at() throw.
    if (QWidget* control = m_pages.at(static_cast<std::size_t>(page))->GetDlgItem(controlId)) {
        control->setFocus(Qt::OtherFocusReason);
    }
}

void CCalvaroDlg::ExportHandBrake(QWidget* owner) {
    // Takes the values as the pages show them, unsaved edits included, without saving the
    // document.
    CHandBrakeTransfer(m_prompts, owner).Export(PagesProfile(), m_workflow.DialogFolder());
}

void CCalvaroDlg::TakeAsEdits(const ProfileSettings& profile) {
    m_workflow.TakeAsEdits(profile);
}

void CCalvaroDlg::ImportHandBrake(QWidget* owner) {
    // Asked before the import, because TakeAsEdits replaces the edits without a question of its
    // own. If the import then yields nothing, the pages are left alone.
    if (!m_workflow.ConfirmDropEdits()) {
        return;
    }
    if (const std::optional<ProfileSettings> imported =
            CHandBrakeTransfer(m_prompts, owner).Import(m_workflow.DialogFolder())) {
        m_workflow.TakeAsEdits(*imported);
    }
}
