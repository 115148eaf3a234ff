#include "editor/calvaro_dlg.h"

#include "editor/about_dlg.h"
#include "editor/profile_file_name.h"
#include "editor/refusal_reason.h"
#include "editor/window_shortcuts.h"
#include "fs/file_system.h"
#include "platform/control_state.h"
#include "platform/dialog_builder.h"
#include "platform/user_prompts.h"
#include "profile/profile_io.h"
#include "res/editor_templates.h"
#include "res/string_table.h"

#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QShowEvent>
#include <QTabBar>
#include <QUrl>
#include <utility>

namespace {

namespace ids = main_window_ids;

constexpr auto kInvalidProfileText = u"无效配置文件";
constexpr auto kSaveFailedText = u"保存配置文件失败";
constexpr auto kErrorCaption = u"错误";
constexpr auto kUnsavedEditsQuestion = u"是否保存对配置文件的修改？";
constexpr auto kChangedOnDiskQuestion = u"配置文件已被其他程序修改，是否覆盖？";
constexpr auto kFileFilter = u"Profile Files(*.epfx)";
constexpr auto kProposedName = u"Untitle";
constexpr auto kNewDocumentCaption = u"Untitle - *";
constexpr auto kBasicTabTitle = u"基本配置";
constexpr auto kH264TabTitle = u"H264 配置";
constexpr auto kAacTabTitle = u"AAC 配置";

// The bottom band that PlacePage leaves for the button row, in pixels.
constexpr int kButtonBandPixels = 55;
// The window icon's sizes: what title bars and task switchers ask for. Launchers take
// the larger ones from the installed icon theme, so start-up decodes no more than these.
constexpr int kIconSizes[] = {16, 24, 32, 48, 64};

QString ResourceText(int id) {
    const std::string_view text = LoadResourceString(id);
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

CCalvaroDlg::CCalvaroDlg(IUserPrompts& prompts, std::string startupPath)
    : m_startupPath(std::move(startupPath)), m_prompts(prompts) {
    for (int size : kIconSizes) {
        m_hIcon.addFile(QStringLiteral(":/icons/calvaro-%1.png").arg(size), QSize(size, size));
    }
    setAcceptDrops(true);
}

CCalvaroDlg::~CCalvaroDlg() {
    // The pages are members; take them out of the widget tree before QWidget deletes
    // its children.
    for (CPropertyPageBase* page :
         {static_cast<CPropertyPageBase*>(&m_commonPage),
          static_cast<CPropertyPageBase*>(&m_h264Page), static_cast<CPropertyPageBase*>(&m_aacPage)}) {
        page->setParent(nullptr);
    }
}

int CCalvaroDlg::DoModal() {
    OnInitDialog();
    return exec();
}

void CCalvaroDlg::OnInitDialog() {
    if (m_initialised) {
        return;
    }
    m_initialised = true;

    m_items = CDialogBuilder::Build(kMainWindowTemplate, *this);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    const std::pair<int, void (CCalvaroDlg::*)()> commands[] = {
        {ids::kSave, &CCalvaroDlg::OnBnClickedSave},
        {ids::kSaveAs, &CCalvaroDlg::OnBnClickedSaveAs},
        {ids::kImport, &CCalvaroDlg::OnBnClickedImport},
        {ids::kNew, &CCalvaroDlg::OnBnClickedNew},
    };
    for (const auto& [id, handler] : commands) {
        auto* button = qobject_cast<QPushButton*>(GetDlgItem(id));
        // None of the buttons is a default button: Enter must not press one.
        button->setAutoDefault(false);
        button->setDefault(false);
        connect(button, &QPushButton::clicked, this, handler);
    }
    CWindowShortcuts::Install(*this, m_items);

    m_aboutEntry.Install(*this, ResourceText(string_ids::kAboutEntry), [this] { ShowAboutBox(); });
    setWindowIcon(m_hIcon);

    m_commonPage.m_commonParams = m_profile.common;
    AddPage(m_commonPage, QString::fromUtf16(kBasicTabTitle));
    m_h264Page.m_h264Params = m_profile.h264;
    AddPage(m_h264Page, QString::fromUtf16(kH264TabTitle));
    m_aacPage.m_aacParams = m_profile.aac;
    AddPage(m_aacPage, QString::fromUtf16(kAacTabTitle));
    // Connected only now: inserting the first tab selects it, before it carries a page.
    connect(TabBar(), &QTabBar::currentChanged, this, &CCalvaroDlg::OnTcnSelchangeTab);

    if (!m_startupPath.empty()) {
        const ProfileLoadResult loaded = ReadProfileAt(m_startupPath, m_profile);
        if (loaded) {
            // The caption stays empty for the start-up file.
            BecomeFile(m_startupPath);
            return;
        }
        ShowLoadError(m_startupPath, loaded);
    }
    GetDlgItem(ids::kSaveAs)->setEnabled(false);
    GetDlgItem(ids::kSave)->setEnabled(false);
    UpdateTitleAndButtons();
}

void CCalvaroDlg::AddPage(CPropertyPageBase& page, const QString& title) {
    page.Create(*this, this);
    QTabBar* tabs = TabBar();
    const int index = tabs->addTab(title);
    tabs->setTabData(index, QVariant::fromValue(static_cast<QWidget*>(&page)));
}

bool CCalvaroDlg::IsDocumentOpen() const {
    return m_document.IsOpen();
}

QTabBar* CCalvaroDlg::TabBar() const {
    return qobject_cast<QTabBar*>(GetDlgItem(ids::kTab));
}

void CCalvaroDlg::RefreshPages() {
    m_commonPage.m_commonParams = m_profile.common;
    m_commonPage.LoadFromParams();
    m_h264Page.m_h264Params = m_profile.h264;
    m_h264Page.LoadFromParams();
    m_aacPage.m_aacParams = m_profile.aac;
    m_aacPage.LoadFromParams();
    UpdateTitleAndButtons();
}

void CCalvaroDlg::UpdateTitleAndButtons() {
    GetDlgItem(ids::kSave)->setEnabled(true);
    GetDlgItem(ids::kSaveAs)->setEnabled(true);
    if (m_document.IsNew()) {
        control_state::SetCaption(this, QString::fromUtf16(kNewDocumentCaption));
        return;
    }
    if (m_document.FilePath().empty()) {
        GetDlgItem(ids::kSave)->setEnabled(false);
        GetDlgItem(ids::kSaveAs)->setEnabled(false);
    }
}

void CCalvaroDlg::ShowCurrentPage() {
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

void CCalvaroDlg::CollectPages() {
    m_commonPage.SaveToParams();
    m_profile.common = m_commonPage.m_commonParams;
    m_h264Page.SaveToParams();
    m_profile.h264 = m_h264Page.m_h264Params;
    m_aacPage.SaveToParams();
    m_profile.aac = m_aacPage.m_aacParams;
}

ProfileSettings CCalvaroDlg::PagesRecord() const {
    ProfileSettings record;
    record.common = m_commonPage.StoredParams();
    record.h264 = m_h264Page.StoredParams();
    record.aac = m_aacPage.StoredParams();
    return record;
}

bool CCalvaroDlg::ConfirmDropEdits() {
    if (!m_document.HasUnsavedEdits(PagesRecord())) {
        return true;
    }
    switch (m_prompts.AskSaveChanges(this, QString::fromUtf16(kUnsavedEditsQuestion))) {
    case IUserPrompts::SaveChangesAnswer::Save:
        return SaveDocument();
    case IUserPrompts::SaveChangesAnswer::DontSave:
        return true;
    case IUserPrompts::SaveChangesAnswer::Cancel:
        break;
    }
    return false;
}

void CCalvaroDlg::OnBnClickedNew() {
    if (!ConfirmDropEdits()) {
        return;
    }
    m_document.MadeNew();
    m_profile = ProfileSettings{};
    RefreshPages();
    m_document.Stored(PagesRecord());
}

void CCalvaroDlg::OnBnClickedImport() {
    if (!ConfirmDropEdits()) {
        return;
    }
    const std::optional<QString> chosen =
        m_prompts.GetOpenFileName(this, QString::fromUtf16(kFileFilter));
    if (chosen && OpenProfile(ProfilePathOf(*chosen))) {
        control_state::SetCaption(this, *chosen);
    }
}

void CCalvaroDlg::OnDropFiles(const std::vector<std::string>& paths) {
    if (paths.empty()) {
        return;
    }
    // The suffix is plain ASCII, which every decoding keeps.
    const QString shown = ProfilePathForDisplay(paths.front());
    if (!profile_file_name::HasProfileSuffix(shown)) {
        return;
    }
    if (ConfirmDropEdits() && OpenProfile(paths.front())) {
        control_state::SetCaption(this, shown);
    }
}

bool CCalvaroDlg::OpenProfile(const std::string& path) {
    const ProfileLoadResult loaded = ReadProfileAt(path, m_profile);
    if (!loaded) {
        ShowLoadError(path, loaded);
        return false;
    }
    BecomeFile(path);
    return true;
}

void CCalvaroDlg::BecomeFile(const std::string& path) {
    m_document.SetFile(path);
    RefreshPages();
    m_document.Stored(PagesRecord());
}

void CCalvaroDlg::OnBnClickedSave() {
    SaveDocument();
}

void CCalvaroDlg::OnBnClickedSaveAs() {
    SaveDocumentAs();
}

bool CCalvaroDlg::SaveDocument() {
    const std::string path = m_document.FilePath();
    if (path.empty()) {
        return SaveDocumentAs();
    }
    if (!ConfirmOverwrite(path) || !WriteProfile(path)) {
        return false;
    }
    m_document.SetFile(path);
    m_document.Stored(m_profile);
    return true;
}

bool CCalvaroDlg::SaveDocumentAs() {
    const std::optional<QString> chosen = m_prompts.GetSaveFileName(
        this, QString::fromUtf16(kProposedName), QString::fromUtf16(kFileFilter));
    if (!chosen) {
        return false;
    }
    const QString shown = profile_file_name::WithProfileSuffix(*chosen);
    const std::string path = ProfilePathOf(shown);
    if (!ConfirmOverwrite(path) || !WriteProfile(path)) {
        return false;
    }
    control_state::SetCaption(this, shown);
    m_document.SetFile(path);
    m_document.Stored(m_profile);
    return true;
}

bool CCalvaroDlg::ConfirmOverwrite(const std::string& path) {
    const std::string& own = m_document.FilePath();
    if (!own.empty() && file_system::SameFile(path, own)) {
        return !m_document.FileChangedOnDisk() ||
               m_prompts.AskYesNo(this, QString::fromUtf16(kChangedOnDiskQuestion));
    }
    return !file_system::StampOf(path) ||
           m_prompts.ConfirmReplace(this, ProfilePathForDisplay(path));
}

bool CCalvaroDlg::WriteProfile(const std::string& path) {
    CollectPages();
    const ProfileSaveResult saved = SaveProfileAt(m_profile, path);
    if (!saved) {
        // The file on disk is as it was; so are the caption, the path and the flag.
        ShowError(QString::fromUtf16(kSaveFailedText),
                  refusal_reason::ForSave(ProfilePathForDisplay(path), saved));
        return false;
    }
    return true;
}

void CCalvaroDlg::ShowError(const QString& text, const QString& reason) {
    m_prompts.ShowError(this, text, reason, QString::fromUtf16(kErrorCaption));
}

void CCalvaroDlg::ShowLoadError(const std::string& path, const ProfileLoadResult& result) {
    ShowError(QString::fromUtf16(kInvalidProfileText),
              refusal_reason::ForLoad(ProfilePathForDisplay(path), result));
}

void CCalvaroDlg::OnTcnSelchangeTab() {
    ShowCurrentPage();
}

void CCalvaroDlg::ShowAboutBox() {
    CAboutDlg about;
    m_prompts.RunModal(about);
}

void CCalvaroDlg::done(int result) {
    if (ConfirmDropEdits()) {
        QDialog::done(result);
    }
}

void CCalvaroDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Spontaneous shows (un-minimising, a virtual desktop switch) are not ShowWindow
    // calls; only the program's own show places and shows the page again.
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
    menu.addAction(text, this, &CCalvaroDlg::ShowAboutBox);
    menu.exec(event->globalPos());
}

void CCalvaroDlg::dragEnterEvent(QDragEnterEvent* event) {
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
        accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
