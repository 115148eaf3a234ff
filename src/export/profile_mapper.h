#pragma once

#include "fields/field_warning.h"
#include "profile/h264_tables.h"
#include "profile/profile_format.h"
#include "profile/profile_settings.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What turning a profile into another program's settings shares: the checks of the
// values every such program needs, each failing one a warning (otherwise: the code and
// words that say what is done instead).
class CProfileMapper {
protected:
    explicit CProfileMapper(const ProfileSettings& profile) : m_profile(profile) {}

    void Warn(const profile_format::Element& field, WarningCode code,
              std::vector<std::string> words = {});
    std::vector<FieldWarning> TakeWarnings() { return std::move(m_warnings); }

    // The profile's rate control as an encoder takes it: the mode's kind and its value.
    struct RateControlAsk {
        h264_tables::RateControl kind;
        std::int32_t value;
    };
    // The profile's rate control, or nullopt after a warning: noMode for a code no mode
    // has, notBitrate (with words) for a bitrate mode whose bitrate is not above zero.
    std::optional<RateControlAsk> RateControl(WarningCode noMode, WarningCode notBitrate,
                                              std::vector<std::string> words = {});
    // Whether the profile fixes a size (a frame rate) that is one; a fixed value that is
    // not warns.
    bool FixedSize(WarningCode otherwise, std::vector<std::string> words = {});
    bool FixedFramerate(WarningCode otherwise, std::vector<std::string> words = {});
    // The position of the profile's audio codec in codec_names::kAudioCodecs, or nullopt
    // after a warning.
    std::optional<std::size_t> AudioCodec(WarningCode otherwise);

    const ProfileSettings& m_profile;

private:
    std::vector<FieldWarning> m_warnings;
};
