/*
 * Checks profile values on behalf of an exporter and turns each unusable one into a warning
 * instead of an error. A check reads the profile, hands the element at fault to Warn, and returns
 * nullopt or false so that the caller can go on without that setting. Warnings gather in
 * m_warnings in the order the checks run, until TakeWarnings moves them out.
 */
#include "export/profile_mapper.h"

#include "profile/codec_names.h"
#include "profile/table_position.h"

#include <cmath>

namespace {

using profile_format::kCommon;
using profile_format::kH264;

} // namespace

void CProfileMapper::Warn(const profile_format::Element& field, WarningCode code,
                          std::vector<std::string> words) {
    m_warnings.push_back(WarningFor(field, m_profile, code, std::move(words)));
}

std::optional<CProfileMapper::RateControlAsk>
CProfileMapper::RateControl(WarningCode noMode, WarningCode notBitrate,
                            std::vector<std::string> words) {
    const H264Params& h264 = m_profile.h264;
    const h264_tables::RateControlMode* mode = h264_tables::ModeWithCode(h264.rcMode);
    if (mode == nullptr) {
        Warn(profile_format::ElementOf<kH264, &H264Params::rcMode>(), noMode);
        return std::nullopt;
    }
    // The mode's kind decides which field holds the value. A constant QP is passed on unchecked,
    // but a bitrate must be above zero: 0 warns and gives nullopt, 1 is accepted.
    switch (h264_tables::ValueOf(mode->kind)) {
    case h264_tables::RateValue::QpConstant:
        return RateControlAsk{mode->kind, h264.qpConstant};
    case h264_tables::RateValue::Bitrate:
        if (h264.bitrate <= 0) {
            Warn(profile_format::ElementOf<kH264, &H264Params::bitrate>(), notBitrate,
                 std::move(words));
            return std::nullopt;
        }
        return RateControlAsk{mode->kind, h264.bitrate};
    }
    return std::nullopt;
}

bool CProfileMapper::FixedSize(WarningCode otherwise, std::vector<std::string> words) {
    const CommonParams& common = m_profile.common;
    if (common.sizeDefault) {
        return false;
    }
    if (common.width <= 0 || common.height <= 0) {
        // One warning covers both sides: 0x0 names the width, 1280x0 the height.
        Warn(common.width <= 0 ? profile_format::ElementOf<kCommon, &CommonParams::width>()
                               : profile_format::ElementOf<kCommon, &CommonParams::height>(),
             otherwise, std::move(words));
        return false;
    }
    return true;
}

bool CProfileMapper::FixedFramerate(WarningCode otherwise, std::vector<std::string> words) {
    const CommonParams& common = m_profile.common;
    if (common.framerateDefault) {
        return false;
    }
    // Negating the whole test catches NaN, which fails > 0.0; infinity passes that comparison, so
    // isfinite is needed too.
    if (!(common.framerate > 0.0 && std::isfinite(common.framerate))) {
        Warn(profile_format::ElementOf<kCommon, &CommonParams::framerate>(), otherwise,
             std::move(words));
        return false;
    }
    return true;
}

std::optional<std::size_t> CProfileMapper::AudioCodec(WarningCode otherwise) {
    const int position = PositionOf(codec_names::kAudioCodecs, m_profile.common.audioEncoder);
    // Must come before the cast, which would turn a negative position into a huge index.
    if (position < 0) {
        Warn(profile_format::ElementOf<kCommon, &CommonParams::audioEncoder>(), otherwise);
        return std::nullopt;
    }
    return static_cast<std::size_t>(position);
}
