#pragma once

#include "profile/profile_format.h"
#include "profile/h264_tables.h"
#include "profile/profile_settings.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What turning a profile into another program's settings shares: the checks of the
// values every such program needs, each failing one a warning that names its key, its
// value and what is done instead (otherwise).
class ProfileMapper {
protected:
    explicit ProfileMapper(const ProfileSettings& profile) : m_profile(profile) {}

    void Warn(const profile_format::Element& field, std::string_view what);
    void Note(std::string warning) { m_warnings.push_back(std::move(warning)); }
    std::vector<std::string> TakeWarnings() { return std::move(m_warnings); }

    // The entry of the profile's rate-control code, or nullptr after a warning.
    const h264_tables::RateControlMode* RateControl(std::string_view otherwise);
    // Whether the profile fixes a size (a frame rate) that is one; a fixed value that is
    // not warns.
    bool FixedSize(std::string_view otherwise);
    bool FixedFramerate(std::string_view otherwise);
    // The position of the profile's audio codec in codec_names::kAudioCodecs, or nullopt
    // after a warning.
    std::optional<std::size_t> AudioCodec(std::string_view otherwise);

    const ProfileSettings& m_profile;

private:
    std::vector<std::string> m_warnings;
};
