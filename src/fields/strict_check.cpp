/*
 * Compares a profile's stored values with the ranges, lists and modes of the field tables and
 * returns a warning for each failed check; the profile is not changed. The checks run in a fixed
 * order and add to one shared list, so the order of the calls is the order of the warnings. The
 * overload with unread texts puts those first, then appends the rest. Warnings carry codes and
 * words as data; warning_text makes the sentences later.
 */
#include "fields/strict_check.h"

#include "fields/field_text.h"
#include "fields/json_text.h"
#include "profile/codec_names.h"
#include "profile/profile_format.h"
#include "profile/table_position.h"

#include <QtGlobal>
#include <cmath>
#include <cstdint>
#include <span>
#include <string_view>

namespace {

using profile_format::Element;
using profile_format::ElementOf;

using profile_format::kAac;
using profile_format::kCommon;
using profile_format::kH264;

// What an element's text must be, as the file writes it: a text of ours, worded in the
// chosen language when the warning is said (warning_text).
std::string_view FileForm(profile_format::Conversion conversion) {
    using enum profile_format::Conversion;
    // The text goes into a warning untranslated and is looked up later, so each case returns the
    // marked source text itself. Conversions without a case of their own share the general
    // wording.
    switch (conversion) {
    case Flag:
        return QT_TRANSLATE_NOOP("Calvaro", "标志（-1 或 0）");
    case Real:
        return QT_TRANSLATE_NOOP("Calvaro", "数值");
    case Byte:
        return QT_TRANSLATE_NOOP("Calvaro", "整数（0–255）");
    case BitPattern32:
        return QT_TRANSLATE_NOOP("Calvaro", "整数（0–4294967295）");
    case Signed32:
        return QT_TRANSLATE_NOOP("Calvaro", "整数（-2147483648–2147483647）");
    default:
        return QT_TRANSLATE_NOOP("Calvaro", "有效的值");
    }
}

class CChecker {
public:
    explicit CChecker(const ProfileSettings& profile) : m_profile(profile) {}

    std::vector<FieldWarning> Run() {
        CheckCodec(ElementOf<kCommon, &CommonParams::audioEncoder>());
        CheckCodec(ElementOf<kCommon, &CommonParams::videoEncoder>());
        CheckNotNegative(ElementOf<kCommon, &CommonParams::width>());
        CheckNotNegative(ElementOf<kCommon, &CommonParams::height>());
        CheckEven(ElementOf<kCommon, &CommonParams::width>());
        CheckEven(ElementOf<kCommon, &CommonParams::height>());
        CheckFramerate();

        CheckList(ElementOf<kAac, &AACParams::mpegVersion>());
        CheckList(ElementOf<kAac, &AACParams::objectType>());
        CheckList(ElementOf<kAac, &AACParams::outputType>());
        CheckAacBitrate();

        CheckRateControl();
        CheckLimits(ElementOf<kH264, &H264Params::maxKeyInt>());
        CheckKeyInterval();
        CheckList(ElementOf<kH264, &H264Params::preset>());
        CheckList(ElementOf<kH264, &H264Params::profile>());
        CheckList(ElementOf<kH264, &H264Params::tune>());
        // A plain return would copy a member, hence the move. It empties the list, so a checker
        // serves one run.
        return std::move(m_warnings);
    }

private:
    // Only integer fields are range-checked.
    std::int64_t Number(const Element& field) const {
        // A value that is not an integer reads as 0 here, so the checks built on this mean
        // something for integer fields alone.
        return profile_format::IntegerOf(profile_format::ValueOf(field, m_profile)).value_or(0);
    }

    // The order of words matters: the first fills {0} in the code's wording, the second {1}.
    void Warn(const Element& field, WarningCode code, std::vector<std::string> words = {}) {
        m_warnings.push_back(WarningFor(field, m_profile, code, std::move(words)));
    }

    // Both ends are allowed: with 0 and 69, 69 passes and 70 warns with the words "0" and "69".
    void CheckRange(const Element& field, std::int64_t minimum, std::int64_t maximum) {
        const std::int64_t value = Number(field);
        if (value < minimum || value > maximum) {
            Warn(field, WarningCode::OutsideRange,
                 {std::to_string(minimum), std::to_string(maximum)});
        }
    }

    void CheckLimits(const Element& field) {
        CheckRange(field, field.info.limits->minimum, field.info.limits->maximum);
    }

    // The lists checked here hold consecutive values.
    void CheckList(const Element& field) {
        // Hence the first and last entries serve as bounds; the list must have at least one entry.
        const ValueList& list = field.info.list;
        CheckRange(field, list.ValueAt(0), list.ValueAt(list.Size() - 1));
    }

    void CheckCodec(const Element& field) {
        const std::string& name = profile_format::FieldOf<std::string>(field, m_profile);
        const std::span<const std::string_view> names = field.info.list.texts;
        if (PositionOf(names, name) >= 0) {
            return;
        }
        std::string listed;
        for (const std::string_view known : names) {
            listed += (listed.empty() ? "" : ", ") + FormatFieldValue(std::string(known));
        }
        Warn(field, WarningCode::NotOneOfNames, {listed});
    }

    void CheckNotNegative(const Element& field) {
        if (Number(field) < 0) {
            Warn(field, WarningCode::Negative);
        }
    }

    // x264 codes 4:2:0 chroma in 2x2 blocks, so a fixed H264 size must be even.
    void CheckEven(const Element& field) {
        const CommonParams& common = m_profile.common;
        const std::int64_t value = Number(field);
        // A default size and other codecs are left alone, 0 passes, and a negative size already
        // has its warning from CheckNotNegative.
        if (common.sizeDefault || common.videoEncoder != codec_names::kVideoCodecs[0] ||
            value <= 0 || value % 2 == 0) {
            return;
        }
        // Suggests the even size just below, 1279 giving 1278; for 1 that would be 0, so it
        // suggests 2.
        Warn(field, WarningCode::OddPictureSize, {std::to_string(value == 1 ? 2 : value - 1)});
    }

    void CheckKeyInterval() {
        if (m_profile.h264.maxKeyInt == 0) {
            Warn(ElementOf<kH264, &H264Params::maxKeyInt>(), WarningCode::KeyframeEveryFrame);
        }
    }

    void CheckFramerate() {
        const CommonParams& common = m_profile.common;
        // NaN fails the comparison with 0 but infinity passes it, so isfinite is needed too. With
        // the default frame rate the stored one is not looked at.
        if (!common.framerateDefault &&
            !(common.framerate > 0.0 && std::isfinite(common.framerate))) {
            Warn(ElementOf<kCommon, &CommonParams::framerate>(), WarningCode::NotPositiveFrameRate);
        }
    }

    void CheckAacBitrate() {
        const Element& field = ElementOf<kAac, &AACParams::bitrate>();
        // Membership is tested, not a range, so a bitrate that falls between two entries warns as
        // well.
        if (!field.info.list.EntryOf(m_profile.aac.bitrate)) {
            Warn(field, WarningCode::NotListedBitrate, {std::to_string(field.info.list.Size())});
        }
    }

    void CheckRateControl() {
        const h264_tables::RateControlMode* mode = h264_tables::ModeWithCode(m_profile.h264.rcMode);
        // Without a mode there is no range to hold bitrate or qpConstant to, so neither is
        // checked.
        if (mode == nullptr) {
            std::string codes;
            for (const h264_tables::RateControlMode& listed : h264_tables::kRateControlModes) {
                codes += (codes.empty() ? "" : ", ") + std::to_string(listed.code) + " " +
                         std::string(listed.text);
            }
            Warn(ElementOf<kH264, &H264Params::rcMode>(), WarningCode::NotRateControlMode, {codes});
            return;
        }
        // The mode decides which field counts and what its range is: in a bitrate mode an
        // out-of-range qpConstant gives no warning.
        switch (h264_tables::ValueOf(mode->kind)) {
        case h264_tables::RateValue::Bitrate:
            CheckRange(ElementOf<kH264, &H264Params::bitrate>(), mode->minimum, mode->maximum);
            return;
        case h264_tables::RateValue::QpConstant:
            CheckRange(ElementOf<kH264, &H264Params::qpConstant>(), mode->minimum, mode->maximum);
            return;
        }
    }

    const ProfileSettings& m_profile;
    std::vector<FieldWarning> m_warnings;
};

} // namespace

std::vector<FieldWarning> StrictCheck(const ProfileSettings& profile) {
    return CChecker(profile).Run();
}

std::vector<FieldWarning> StrictCheck(const ProfileSettings& profile,
                                      std::span<const ProfileUnreadText> unread) {
    std::vector<FieldWarning> warnings;
    for (const ProfileUnreadText& text : unread) {
        // The row is used as an index without a check, so the unread texts must come from a reader
        // of this same table.
        const Element& element = profile_format::kElements[text.row];
        // Said translates the second word of this code, so the quoted text must stay first and the
        // expected form second.
        warnings.push_back(
            WarningFor(element, profile, WarningCode::UnreadText,
                       {json_text::Quote(text.text), std::string(FileForm(element.conversion))}));
    }
    // Run returns the list by value and the loop keeps it alive, so its items can be moved out.
    for (FieldWarning& warning : CChecker(profile).Run()) {
        warnings.push_back(std::move(warning));
    }
    return warnings;
}
