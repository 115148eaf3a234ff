#pragma once

#include "pages/record_page.h"
#include "profile/h264_params.h"
#include "profile/h264_tables.h"

#include <QString>
#include <array>
#include <optional>

// The H264 page: rate control with its value and slider, maximum keyframe
// interval, optional preset, profile and tune. Reloads when shown, stores when hidden.
using CH264RecordPage = CRecordPage<H264Params, &ProfileSettings::h264>;

class CH264ProfileDialog : public CH264RecordPage {
    Q_OBJECT

public:
    CH264ProfileDialog();
    ~CH264ProfileDialog() override;

    H264Params m_h264Params;

    void InitLists() override;
    void LoadFromParams() override;
    void SaveToParams() override;
    H264Params StoredParams() const override;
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
    H264Params& Record() override { return m_h264Params; }
    void OnInitDialog() override;
    void OnShowWindow(bool shown) override;

private:
    // The value edit and slider are only usable while the list shows a mode.
    void EnableValueControls();
    // The value typed for the modes of a record field (the bitrate, the quantizer) while
    // such a mode was left, kept for when one is chosen again and for the store.
    std::optional<QString>& KeptValue(h264_tables::RateValue value);
    const std::optional<QString>& KeptValue(h264_tables::RateValue value) const;

    // The list position whose value the edit shows; -1 for none.
    int m_shownMode = -1;
    std::array<std::optional<QString>, h264_tables::kRateValues.size()> m_kept;
};
