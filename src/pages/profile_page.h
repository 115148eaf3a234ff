#pragma once

#include "pages/unread_number.h"
#include "profile/profile_settings.h"

#include <vector>

// What the main window needs of every settings page: its part of a profile in and out,
// and whether the controls hold edits a store has not yet made part of the document.
class IProfilePage {
public:
    virtual ~IProfilePage() = default;

    // Copies the page's part of profile into its record and shows it.
    virtual void LoadFrom(const ProfileSettings& profile) = 0;
    // Stores the controls into the page's record and copies it into profile.
    virtual void StoreInto(ProfileSettings& profile) = 0;
    // Copies into profile what a store would make now, the controls and the record left
    // as they are: a preview of the page that changes nothing a later store writes.
    virtual void PeekInto(ProfileSettings& profile) const = 0;
    // True when a store now would make another record than saved's part; the controls
    // are left as they are.
    virtual bool HasUnsavedEdits(const ProfileSettings& saved) const = 0;
    // The edited number fields whose text is not wholly a number, in the page's order.
    virtual std::vector<UnreadNumber> UnreadNumbers() const = 0;
};
