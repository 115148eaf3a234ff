#pragma once

#include "profile/h264_params.h"
#include "pages/property_page_base.h"

// The H264 page (template 130): rate control with its value and slider, maximum keyframe
// interval, optional preset, profile and tune. Reloads when shown, stores when hidden.
class CH264ProfileDialog : public CPropertyPageBase {
    Q_OBJECT

public:
    CH264ProfileDialog();
    ~CH264ProfileDialog() override;

    H264Params m_h264Params;

    void LoadFrom(const ProfileSettings& profile) override;
    void StoreInto(ProfileSettings& profile) override;
    bool HasUnsavedEdits(const ProfileSettings& saved) const override;
    void InitLists() override;
    void LoadFromParams() override;
    void SaveToParams() override;
    // The record a store would make now, the controls left as they are.
    H264Params StoredParams() const;
    void EnableAllControls(bool enable);
    void UpdateRateControl();
    void UpdatePresetControls();

    void OnEnKillfocusBitrate();
    void OnCbnSelchangeRcMode();
    void OnEnKillfocusMaxKeyInt();
    void OnBnClickedEnablePresets();
    // The slider's thumb is being dragged to position.
    void OnSliderThumbTrack(int position);

protected:
    void OnInitDialog() override;
    void OnShowWindow(bool shown) override;

private:
    // The value edit and slider are only usable while the list shows a mode.
    void EnableValueControls();
};
