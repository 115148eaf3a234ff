#pragma once

#include "pages/property_page_base.h"
#include "profile/profile_settings.h"

// A settings page that edits one record of the profile (Section, e.g. &ProfileSettings::aac):
// the shared page interface done once over the page's record and its store.
template <class Params, Params ProfileSettings::*Section>
class CRecordPage : public CPropertyPageBase {
public:
    using CPropertyPageBase::CPropertyPageBase;

    void LoadFrom(const ProfileSettings& profile) final {
        Record() = profile.*Section;
        ShowRecord();
    }
    void StoreInto(ProfileSettings& profile) final {
        SaveToParams();
        MarkShownAsLoaded();
        profile.*Section = Record();
    }
    void PeekInto(ProfileSettings& profile) const final { profile.*Section = StoredParams(); }
    bool HasUnsavedEdits(const ProfileSettings& saved) const final {
        return !SameParams(StoredParams(), saved.*Section);
    }

    // The record a store would make now, the controls left as they are.
    virtual Params StoredParams() const = 0;

protected:
    virtual Params& Record() = 0;
    // Whether two records hold the same values; a page refines it where == does not say.
    virtual bool SameParams(const Params& a, const Params& b) const { return a == b; }
};
