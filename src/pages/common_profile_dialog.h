#pragma once

#include "pages/record_page.h"
#include "profile/common_params.h"

#include <QString>

// The Basic page: name, description, codecs, picture size, frame rate.
// Reloads its controls when shown and stores them when hidden.
using CCommonRecordPage = CRecordPage<CommonParams, &ProfileSettings::common>;

class CCommonProfileDialog : public CCommonRecordPage {
    Q_OBJECT

public:
    CCommonProfileDialog();
    ~CCommonProfileDialog() override;

    CommonParams m_commonParams;

    void InitLists() override;
    void LoadFromParams() override;
    void SaveToParams() override;
    CommonParams StoredParams() const override;
    void EnableAllControls(bool enable);

    void OnBnClickedSizeDefault();
    void OnBnClickedFramerateDefault();

protected:
    CommonParams& Record() override { return m_commonParams; }
    bool SameParams(const CommonParams& a, const CommonParams& b) const override;
    void OnInitDialog() override;
    void OnShowWindow(bool shown) override;
};
