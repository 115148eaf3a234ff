#pragma once

#include "editor/document_state.h"
#include "pages/aac_profile_dialog.h"
#include "pages/common_profile_dialog.h"
#include "pages/document_host.h"
#include "pages/h264_profile_dialog.h"
#include "platform/dialog_item_map.h"
#include "platform/system_menu_entry.h"
#include "profile/profile_settings.h"

#include <QDialog>
#include <QIcon>
#include <string>
#include <vector>

class IUserPrompts;
class QTabBar;
struct ProfileLoadResult;

// The editor's one window: a strip of three tabs carrying the settings pages, and the
// Save, Save As, Import and New buttons. Holds the document and its state; the pages
// keep working copies that are copied in on refresh and out on save. Nothing is dropped
// or overwritten without a question: unsaved edits, files another program changed and
// files Save As would replace are asked about first.
class CCalvaroDlg : public QDialog, public IDocumentHost {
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
    const QIcon& Icon() const { return m_hIcon; }

    // Every way of ending the run (close box, Esc, Enter on the tab strip) comes here.
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void AddPage(CPropertyPageBase& page, const QString& title);
    void RefreshPages();
    void UpdateTitleAndButtons();
    void ShowCurrentPage();
    void PlacePage(QWidget* page);
    void CollectPages();
    // The record the pages would store now, the pages left as they are.
    ProfileSettings PagesRecord() const;

    void OnBnClickedNew();
    void OnBnClickedImport();
    void OnBnClickedSave();
    void OnBnClickedSaveAs();
    // The dropped files' paths in the system's bytes, in drop order; only the first counts.
    void OnDropFiles(const std::vector<std::string>& paths);
    void OnTcnSelchangeTab();
    void ShowAboutBox();

    // Asks about unsaved edits; true when the command may go on (saved or dropped).
    bool ConfirmDropEdits();
    // True when the document was written (Save As for a new document).
    bool SaveDocument();
    bool SaveDocumentAs();
    // Paths below are the file system's own bytes, so that a name that is not valid text
    // still reaches the very file named.
    // True when writing path may go on: asks before replacing a file the document does
    // not own, and before overwriting its own file that another program changed.
    bool ConfirmOverwrite(const std::string& path);
    // Reads path into the document; on success it becomes the document's file.
    bool OpenProfile(const std::string& path);
    // Writes the collected document to path; false (after telling the person) on failure.
    bool WriteProfile(const std::string& path);
    // The document now is the file at path; the pages show what it holds.
    void BecomeFile(const std::string& path);
    void ShowError(const QString& text, const QString& reason);
    void ShowLoadError(const std::string& path, const ProfileLoadResult& result);
    QTabBar* TabBar() const;

    QIcon m_hIcon;
    CCommonProfileDialog m_commonPage;
    CH264ProfileDialog m_h264Page;
    CAACProfileDialog m_aacPage;
    QWidget* m_pCurrentPage = nullptr;
    ProfileSettings m_profile;
    CDocumentState m_document;
    std::string m_startupPath;

    IUserPrompts& m_prompts;
    CDialogItemMap m_items;
    CSystemMenuEntry m_aboutEntry;
    bool m_initialised = false;
};
