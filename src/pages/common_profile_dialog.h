#pragma once

#include "profile/common_params.h"
#include "pages/property_page_base.h"

#include <QString>

// The Basic page (template 129): name, description, codecs, picture size, frame rate.
// Reloads its controls when shown and stores them when hidden.
class CCommonProfileDialog : public CPropertyPageBase {
    Q_OBJECT

public:
    CCommonProfileDialog();
    ~CCommonProfileDialog() override;

    CommonParams m_commonParams;

    void LoadFrom(const ProfileSettings& profile) override;
    void StoreInto(ProfileSettings& profile) override;
    bool HasUnsavedEdits(const ProfileSettings& saved) const override;
    void InitLists() override;
    void LoadFromParams() override;
    void SaveToParams() override;
    // The record a store would make now, the controls left as they are.
    CommonParams StoredParams() const;
    void EnableAllControls(bool enable);

    void OnBnClickedSizeDefault();
    void OnBnClickedFramerateDefault();

protected:
    void OnInitDialog() override;
    void OnShowWindow(bool shown) override;
};
