#pragma once

#include "pages/aac_profile_dialog.h"
#include "pages/common_profile_dialog.h"
#include "platform/dialog_item_map.h"
#include "pages/document_host.h"
#include "editor/document_state.h"
#include "pages/h264_profile_dialog.h"
#include "profile/profile_settings.h"

#include <QDialog>
#include <QIcon>
#include <QStringList>

class IUserPrompts;
class QTabBar;

// The editor's one window: a strip of three tabs carrying the settings pages, and the
// Save, Save As, Import and New buttons. Holds the document and its state; the pages
// keep working copies that are copied in on refresh and out on save.
class CCalvaroDlg : public QDialog, public IDocumentHost {
    Q_OBJECT

public:
    explicit CCalvaroDlg(IUserPrompts& prompts);
    ~CCalvaroDlg() override;

    // Builds the pages and opens the start-up file (m_document.m_filePath), then runs the
    // window modally until it is closed.
    int DoModal();
    // The first half of DoModal, for callers that run the window themselves.
    void OnInitDialog();

    bool IsDocumentOpen() const override;

    QWidget* GetDlgItem(int id) const { return m_items.Get(id); }

    void RefreshPages();
    void UpdateTitleAndButtons();
    void ShowCurrentPage();
    void PlacePage(QWidget* page);
    void CollectPages();

    void OnBnClickedNew();
    void OnBnClickedImport();
    void OnBnClickedSave();
    void OnBnClickedSaveAs();
    // Paths of the files dropped on the window, in drop order; only the first counts.
    void OnDropFiles(const QStringList& paths);
    void OnTcnSelchangeTab();
    void ShowAboutBox();

    QIcon m_hIcon;
    CCommonProfileDialog m_commonPage;
    CH264ProfileDialog m_h264Page;
    CAACProfileDialog m_aacPage;
    QWidget* m_pCurrentPage = nullptr;
    ProfileSettings m_profile;
    CDocumentState m_document;

protected:
    void showEvent(QShowEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
#ifdef Q_OS_WIN
    bool nativeEvent(const QByteArray& eventType, void* message, qintptr* result) override;
#endif

private:
    void AddPage(CPropertyPageBase& page, const QString& title);
    // Reads path into the document; on success it becomes the document's file.
    void OpenProfile(const QString& path);
    // Writes the collected document to path; false (after telling the person) on failure.
    bool WriteProfile(const QString& path);
    void ShowError(const QString& text);
    void AppendAboutToSystemMenu();
    QTabBar* TabBar() const;

    IUserPrompts& m_prompts;
    CDialogItemMap m_items;
    bool m_initialised = false;
};
