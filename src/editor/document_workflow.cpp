/*
 * Runs the document commands over two pieces of state: m_profile, the record as last read, made or
 * collected, and m_document, which holds the file and the record that edits are measured against.
 * New, Import and Drop pass ConfirmDropEdits before they replace anything. Both saves pass
 * ConfirmOverwrite before WriteProfile collects the pages and writes them. The path, the stamp and
 * the stored record move on only after a read or write has succeeded, so a failure leaves them as
 * they were.
 */
#include "editor/document_workflow.h"

#include "editor/document_view.h"
#include "editor/profile_file_name.h"
#include "editor/recent_folder.h"
#include "editor/refusal_reason.h"
#include "fs/file_system.h"
#include "platform/user_prompts.h"
#include "profile/profile_io.h"
#include "res/string_table.h"

#include <QFileInfo>
#include <optional>

CDocumentWorkflow::CDocumentWorkflow(IUserPrompts& prompts, IDocumentView& view)
    : m_prompts(prompts), m_view(view) {}

bool CDocumentWorkflow::OpenAtStart(const std::string& path) {
    return OpenProfile(path);
}

bool CDocumentWorkflow::ConfirmDropEdits() {
    // Edits are measured against the stored record and not m_profile, because a failed save has
    // already collected the pages into m_profile.
    if (!m_document.IsOpen() || !m_view.PagesHoldEdits(m_document.StoredRecord())) {
        return true;
    }
    const QString question = ResourceText(string_ids::kUnsavedEditsQuestion).arg(DocumentName());
    switch (m_prompts.AskSaveChanges(m_view.PromptOwner(), question)) {
    case IUserPrompts::SaveChangesAnswer::Save:
        // The result of the save is the answer: a cancelled dialog, a failed write or a reload
        // gives false and stops the command that asked.
        return Save();
    case IUserPrompts::SaveChangesAnswer::DontSave:
        return true;
    case IUserPrompts::SaveChangesAnswer::Cancel:
        break;
    }
    return false;
}

void CDocumentWorkflow::New() {
    if (!ConfirmDropEdits()) {
        return;
    }
    // The state changes before the pages refresh, since the caption and the buttons follow it.
    m_document.MadeNew();
    m_profile = ProfileSettings{};
    m_view.RefreshPages(m_profile);
    m_document.Stored(m_profile);
}

void CDocumentWorkflow::TakeAsEdits(const ProfileSettings& profile) {
    if (!m_document.IsOpen()) {
        m_document.MadeNew();
        m_profile = ProfileSettings{};
        m_document.Stored(m_profile);
    }
    // Neither m_profile nor the stored record takes the new values, so the pages differ from the
    // stored record and count as edited until a save collects them.
    m_view.RefreshPages(profile);
}

void CDocumentWorkflow::Import() {
    if (!ConfirmDropEdits()) {
        return;
    }
    const std::optional<QString> chosen = m_prompts.GetOpenFileName(
        m_view.PromptOwner(), DialogFolder(), ResourceText(string_ids::kFileFilter));
    if (!chosen) {
        return;
    }
    // Remembered before the file is read, so a refused file still counts as the last choice.
    CRecentFolder::Remember(*chosen);
    if (OpenProfile(ProfilePathOf(*chosen))) {
        m_view.SetCaption(*chosen);
    }
}

void CDocumentWorkflow::Drop(const std::vector<std::string>& paths) {
    if (paths.empty()) {
        return;
    }
    // The suffix is plain ASCII, which every decoding keeps.
    const QString shown = ProfilePathForDisplay(paths.front());
    if (!profile_file_name::HasProfileSuffix(shown)) {
        return;
    }
    // The file is opened by its raw bytes; the decoded text serves only the suffix test and the
    // caption. A wrong suffix has already returned, so it raises no question about edits.
    if (ConfirmDropEdits() && OpenProfile(paths.front())) {
        m_view.SetCaption(shown);
    }
}

bool CDocumentWorkflow::OpenProfile(const std::string& path) {
    const ProfileLoadResult loaded = ReadProfileAt(path, m_profile);
    if (!loaded) {
        ShowLoadError(path, loaded);
        return false;
    }
    BecomeFile(path);
    return true;
}

void CDocumentWorkflow::BecomeFile(const std::string& path) {
    m_document.SetFile(path);
    m_view.RefreshPages(m_profile);
    m_document.Stored(m_profile);
}

bool CDocumentWorkflow::Save() {
    // A copy, because FilePath refers to the very string that a reload or SetFile assigns.
    const std::string path = m_document.FilePath();
    if (path.empty()) {
        return SaveAs();
    }
    if (!ConfirmOverwrite(path) || !WriteProfile(path)) {
        return false;
    }
    // The stamp is taken after the write; an older one would make the editor's own save look like
    // another program's change.
    m_document.SetFile(path);
    m_document.Stored(m_profile);
    return true;
}

bool CDocumentWorkflow::SaveAs() {
    QString folder = DialogFolder();
    QString name = ResourceText(string_ids::kProposedName);
    QString shown;
    std::string path;
    // "No" to replacing a file goes back to the dialog, with the name and folder chosen.
    for (;;) {
        const std::optional<QString> chosen = m_prompts.GetSaveFileName(
            m_view.PromptOwner(), folder, name, ResourceText(string_ids::kFileFilter));
        if (!chosen) {
            return false;
        }
        CRecentFolder::Remember(*chosen);
        shown = profile_file_name::WithProfileSuffix(*chosen);
        path = ProfilePathOf(shown);
        // Tested with the suffix added, since that is the name written. The document's own file
        // skips this question because ConfirmOverwrite below looks after it, and a path without a
        // stamp has nothing to replace.
        if (IsOwnFile(path) || !file_system::StampOf(path) ||
            m_prompts.ConfirmReplace(m_view.PromptOwner(), ProfilePathForDisplay(path))) {
            break;
        }
        // The next round starts from the name as chosen, without the suffix added above.
        const QFileInfo typed(*chosen);
        folder = typed.absolutePath();
        name = typed.fileName();
    }
    if (!ConfirmOverwrite(path) || !WriteProfile(path)) {
        return false;
    }
    m_view.SetCaption(shown);
    m_document.SetFile(path);
    m_document.Stored(m_profile);
    return true;
}

bool CDocumentWorkflow::IsOwnFile(const std::string& path) const {
    const std::string& own = m_document.FilePath();
    return !own.empty() && file_system::SameFile(path, own);
}

bool CDocumentWorkflow::ConfirmOverwrite(const std::string& path) {
    if (!IsOwnFile(path) || !m_document.FileChangedOnDisk()) {
        return true;
    }
    switch (m_prompts.AskChangedOnDisk(m_view.PromptOwner(),
                                       ResourceText(string_ids::kChangedOnDiskQuestion))) {
    case IUserPrompts::ChangedOnDiskAnswer::Overwrite:
        return true;
    // Ends in false as Cancel does: the save that asked must not go on to write over the file just
    // reloaded.
    case IUserPrompts::ChangedOnDiskAnswer::Reload:
        // The person chose to drop the edits: no question about them.
        OpenProfile(std::string(m_document.FilePath()));
        break;
    case IUserPrompts::ChangedOnDiskAnswer::Cancel:
        break;
    }
    return false;
}

QString CDocumentWorkflow::DialogFolder() const {
    if (!m_document.FilePath().empty()) {
        return QFileInfo(ProfilePathForDisplay(m_document.FilePath())).absolutePath();
    }
    return CRecentFolder::Load();
}

QString CDocumentWorkflow::DocumentName() const {
    if (m_document.FilePath().empty()) {
        return ResourceText(string_ids::kProposedName);
    }
    return QFileInfo(ProfilePathForDisplay(m_document.FilePath())).fileName();
}

bool CDocumentWorkflow::WriteProfile(const std::string& path) {
    // A text that is not wholly a number is never stored as its prefix unannounced.
    if (const QStringList unread = m_view.UnreadNumberLines();
        !unread.isEmpty() &&
        !m_prompts.ConfirmWithDetails(m_view.PromptOwner(),
                                      ResourceText(string_ids::kUnreadNumbersQuestion), unread)) {
        return false;
    }
    // Collected only after the question, so a No leaves m_profile alone. A failed write does not
    // undo the collecting.
    m_view.CollectPages(m_profile);
    const ProfileSaveResult saved = SaveProfileAt(m_profile, path);
    if (!saved) {
        // The file on disk is as it was; so are the caption, the path and the flag.
        ShowError(ResourceText(string_ids::kSaveFailed),
                  refusal_reason::ForSave(ProfilePathForDisplay(path), saved));
        return false;
    }
    return true;
}

void CDocumentWorkflow::ShowError(const QString& text, const QString& reason) {
    m_prompts.ShowError(m_view.PromptOwner(), text, reason,
                        ResourceText(string_ids::kErrorCaption));
}

void CDocumentWorkflow::ShowLoadError(const std::string& path, const ProfileLoadResult& result) {
    ShowError(ResourceText(string_ids::kInvalidProfile),
              refusal_reason::ForLoad(ProfilePathForDisplay(path), result));
}
