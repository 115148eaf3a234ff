/*
 * Checks a profile's values against the codec names, lists and ranges the tables allow, and
 * returns one warning for each value that falls outside. A Checker lives for a single call: Run
 * goes through the fields, each check reads its value and Warn adds the key, the printed value and
 * the complaint. Nothing in the profile is changed, and a bad value does not stop the checks of
 * other fields, except that an unknown rate-control mode leaves its dependent value unchecked.
 */
#include "cli/strict_check.h"

#include "profile/aac_tables.h"
#include "profile/codec_names.h"
#include "profile/h264_tables.h"
#include "cli/profile_fields.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <string_view>
#include <type_traits>
#include <variant>

namespace {

constexpr auto kCommon = &ProfileSettings::common;
constexpr auto kAac = &ProfileSettings::aac;
constexpr auto kH264 = &ProfileSettings::h264;

// The first object type number; the record stores list position + 1.
constexpr std::int64_t kFirstObjectType = 1;

// Holds the profile by reference, so it must not outlive it.
class Checker {
public:
    explicit Checker(const ProfileSettings& profile) : m_profile(profile) {}

    // The order of the calls is the order of the warnings. The list is moved out at the end, so a
    // Checker is good for one Run.
    std::vector<std::string> Run() {
        CheckCodec(FieldOf<kCommon, &CommonParams::audioEncoder>(), codec_names::kAudioCodecs);
        CheckCodec(FieldOf<kCommon, &CommonParams::videoEncoder>(), codec_names::kVideoCodecs);
        CheckNotNegative(FieldOf<kCommon, &CommonParams::width>());
        CheckNotNegative(FieldOf<kCommon, &CommonParams::height>());
        CheckFramerate();

        CheckList(FieldOf<kAac, &AACParams::mpegVersion>(), 0, aac_tables::kMpegVersions.size());
        CheckList(FieldOf<kAac, &AACParams::objectType>(), kFirstObjectType,
                  aac_tables::kObjectTypes.size());
        CheckList(FieldOf<kAac, &AACParams::outputType>(), 0, aac_tables::kOutputTypes.size());
        CheckAacBitrate();

        CheckRateControl();
        CheckRange(FieldOf<kH264, &H264Params::maxKeyInt>(), 0, h264_tables::kMaxKeyIntLimit);
        CheckList(FieldOf<kH264, &H264Params::preset>(), 0, h264_tables::kPresets.size());
        CheckList(FieldOf<kH264, &H264Params::profile>(), 0, h264_tables::kProfiles.size());
        CheckList(FieldOf<kH264, &H264Params::tune>(), 0, h264_tables::kTunes.size());
        return std::move(m_warnings);
    }

private:
    std::string Shown(const ProfileField& field) const {
        return std::string(field.key) + " " + FormatFieldValue(field.get(m_profile));
    }

    // Widens either integer type to 64 bits, so the range checks compare without overflow or sign
    // trouble. Any other field type would yield 0 and be judged as that number, so only integer
    // fields may be passed.
    std::int64_t Number(const ProfileField& field) const {
        return std::visit(
            [](const auto& value) -> std::int64_t {
                using T = std::decay_t<decltype(value)>;
                if constexpr (std::is_same_v<T, std::int32_t> || std::is_same_v<T, std::uint8_t>) {
                    return value;
                } else {
                    return 0; // not reached: only integer fields are range-checked
                }
            },
            field.get(m_profile));
    }

    void Warn(const ProfileField& field, std::string_view what) {
        m_warnings.push_back(Shown(field) + " " + std::string(what));
    }

    // Both limits are allowed values.
    void CheckRange(const ProfileField& field, std::int64_t minimum, std::int64_t maximum) {
        const std::int64_t value = Number(field);
        if (value < minimum || value > maximum) {
            Warn(field, "is outside " + std::to_string(minimum) + "–" + std::to_string(maximum));
        }
    }

    // Turns a list length into an inclusive range of stored numbers: four entries counted from 0
    // allow 0 to 3, and counted from 1 allow 1 to 4.
    void CheckList(const ProfileField& field, std::int64_t first, std::size_t count) {
        CheckRange(field, first, first + static_cast<std::int64_t>(count) - 1);
    }

    // The field must hold a string, as std::get throws for any other type. The comparison is
    // exact, including case.
    template <std::size_t N>
    void CheckCodec(const ProfileField& field, const std::array<std::string_view, N>& names) {
        const std::string name = std::get<std::string>(field.get(m_profile));
        std::string listed;
        for (const std::string_view known : names) {
            if (known == name) {
                return;
            }
            // Collected while searching, so the list is complete exactly when no name matched and
            // the warning needs it.
            listed += (listed.empty() ? "" : ", ") + FormatFieldValue(std::string(known));
        }
        Warn(field, "is not one of " + listed);
    }

    // Zero passes here; only values below it are reported.
    void CheckNotNegative(const ProfileField& field) {
        if (Number(field) < 0) {
            Warn(field, "is negative");
        }
    }

    void CheckFramerate() {
        const CommonParams& common = m_profile.common;
        // The stored rate matters only when the default is not in use. The negated comparison also
        // catches NaN, which fails every ordering test.
        if (!common.framerateDefault &&
            !(common.framerate > 0.0 && std::isfinite(common.framerate))) {
            Warn(FieldOf<kCommon, &CommonParams::framerate>(), "is not a positive frame rate");
        }
    }

    // The bitrate has to equal a listed one; lying between two of them is not enough, so the
    // warning gives the number of choices rather than a range.
    void CheckAacBitrate() {
        if (aac_tables::BitratePosition(m_profile.aac.bitrate) < 0) {
            Warn(FieldOf<kAac, &AACParams::bitrate>(),
                 "is not one of the " + std::to_string(aac_tables::kBitrates.size()) +
                     " listed bitrates");
        }
    }

    // Checks the mode first, because it decides which field carries the rate value and what its
    // limits are.
    void CheckRateControl() {
        const int position = h264_tables::RateControlPosition(m_profile.h264.rcMode);
        if (position < 0) {
            std::string codes;
            for (const h264_tables::RateControlMode& mode : h264_tables::kRateControlModes) {
                codes += (codes.empty() ? "" : ", ") + std::to_string(mode.code) + " " +
                         std::string(mode.text);
            }
            Warn(FieldOf<kH264, &H264Params::rcMode>(),
                 "is not a rate-control mode (" + codes + ")");
            // Without a known mode there are no limits to hold the bitrate or quantizer against.
            return;
        }
        const h264_tables::RateControlMode& mode =
            h264_tables::kRateControlModes[static_cast<std::size_t>(position)];
        // Only the value the mode uses is checked; an odd bitrate in a quantizer mode, or the
        // reverse, draws no warning.
        if (mode.usesBitrate) {
            CheckRange(FieldOf<kH264, &H264Params::bitrate>(), mode.minimum, mode.maximum);
        } else {
            CheckRange(FieldOf<kH264, &H264Params::qpConstant>(), mode.minimum, mode.maximum);
        }
    }

    const ProfileSettings& m_profile;
    std::vector<std::string> m_warnings;
};

} // namespace

std::vector<std::string> StrictCheck(const ProfileSettings& profile) {
    return Checker(profile).Run();
}
