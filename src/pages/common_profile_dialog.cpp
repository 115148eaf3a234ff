#include "pages/common_profile_dialog.h"

#include "pages/edit_number.h"
#include "pages/table_entry.h"
#include "platform/control_state.h"
#include "platform/utf8_text.h"
#include "profile/codec_names.h"
#include "profile/profile_format.h"
#include "profile/table_position.h"
#include "profile/text_convert.h"
#include "res/page_templates.h"

#include <QCheckBox>
#include <array>
#include <bit>
#include <cstdint>
#include <string_view>

namespace {

using namespace basic_page_ids;

constexpr std::array<int, 9> kCommonInputControls{kName,       kDescription, kVideoCodec,
                                                  kAudioCodec, kWidth,       kHeight,
                                                  kFramerate,  kSizeDefault, kFramerateDefault};

using profile_format::ElementOf;

using profile_format::kCommon;

} // namespace

CCommonProfileDialog::CCommonProfileDialog() : CCommonRecordPage(kBasicPageTemplate) {}

CCommonProfileDialog::~CCommonProfileDialog() {
    DestroyControls();
}

void CCommonProfileDialog::OnInitDialog() {
    // toggled, not clicked: a box turned by a screen reader's toggle action reacts too.
    if (auto* box = qobject_cast<QCheckBox*>(GetDlgItem(kSizeDefault))) {
        connect(box, &QCheckBox::toggled, this, [this] { OnBnClickedSizeDefault(); });
    }
    if (auto* box = qobject_cast<QCheckBox*>(GetDlgItem(kFramerateDefault))) {
        connect(box, &QCheckBox::toggled, this, [this] { OnBnClickedFramerateDefault(); });
    }
    const auto integer = [](const QString& text) { return QString::number(ReadEditInteger(text)); };
    WatchNumber(
        {kWidth, false, [] { return &ElementOf<kCommon, &CommonParams::width>(); }, integer});
    WatchNumber(
        {kHeight, false, [] { return &ElementOf<kCommon, &CommonParams::height>(); }, integer});
    WatchNumber({kFramerate, true, [] { return &ElementOf<kCommon, &CommonParams::framerate>(); },
                 [](const QString& text) { return FormatFrameRate(ReadEditReal(text)); }});
    CPropertyPageBase::OnInitDialog();
}

void CCommonProfileDialog::InitLists() {
    for (const std::string_view name :
         ElementOf<kCommon, &CommonParams::videoEncoder>().info.list.texts) {
        AddString(kVideoCodec, FromUtf8View(name));
    }
    for (const std::string_view name :
         ElementOf<kCommon, &CommonParams::audioEncoder>().info.list.texts) {
        AddString(kAudioCodec, FromUtf8View(name));
    }
}

void CCommonProfileDialog::EnableAllControls(bool enable) {
    EnableItems(kCommonInputControls, enable);
}

void CCommonProfileDialog::LoadFromParams() {
    EnableAllControls(IsDocumentOpen());

    // A text longer than its edit shows its start.
    SetItemText(kName, Utf8ToUtf16(m_commonParams.name));
    control_state::ShowStart(GetDlgItem(kName));
    SetItemText(kDescription, Utf8ToUtf16(m_commonParams.description));
    control_state::ShowStart(GetDlgItem(kDescription));

    // The list offers one video codec, so it shows that one whatever the record names.
    ShowLoadedSelection(kVideoCodec, 0);

    // A name the list lacks shows its first entry and is kept until a codec is chosen,
    // as the video codec's is.
    const int audio = PositionOf(codec_names::kAudioCodecs, m_commonParams.audioEncoder);
    ShowLoadedSelection(kAudioCodec, audio < 0 ? 0 : audio);

    ShowLoadedText(kWidth, QString::number(m_commonParams.width));
    ShowLoadedText(kHeight, QString::number(m_commonParams.height));
    // The text may be shortened; an untouched edit keeps the record's exact value.
    ShowLoadedText(kFramerate, FormatFrameRate(m_commonParams.framerate));

    SetChecked(kSizeDefault, m_commonParams.sizeDefault);
    SetChecked(kFramerateDefault, m_commonParams.framerateDefault);

    // The boxes decide over their edits even while the rest of the page is disabled.
    OnBnClickedSizeDefault();
    OnBnClickedFramerateDefault();
}

void CCommonProfileDialog::SaveToParams() {
    m_commonParams = StoredParams();
}

CommonParams CCommonProfileDialog::StoredParams() const {
    CommonParams params = m_commonParams;
    params.name = Utf16ToUtf8(GetItemText(kName));
    params.description = Utf16ToUtf8(GetItemText(kDescription));

    const auto* video = EntryAt(codec_names::kVideoCodecs, GetCurSel(kVideoCodec));
    if (video != nullptr && !IsUntouched(kVideoCodec)) {
        params.videoEncoder = *video;
    }
    const auto* audio = EntryAt(codec_names::kAudioCodecs, GetCurSel(kAudioCodec));
    if (audio != nullptr && !IsUntouched(kAudioCodec)) {
        params.audioEncoder = *audio;
    }

    if (!IsUntouched(kWidth)) {
        params.width = ReadEditInteger(GetItemText(kWidth));
    }
    if (!IsUntouched(kHeight)) {
        params.height = ReadEditInteger(GetItemText(kHeight));
    }
    if (!IsUntouched(kFramerate)) {
        params.framerate = ReadEditReal(GetItemText(kFramerate));
    }

    params.sizeDefault = IsChecked(kSizeDefault);
    params.framerateDefault = IsChecked(kFramerateDefault);
    return params;
}

void CCommonProfileDialog::OnBnClickedSizeDefault() {
    const bool followsInput = IsChecked(kSizeDefault);
    EnableItem(kWidth, !followsInput);
    EnableItem(kHeight, !followsInput);
}

void CCommonProfileDialog::OnBnClickedFramerateDefault() {
    EnableItem(kFramerate, !IsChecked(kFramerateDefault));
}

void CCommonProfileDialog::OnShowWindow(bool shown) {
    if (shown) {
        LoadKeepingUnreadNumbers();
    } else {
        SaveToParams();
    }
}

bool CCommonProfileDialog::SameParams(const CommonParams& a, const CommonParams& b) const {
    // Frame rates compare by their bits, so that a NaN read from a file is no edit.
    if (std::bit_cast<std::uint64_t>(a.framerate) != std::bit_cast<std::uint64_t>(b.framerate)) {
        return false;
    }
    CommonParams first = a;
    CommonParams second = b;
    first.framerate = second.framerate = 0.0;
    return first == second;
}
