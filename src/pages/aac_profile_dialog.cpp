/*
 * Shows an AAC record as four lists and turns the selections back into a record. The lists are
 * filled from the profile format's descriptions; loading maps record values to list positions and
 * storing maps them back. Storing starts from the current record and replaces only what was
 * touched, so values that no list can show survive.
 */
#include "pages/aac_profile_dialog.h"

#include "pages/table_entry.h"
#include "platform/utf8_text.h"
#include "profile/aac_tables.h"
#include "profile/profile_format.h"
#include "profile/table_position.h"
#include "res/page_templates.h"

#include <array>
#include <string_view>

namespace {

using namespace aac_page_ids;
using profile_format::ElementOf;

using profile_format::kAac;

constexpr std::array<int, 4> kAacInputControls{kMpegVersion, kObjectType, kBitrate, kOutputType};

// The object type number is the list position plus one.
constexpr std::int32_t kObjectTypeOffset = 1;
// A bitrate of 128000 is listed as "128".
constexpr int kBitrateListDivisor = 1000;

} // namespace

CAACProfileDialog::CAACProfileDialog() : CAACRecordPage(kAacPageTemplate) {}

CAACProfileDialog::~CAACProfileDialog() {
    DestroyControls();
}

void CAACProfileDialog::InitLists() {
    for (const std::string_view text : ElementOf<kAac, &AACParams::mpegVersion>().info.list.texts) {
        AddString(kMpegVersion, FromUtf8View(text));
    }
    for (const std::string_view text : ElementOf<kAac, &AACParams::objectType>().info.list.texts) {
        AddString(kObjectType, FromUtf8View(text));
    }
    // Only the text comes from these values. Loading and storing find positions in
    // aac_tables::kBitrates, so both must hold the same bitrates in the same order.
    for (const std::int32_t bitrate : ElementOf<kAac, &AACParams::bitrate>().info.list.values) {
        AddString(kBitrate, QString::number(bitrate / kBitrateListDivisor));
    }
    for (const std::string_view text : ElementOf<kAac, &AACParams::outputType>().info.list.texts) {
        AddString(kOutputType, FromUtf8View(text));
    }
}

void CAACProfileDialog::EnableAllControls(bool enable) {
    EnableItems(kAacInputControls, enable);
}

void CAACProfileDialog::LoadFromParams() {
    // The record's number is itself the list position here and for the output type, so reordering
    // those texts would change what stored records mean.
    ShowLoadedSelection(kMpegVersion, m_aacParams.mpegVersion);
    // Guarded so that a record's INT_MIN cannot overflow; any such value has no entry.
    ShowLoadedSelection(kObjectType, m_aacParams.objectType >= kObjectTypeOffset
                                         ? m_aacParams.objectType - kObjectTypeOffset
                                         : -1);
    // A bitrate the table lacks shows no selection; a store then keeps the record's.
    ShowLoadedSelection(kBitrate, PositionOf(aac_tables::kBitrates, m_aacParams.bitrate));
    ShowLoadedSelection(kOutputType, m_aacParams.outputType);
    EnableAllControls(IsDocumentOpen());
}

void CAACProfileDialog::SaveToParams() {
    m_aacParams = StoredParams();
}

AACParams CAACProfileDialog::StoredParams() const {
    // Works on a copy, so asking what would be stored leaves m_aacParams as it is; SaveToParams
    // makes the change.
    AACParams params = m_aacParams;
    if (!IsUntouched(kMpegVersion)) {
        params.mpegVersion = GetCurSel(kMpegVersion);
    }
    if (!IsUntouched(kObjectType)) {
        // The reverse of the mapping in LoadFromParams: position 1 is stored as object type 2.
        params.objectType = GetCurSel(kObjectType) + kObjectTypeOffset;
    }
    const std::int32_t* bitrate = EntryAt(aac_tables::kBitrates, GetCurSel(kBitrate));
    if (bitrate != nullptr && !IsUntouched(kBitrate)) {
        params.bitrate = *bitrate;
    }
    if (!IsUntouched(kOutputType)) {
        params.outputType = GetCurSel(kOutputType);
    }
    return params;
}

void CAACProfileDialog::OnShowWindow(bool shown) {
    // Nothing is reloaded here, so selections not yet stored survive hiding and showing the page.
    if (shown) {
        EnableAllControls(IsDocumentOpen());
    }
}
