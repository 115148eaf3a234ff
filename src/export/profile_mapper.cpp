#include "export/profile_mapper.h"

#include "fields/field_text.h"
#include "profile/codec_names.h"
#include "profile/table_position.h"

#include <cmath>

namespace {

constexpr auto kCommon = &ProfileSettings::common;
constexpr auto kH264 = &ProfileSettings::h264;

} // namespace

void ProfileMapper::Warn(const profile_format::Element& field, std::string_view what) {
    m_warnings.push_back(std::string(field.info.key) + " " +
                         FormatFieldValue(profile_format::ValueOf(field, m_profile)) + " " +
                         std::string(what));
}

const h264_tables::RateControlMode* ProfileMapper::RateControl(std::string_view otherwise) {
    const int position = PositionOf(h264_tables::kRateControlModes, m_profile.h264.rcMode,
                                    &h264_tables::RateControlMode::code);
    if (position < 0) {
        Warn(profile_format::ElementOf<kH264, &H264Params::rcMode>(),
             "is not a rate-control mode; " + std::string(otherwise));
        return nullptr;
    }
    return &h264_tables::kRateControlModes[static_cast<std::size_t>(position)];
}

bool ProfileMapper::FixedSize(std::string_view otherwise) {
    const CommonParams& common = m_profile.common;
    if (common.sizeDefault) {
        return false;
    }
    if (common.width <= 0 || common.height <= 0) {
        Warn(common.width <= 0 ? profile_format::ElementOf<kCommon, &CommonParams::width>()
                               : profile_format::ElementOf<kCommon, &CommonParams::height>(),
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
    if (!(common.framerate > 0.0 && std::isfinite(common.framerate))) {
        Warn(profile_format::ElementOf<kCommon, &CommonParams::framerate>(),
             "is not a frame rate; " + std::string(otherwise));
        return false;
    }
    return true;
}

std::optional<std::size_t> ProfileMapper::AudioCodec(std::string_view otherwise) {
    const int position = PositionOf(codec_names::kAudioCodecs, m_profile.common.audioEncoder);
    if (position < 0) {
        Warn(profile_format::ElementOf<kCommon, &CommonParams::audioEncoder>(), otherwise);
        return std::nullopt;
    }
    return static_cast<std::size_t>(position);
}
