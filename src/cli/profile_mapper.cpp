/*
 * Gives the mapping code checked access to the profile's values: each accessor returns something
 * usable, or an empty result after recording a warning. The caller's "otherwise" text ends the
 * warning and tells what happens instead. Warnings pile up in m_warnings in the order of the
 * calls, so asking twice for the same bad value records it twice.
 */
#include "cli/profile_mapper.h"

#include "profile/codec_names.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr auto kCommon = &ProfileSettings::common;
constexpr auto kH264 = &ProfileSettings::h264;

} // namespace

void ProfileMapper::Warn(const ProfileField& field, std::string_view what) {
    m_warnings.push_back(std::string(field.key) + " " + FormatFieldValue(field.get(m_profile)) +
                         " " + std::string(what));
}

// The pointer leads into the static mode table, so it does not depend on the profile; null means
// the stored code is unknown and a warning was added.
const h264_tables::RateControlMode* ProfileMapper::RateControl(std::string_view otherwise) {
    const int position = h264_tables::RateControlPosition(m_profile.h264.rcMode);
    if (position < 0) {
        Warn(FieldOf<kH264, &H264Params::rcMode>(),
             "is not a rate-control mode; " + std::string(otherwise));
        return nullptr;
    }
    return &h264_tables::kRateControlModes[static_cast<std::size_t>(position)];
}

// False has two meanings: the size is left to the default, which is silent, or it is unusable,
// which warns. When both dimensions are bad only the width is named.
bool ProfileMapper::FixedSize(std::string_view otherwise) {
    const CommonParams& common = m_profile.common;
    if (common.sizeDefault) {
        return false;
    }
    if (common.width <= 0 || common.height <= 0) {
        Warn(common.width <= 0 ? FieldOf<kCommon, &CommonParams::width>()
                               : FieldOf<kCommon, &CommonParams::height>(),
             "is not a picture size; " + std::string(otherwise));
        return false;
    }
    return true;
}

bool ProfileMapper::FixedFramerate(std::string_view otherwise) {
    const CommonParams& common = m_profile.common;
    if (common.framerateDefault) {
        return false;
    }
    // Written as a negated "greater than" so that NaN is refused too, along with zero, negatives
    // and infinity.
    if (!(common.framerate > 0.0 && std::isfinite(common.framerate))) {
        Warn(FieldOf<kCommon, &CommonParams::framerate>(),
             "is not a frame rate; " + std::string(otherwise));
        return false;
    }
    return true;
}

std::optional<std::size_t> ProfileMapper::AudioCodec(std::string_view otherwise) {
    const auto& codecs = codec_names::kAudioCodecs;
    const auto found = std::find(codecs.begin(), codecs.end(), m_profile.common.audioEncoder);
    if (found == codecs.end()) {
        Warn(FieldOf<kCommon, &CommonParams::audioEncoder>(), otherwise);
        return std::nullopt;
    }
    return static_cast<std::size_t>(found - codecs.begin());
}
