#pragma once

#include "editor/document_view.h"
#include "editor/document_workflow.h"
#include "editor/encoder_view_host.h"
#include "pages/aac_profile_dialog.h"
#include "pages/common_profile_dialog.h"
#include "pages/document_host.h"
#include "pages/h264_profile_dialog.h"
#include "platform/dialog_item_map.h"
#include "platform/system_menu_entry.h"
#include "platform/ui_language.h"
#include "profile/profile_settings.h"

#include <QDialog>
#include <QIcon>
#include <array>
#include <string>
#include <vector>

class CEncoderView;
class IUserPrompts;
class QTabBar;

// The editor's one window: a strip of three tabs carrying the settings pages, and the
// Save, Save As, Import and New buttons. The document, its state and the questions
// before anything is dropped or overwritten belong to the workflow; the window shows
// them, and the pages keep working copies that are copied in on refresh and out on save.
class CCalvaroDlg : public QDialog,
                    public IDocumentHost,
                    private IDocumentView,
                    private IEncoderViewHost {
    Q_OBJECT

public:
    // startupPath: the profile the command line named, in the system's own bytes (argv as
    // given), opened while the window initialises; empty for none.
    explicit CCalvaroDlg(IUserPrompts& prompts, std::string startupPath = {});
    ~CCalvaroDlg() override;

    // Builds the pages and opens the start-up file, then runs the window modally until
    // it is closed.
    int DoModal();
    // The first half of DoModal, for callers that run the window themselves.
    void OnInitDialog();

    bool IsDocumentOpen() const override;
    QWidget* GetDlgItem(int id) const { return m_items.Get(id); }
    const QIcon& Icon() const { return m_icon; }

    // Every way of ending the run (close box, Esc, Enter on the tab strip) comes here.
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void AddPage(CPropertyPageBase& page, const QString& title, bool showRecord);
    void UpdateTitleAndButtons();
    void ShowCurrentPage();
    void PlacePage(QWidget* page);

    // IDocumentView: the per-page work, done once for every page.
    void RefreshPages(const ProfileSettings& profile) override;
    void CollectPages(ProfileSettings& profile) override;
    bool PagesHoldEdits(const ProfileSettings& saved) const override;
    QStringList UnreadNumberLines() const override;
    void SetCaption(const QString& caption) override;
    QWidget* PromptOwner() override { return this; }

    void OnBnClickedNew();
    void OnBnClickedImport();
    void OnBnClickedSave();
    void OnBnClickedSaveAs();
    // The dropped files' paths in the system's bytes, in drop order; only the first counts.
    void OnDropFiles(const std::vector<std::string>& paths);
    void OnTcnSelchangeTab();
    void ShowAboutBox();
    // Keeps language for the next start and tells the person when it differs from the
    // language the window speaks now.
    void ChooseLanguage(UiLanguage language);
    QTabBar* TabBar() const;

    // The encoder view: its button in the tab strip's corner, built on first use.
    void AddEncoderViewButton();
    void ShowEncoderView();
    ProfileSettings PagesProfile() const override;
    std::vector<UnreadNumber> UnreadNumbers() const override;
    void ShowField(int page, int controlId) override;
    void ExportHandBrake(QWidget* owner) override;
    void ImportHandBrake(QWidget* owner) override;
    void TakeAsEdits(const ProfileSettings& profile) override;

    QIcon m_icon;
    CCommonProfileDialog m_commonPage;
    CH264ProfileDialog m_h264Page;
    CAACProfileDialog m_aacPage;
    // The pages in tab order.
    std::array<CPropertyPageBase*, 3> m_pages;
    QWidget* m_pCurrentPage = nullptr;
    std::string m_startupPath;

    IUserPrompts& m_prompts;
    CDocumentWorkflow m_workflow;
    CDialogItemMap m_items;
    // On Windows the view and the About box are also reached from the system menu.
    CSystemMenuEntry m_encoderViewEntry{16, true};
    CSystemMenuEntry m_aboutEntry{32, false};
    bool m_initialised = false;
    CEncoderView* m_pEncoderView = nullptr; // a child window, made on first use
};
