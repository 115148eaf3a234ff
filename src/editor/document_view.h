#pragma once

#include "profile/profile_settings.h"

#include <QString>
#include <QStringList>

class QWidget;

// What the document workflow needs of the window that shows the document: the pages as
// a whole, the caption, and an owner for the questions. The main window implements it;
// tests of the workflow fake it.
class IDocumentView {
public:
    virtual ~IDocumentView() = default;

    // The pages show profile; the caption and the buttons follow the document state.
    virtual void RefreshPages(const ProfileSettings& profile) = 0;
    // Every page stores its controls into its part of profile.
    virtual void CollectPages(ProfileSettings& profile) = 0;
    // True when some page holds edits that saved does not have.
    virtual bool PagesHoldEdits(const ProfileSettings& saved) const = 0;
    // One line per edited number field whose text a store can only read in part, naming
    // the field, its text and what it is stored as; empty when every number reads whole.
    virtual QStringList UnreadNumberLines() const = 0;
    virtual void SetCaption(const QString& caption) = 0;
    // The window the questions and file dialogs belong to; null for none.
    virtual QWidget* PromptOwner() = 0;
};
