#pragma once

#include "pages/unread_number.h"
#include "profile/profile_settings.h"

#include <vector>

class QWidget;

// What the encoder view needs of the main window: the profile as the pages hold it now,
// and a way to take the person to a control. The main window implements it; tests may
// fake it.
class IEncoderViewHost {
public:
    virtual ~IEncoderViewHost() = default;

    // The document with the pages' current values, unsaved edits included; reading it
    // changes nothing a later save writes.
    virtual ProfileSettings PagesProfile() const = 0;
    // The pages' number fields whose text a store can read only in part.
    virtual std::vector<UnreadNumber> UnreadNumbers() const = 0;
    // Shows the page at tab position page and puts the focus on its control controlId.
    virtual void ShowField(int page, int controlId) = 0;
    // The HandBrake preset file of PagesProfile, written where the person says; a preset
    // file read into the pages as unsaved edits. owner: the window asking.
    virtual void ExportHandBrake(QWidget* owner) = 0;
    // The pages show profile as unsaved edits of the document; nothing is saved.
    virtual void TakeAsEdits(const ProfileSettings& profile) = 0;
    virtual void ImportHandBrake(QWidget* owner) = 0;
};
