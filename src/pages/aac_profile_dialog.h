#pragma once

#include "profile/aac_params.h"
#include "pages/property_page_base.h"

// The AAC page (template 131): four lists. Stores only when asked; being shown only
// re-applies the document-open rule.
class CAACProfileDialog : public CPropertyPageBase {
    Q_OBJECT

public:
    CAACProfileDialog();
    ~CAACProfileDialog() override;

    AACParams m_aacParams;

    void LoadFrom(const ProfileSettings& profile) override;
    void StoreInto(ProfileSettings& profile) override;
    bool HasUnsavedEdits(const ProfileSettings& saved) const override;
    void InitLists() override;
    void LoadFromParams() override;
    void SaveToParams() override;
    // The record a store would make now.
    AACParams StoredParams() const;
    void EnableAllControls(bool enable);

protected:
    void OnShowWindow(bool shown) override;
};
