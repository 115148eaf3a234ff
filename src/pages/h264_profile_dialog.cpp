/*
 * Edits one H264Params record through lists, number edits, a check box and a slider. A load puts
 * the record into the controls and remembers what they then show; StoredParams goes the other way
 * from a copy of the record, replacing a number or a preset only where its control shows something
 * else. The mode list decides which field the value edit stands for, and its position also selects
 * the range, labels and slider limits. m_shownMode and m_kept carry the value edit across mode
 * changes, and a load resets both. Hiding the page stores into the record, showing it loads again.
 */
#include "pages/h264_profile_dialog.h"

#include "pages/edit_number.h"
#include "pages/table_entry.h"
#include "platform/control_state.h"
#include "platform/ui_text.h"
#include "platform/utf8_text.h"
#include "profile/h264_tables.h"
#include "profile/profile_format.h"
#include "profile/table_position.h"
#include "res/page_templates.h"

#include <QCheckBox>
#include <QComboBox>
#include <QSlider>
#include <algorithm>
#include <array>
#include <span>
#include <string_view>

namespace {

using namespace h264_page_ids;
using h264_tables::RateControlMode;
using h264_tables::RateValue;
using profile_format::ElementOf;

using profile_format::kH264;

constexpr std::array<int, 8> kH264InputControls{kRcMode,        kValue,  kSlider,  kMaxKeyInt,
                                                kEnablePresets, kPreset, kProfile, kTune};

// What a preset, profile or tune list stores when it shows no selection.
constexpr std::uint8_t kNoSelection = 255;

// Ties a list to its texts and to the record field it edits. The field holds the list position
// itself, so reordering the texts changes what a stored number means.
struct PresetList {
    int id;
    std::span<const std::string_view> texts;
    std::uint8_t H264Params::*field;
};

const std::array<PresetList, 3> kPresetLists{{
    {kPreset, ElementOf<kH264, &H264Params::preset>().info.list.texts, &H264Params::preset},
    {kProfile, ElementOf<kH264, &H264Params::profile>().info.list.texts, &H264Params::profile},
    {kTune, ElementOf<kH264, &H264Params::tune>().info.list.texts, &H264Params::tune},
}};

const RateControlMode* ModeAt(int position) {
    return EntryAt(h264_tables::kRateControlModes, position);
}

std::int32_t CorrectedValue(const RateControlMode& mode, const QString& text) {
    return std::clamp(ReadEditInteger(text), mode.minimum, mode.maximum);
}

std::int32_t CorrectedMaxKeyInt(const QString& text) {
    return std::min(ReadEditInteger(text), h264_tables::kMaxKeyIntLimit);
}

std::int32_t RecordValueFor(const RateControlMode& mode, const H264Params& params) {
    switch (h264_tables::ValueOf(mode.kind)) {
    case RateValue::Bitrate:
        return params.bitrate;
    case RateValue::QpConstant:
        return params.qpConstant;
    }
    return params.bitrate;
}

// Pairs values with fields as RecordValueFor and StoreValue do; a new RateValue needs its case in
// all three.
const profile_format::Element& ValueElementFor(RateValue value) {
    switch (value) {
    case RateValue::Bitrate:
        return ElementOf<kH264, &H264Params::bitrate>();
    case RateValue::QpConstant:
        return ElementOf<kH264, &H264Params::qpConstant>();
    }
    return ElementOf<kH264, &H264Params::bitrate>();
}

// Corrected into the mode's range, so that a quantizer of 300 cannot wrap to 44.
void StoreValue(H264Params& params, const RateControlMode& mode, const QString& text) {
    const std::int32_t value = CorrectedValue(mode, text);
    switch (h264_tables::ValueOf(mode.kind)) {
    case RateValue::Bitrate:
        params.bitrate = value;
        return;
    case RateValue::QpConstant:
        // The cast keeps the number only while the range of every quantizer mode stays within 0 to
        // 255.
        params.qpConstant = static_cast<std::uint8_t>(value);
        return;
    }
}

} // namespace

CH264ProfileDialog::CH264ProfileDialog() : CH264RecordPage(kH264PageTemplate) {}

CH264ProfileDialog::~CH264ProfileDialog() {
    DestroyControls();
}

void CH264ProfileDialog::OnInitDialog() {
    WatchFocusOut(kValue, [this] { OnEnKillfocusBitrate(); });
    WatchFocusOut(kMaxKeyInt, [this] { OnEnKillfocusMaxKeyInt(); });
    if (auto* list = qobject_cast<QComboBox*>(GetDlgItem(kRcMode))) {
        // activated comes only from a person's choice, so filling the list or SetCurSel does not
        // run the handler; LoadFromParams sets m_shownMode itself for that reason.
        connect(list, &QComboBox::activated, this, [this] { OnCbnSelchangeRcMode(); });
    }
    // toggled, not clicked: a box turned by a screen reader's toggle action reacts too.
    if (auto* box = qobject_cast<QCheckBox*>(GetDlgItem(kEnablePresets))) {
        connect(box, &QCheckBox::toggled, this, [this] { OnBnClickedEnablePresets(); });
    }
    // sliderMoved fires only while the thumb is dragged, not for keys or page clicks.
    if (auto* slider = qobject_cast<QSlider*>(GetDlgItem(kSlider))) {
        connect(slider, &QSlider::sliderMoved, this,
                [this](int position) { OnSliderThumbTrack(position); });
    }
    // The value edit stores the bitrate or the quantizer, as the mode shown says.
    WatchNumber({kValue, false,
                 [this]() -> const profile_format::Element* {
                     // Looked up at each call, since the mode can change after the watch is set.
                     const RateControlMode* mode = ModeAt(GetCurSel(kRcMode));
                     return &ValueElementFor(mode != nullptr ? h264_tables::ValueOf(mode->kind)
                                                             : RateValue::Bitrate);
                 },
                 [this](const QString& text) {
                     // Has to agree with StoreValue, because MarkShownAsLoaded writes this text
                     // into the edit after a store.
                     const RateControlMode* mode = ModeAt(GetCurSel(kRcMode));
                     return QString::number(mode != nullptr ? CorrectedValue(*mode, text)
                                                            : ReadEditInteger(text));
                 }});
    WatchNumber({kMaxKeyInt, false, [] { return &ElementOf<kH264, &H264Params::maxKeyInt>(); },
                 [](const QString& text) { return QString::number(CorrectedMaxKeyInt(text)); }});
    CPropertyPageBase::OnInitDialog();
}

void CH264ProfileDialog::InitLists() {
    // ModeAt indexes kRateControlModes with the position in this list, so both tables need the
    // same order.
    for (const std::string_view text : ElementOf<kH264, &H264Params::rcMode>().info.list.texts) {
        AddString(kRcMode, FromUtf8View(text));
    }
    for (const PresetList& list : kPresetLists) {
        for (const std::string_view text : list.texts) {
            AddString(list.id, FromUtf8View(text));
        }
    }
}

void CH264ProfileDialog::EnableAllControls(bool enable) {
    EnableItems(kH264InputControls, enable);
}

void CH264ProfileDialog::LoadFromParams() {
    // Comes first, because EnableValueControls reads the enabled state this gives the mode list.
    EnableAllControls(IsDocumentOpen());

    const int position =
        PositionOf(h264_tables::kRateControlModes, m_h264Params.rcMode, &RateControlMode::code);
    SetCurSel(kRcMode, position);
    m_shownMode = position;
    // Texts kept while another record was shown would otherwise be stored into this one.
    m_kept = {};
    const RateControlMode* mode = ModeAt(position);
    // A mode no entry shows leaves the value empty; the store then keeps the record's.
    ShowLoadedText(kValue, mode != nullptr ? QString::number(RecordValueFor(*mode, m_h264Params))
                                           : QString());
    EnableValueControls();

    ShowLoadedText(kMaxKeyInt, QString::number(m_h264Params.maxKeyInt));
    // Places the slider from the text of the value edit, so that text has to be in already.
    UpdateRateControl();

    SetChecked(kEnablePresets, m_h264Params.bPreset);
    for (const PresetList& list : kPresetLists) {
        // A 255, or any position past the end of the list, shows as no selection; left untouched,
        // it is stored back as it was.
        ShowLoadedSelection(list.id, m_h264Params.*list.field);
    }
    // SetChecked blocks the signals of the box, so the toggled handler has not done this.
    UpdatePresetControls();
}

void CH264ProfileDialog::SaveToParams() {
    // The edits show the corrections the store makes, as when they lose the focus.
    OnEnKillfocusBitrate();
    OnEnKillfocusMaxKeyInt();
    m_h264Params = StoredParams();
}

// Corrects the numbers itself instead of relying on the focus handlers: PeekInto and
// HasUnsavedEdits call it without SaveToParams, while an edit may still show an uncorrected text.
H264Params CH264ProfileDialog::StoredParams() const {
    H264Params params = m_h264Params;
    if (const RateControlMode* mode = ModeAt(GetCurSel(kRcMode))) {
        params.rcMode = mode->code;
        if (!IsUntouched(kValue)) {
            StoreValue(params, *mode, GetItemText(kValue));
        }
        // What was typed for the modes of another field is an edit too.
        for (const RateValue other : h264_tables::kRateValues) {
            const std::optional<QString>& kept = KeptValue(other);
            // The field of the current mode is skipped because the edit holds its newer text.
            // Example: 2000 typed as a bitrate, then a quantizer mode chosen: the edit goes to
            // qpConstant and the kept 2000 to bitrate, corrected by the range of the first bitrate
            // mode.
            if (other != h264_tables::ValueOf(mode->kind) && kept) {
                StoreValue(params, h264_tables::FirstModeOf(other), *kept);
            }
        }
    }
    if (!IsUntouched(kMaxKeyInt)) {
        params.maxKeyInt = CorrectedMaxKeyInt(GetItemText(kMaxKeyInt));
    }
    params.bPreset = IsChecked(kEnablePresets);
    for (const PresetList& list : kPresetLists) {
        if (!IsUntouched(list.id)) {
            const int position = GetCurSel(list.id);
            params.*list.field = position >= 0 ? static_cast<std::uint8_t>(position) : kNoSelection;
        }
    }
    return params;
}

void CH264ProfileDialog::UpdateRateControl() {
    const std::int32_t value = ReadEditInteger(GetItemText(kValue));
    if (const RateControlMode* mode = ModeAt(GetCurSel(kRcMode))) {
        SetItemText(kValueLabel, UiText(mode->valueLabel));
        SetItemText(kRangeMinLabel, QString::number(mode->minimum));
        SetItemText(kRangeMaxLabel, QString::number(mode->maximum));
        // The range goes before the position, because Qt limits a slider's value to its current
        // range: 2000 set while the range still ended at 50 would stop at 50.
        control_state::SetRange(GetDlgItem(kSlider), mode->minimum, mode->maximum);
    }
    // A loaded value outside the range leaves the slider at its end, while the edit keeps the
    // text.
    control_state::SetPos(GetDlgItem(kSlider), value);
}

// The lists keep what was chosen in them; only a load selects from the record.
void CH264ProfileDialog::UpdatePresetControls() {
    const bool enable = IsChecked(kEnablePresets);
    for (const PresetList& list : kPresetLists) {
        EnableItem(list.id, enable);
    }
}

void CH264ProfileDialog::OnEnKillfocusBitrate() {
    const RateControlMode* mode = ModeAt(GetCurSel(kRcMode));
    // An untouched value outside the range stays as loaded; writing the corrected number would
    // turn it into an edit and change the record at the next store.
    if (mode != nullptr && !IsUntouched(kValue)) {
        const QString text = GetItemText(kValue);
        const std::int32_t corrected = CorrectedValue(*mode, text);
        // Compares numbers, not texts, so a text that is only partly a number but needs no
        // correction stays as typed and keeps its mark.
        if (corrected != ReadEditInteger(text)) {
            SetItemText(kValue, QString::number(corrected));
        }
    }
    UpdateRateControl();
}

// ABR and CBR share the bitrate, so the edit keeps it between them; a value typed for
// the field of the mode left is kept for when a mode of that field is chosen again.
void CH264ProfileDialog::OnCbnSelchangeRcMode() {
    // Read before m_shownMode moves on, as the edit still holds the value of the mode left.
    const RateControlMode* left = ModeAt(m_shownMode);
    const RateControlMode* chosen = ModeAt(GetCurSel(kRcMode));
    m_shownMode = GetCurSel(kRcMode);
    if (chosen != nullptr && (left == nullptr || h264_tables::ValueOf(left->kind) !=
                                                     h264_tables::ValueOf(chosen->kind))) {
        if (left != nullptr) {
            // An untouched edit also clears a text kept earlier. With 1500 in the record, typing
            // 2000 and leaving keeps "2000"; coming back, typing 1500 and leaving again keeps
            // nothing, so the store leaves the record's 1500.
            KeptValue(h264_tables::ValueOf(left->kind)) =
                IsUntouched(kValue) ? std::nullopt : std::optional<QString>(GetItemText(kValue));
        }
        // The record's own value for the mode: stored as it is unless it is edited.
        ShowLoadedText(kValue, QString::number(RecordValueFor(*chosen, m_h264Params)));
        // Set over the loaded text without counting as loaded, so the store still sees an edit.
        if (const std::optional<QString>& kept = KeptValue(h264_tables::ValueOf(chosen->kind))) {
            SetItemText(kValue, *kept);
        }
    }
    EnableValueControls();
    UpdateRateControl();
}

void CH264ProfileDialog::OnEnKillfocusMaxKeyInt() {
    const QString text = GetItemText(kMaxKeyInt);
    if (!IsUntouched(kMaxKeyInt) && CorrectedMaxKeyInt(text) != ReadEditInteger(text)) {
        // CorrectedMaxKeyInt only applies an upper limit, so a number it changes has become that
        // limit.
        SetItemText(kMaxKeyInt, QString::number(h264_tables::kMaxKeyIntLimit));
    }
}

void CH264ProfileDialog::OnBnClickedEnablePresets() {
    UpdatePresetControls();
}

void CH264ProfileDialog::OnSliderThumbTrack(int position) {
    SetItemText(kValue, QString::number(position));
}

void CH264ProfileDialog::EnableValueControls() {
    // The enabled state of the mode list carries over the document rule that EnableAllControls
    // applied.
    const bool usable = ModeAt(GetCurSel(kRcMode)) != nullptr && IsItemEnabled(kRcMode);
    EnableItem(kValue, usable);
    EnableItem(kSlider, usable);
}

std::optional<QString>& CH264ProfileDialog::KeptValue(h264_tables::RateValue value) {
    // Works only while the RateValue enumerators are numbered from 0 and stay below the size of
    // kRateValues.
    return m_kept[static_cast<std::size_t>(value)];
}

const std::optional<QString>& CH264ProfileDialog::KeptValue(h264_tables::RateValue value) const {
    return m_kept[static_cast<std::size_t>(value)];
}

// Hiding fills m_h264Params but no profile; that copy is made by StoreInto.
void CH264ProfileDialog::OnShowWindow(bool shown) {
    if (shown) {
        LoadKeepingUnreadNumbers();
    } else {
        SaveToParams();
    }
}
