#pragma once

#include "pages/record_page.h"
#include "profile/aac_params.h"

// The AAC page: four lists. Stores only when asked; being shown only
// re-applies the document-open rule.
using CAACRecordPage = CRecordPage<AACParams, &ProfileSettings::aac>;

class CAACProfileDialog : public CAACRecordPage {
    Q_OBJECT

public:
    CAACProfileDialog();
    ~CAACProfileDialog() override;

    AACParams m_aacParams;

    void InitLists() override;
    void LoadFromParams() override;
    void SaveToParams() override;
    AACParams StoredParams() const override;
    void EnableAllControls(bool enable);

protected:
    AACParams& Record() override { return m_aacParams; }
    void OnShowWindow(bool shown) override;
};
