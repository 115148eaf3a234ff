#pragma once

#include "editor/document_state.h"
#include "profile/profile_settings.h"

#include <QString>
#include <string>
#include <vector>

class IDocumentView;
class IUserPrompts;
struct ProfileLoadResult;

// The document commands without a widget of their own: New, Import, a drop, Save and
// Save As, and the questions before anything is dropped or overwritten. Holds the
// document and its state; shows them through the view and asks through the prompts.
// Paths are the file system's own bytes, so that a name that is not valid text still
// reaches the very file named.
class CDocumentWorkflow {
public:
    CDocumentWorkflow(IUserPrompts& prompts, IDocumentView& view);

    const CDocumentState& Document() const { return m_document; }
    const ProfileSettings& Profile() const { return m_profile; }

    // Reads the file the command line named; the caption is left as it is. False (after
    // telling the person) when it was refused.
    bool OpenAtStart(const std::string& path);
    void New();
    void Import();
    // The dropped files' paths, in drop order; only the first counts.
    void Drop(const std::vector<std::string>& paths);
    // True when the document was written.
    bool Save();
    bool SaveAs();
    // The pages show profile as unsaved edits of the document; a new document when none
    // is open. The caller asked about edits it replaces.
    void TakeAsEdits(const ProfileSettings& profile);
    // Where the file dialogs open: the document's folder, else the last one used.
    QString DialogFolder() const;
    // Asks about unsaved edits; true when the caller may drop them (saved or dropped).
    bool ConfirmDropEdits();

private:
    // Whether path names the document's own file (through links and "..").
    bool IsOwnFile(const std::string& path) const;
    // True when writing the document's own file may go on: asks before overwriting it
    // when another program changed it, and reloads it when the person says so.
    bool ConfirmOverwrite(const std::string& path);
    // Reads path into the document; on success it becomes the document's file.
    bool OpenProfile(const std::string& path);
    // Writes the collected document to path; false (after telling the person) on failure.
    bool WriteProfile(const std::string& path);
    // The document now is the file at path; the pages show what it holds.
    void BecomeFile(const std::string& path);
    // The document's file name as the questions name it; the proposed name when new.
    QString DocumentName() const;
    void ShowError(const QString& text, const QString& reason);
    void ShowLoadError(const std::string& path, const ProfileLoadResult& result);

    IUserPrompts& m_prompts;
    IDocumentView& m_view;
    ProfileSettings m_profile;
    CDocumentState m_document;
};
