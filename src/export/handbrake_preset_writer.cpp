/*
 * Writes a profile as the JSON text of a HandBrake preset file by filling in a built-in default
 * preset, so settings that are not set here keep the template's values. The video and audio steps
 * set keys directly and use the CProfileMapper base for decisions on rate control, size, frame
 * rate and audio codec. The x264 options gather in a list and are joined into one setting after
 * the video step has run. What a preset cannot express becomes a warning, and the writing goes on.
 */
#include "export/handbrake_preset_writer.h"

#include "export/encoder_names.h"
#include "export/ffmpeg_args.h"
#include "export/handbrake_tables.h"
#include "export/handbrake_template.h"
#include "export/profile_mapper.h"
#include "fields/json_reader.h"
#include "fields/json_writer.h"
#include "profile/aac_tables.h"
#include "profile/codec_names.h"
#include "profile/h264_tables.h"
#include "profile/profile_format.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

namespace hb = handbrake_tables;
using h264_tables::RateControl;

using profile_format::kAac;
using profile_format::kCommon;
using profile_format::kH264;

using codec_names::kAacCodec;

JsonValue Text(std::string_view text) {
    return JsonValue::String(std::string(text));
}

// Owns a private copy of the template and edits it in place. An object serves one Run, as the
// options and warnings it gathers belong to a single preset.
class CWriter : CProfileMapper {
public:
    // Relies on the template being valid JSON with a PresetList of at least one entry; neither is
    // checked here.
    explicit CWriter(const ProfileSettings& profile)
        : CProfileMapper(profile), m_file(*ParseJson(handbrake_template::kDefaultPresetFile).value),
          m_preset(m_file.Find("PresetList")->items.front()) {}

    HandBrakePresetFile Run(std::string_view name) {
        const CommonParams& common = m_profile.common;
        // The caller's name wins, and an empty one falls back to the profile's own.
        m_preset.Set("PresetName", Text(name.empty() ? common.name : name));
        m_preset.Set("PresetDescription", Text(common.description));
        // No cropping: the picture is the source's or exactly the profile's.
        m_preset.Set("PictureCropMode", JsonValue::Integer(hb::kCropNone));
        m_preset.Set("PictureAutoCrop", JsonValue::Bool(false));
        // As the FFmpeg export's -movflags +faststart: the index first.
        m_preset.Set("Mp4HttpOptimize", JsonValue::Bool(true));
        AddVideo();
        AddAudio();
        std::string options;
        // Joined as "a=1:b=2", the form ParseOptions in the reader splits again. AddVideo must
        // have run by now, as it fills the list.
        for (const std::string& option : m_options) {
            options += (options.empty() ? "" : ":") + option;
        }
        // Set even when there are no options, so that the template's own text cannot remain.
        m_preset.Set("VideoOptionExtra", Text(options));
        // A name or description in ill-formed UTF-8 gets U+FFFD rather than no preset.
        HandBrakePresetFile result;
        result.json = WriteJson(m_file, 4) + "\n";
        // Collected last, when both steps have added theirs.
        result.warnings = TakeWarnings();
        return result;
    }

private:
    void AddVideo() {
        const CommonParams& common = m_profile.common;
        // The warning does not skip the step: the video settings are written all the same.
        if (!common.enableVideo) {
            Warn(profile_format::ElementOf<kCommon, &CommonParams::enableVideo>(),
                 WarningCode::HandBrakeAlwaysVideo);
        }
        // With another codec the template's encoder stays, and the x264 settings are still
        // written.
        if (encoder_names::Find(encoder_names::kVideo, common.videoEncoder,
                                &encoder_names::Video::codec) == nullptr) {
            Warn(profile_format::ElementOf<kCommon, &CommonParams::videoEncoder>(),
                 WarningCode::HandBrakeNotH264);
        }
        AddRateControl();
        const std::int32_t keyInt = m_profile.h264.maxKeyInt;
        // Zero or less gives no usable interval, so the option is left out and the choice is
        // HandBrake's.
        if (keyInt > 0) {
            m_options.push_back(std::string(hb::kKeyIntOption) + "=" + std::to_string(keyInt));
        } else {
            Warn(profile_format::ElementOf<kH264, &H264Params::maxKeyInt>(),
                 WarningCode::HandBrakeNoKeyInterval);
        }
        // With the flag off, the profile's preset, profile and tune are not in force, and the
        // template's values stay.
        if (m_profile.h264.bPreset) {
            AddPresets();
        }
        AddSize();
        AddFramerate();
    }

    void AddRateControl() {
        // The call finds the method of the base class, while RateControl:: in the cases finds the
        // enum, because name lookup before :: ignores functions.
        const auto ask =
            RateControl(WarningCode::HandBrakeNoRateControl, WarningCode::HandBrakeNotBitrate);
        // No usable rate control: the template's stays.
        if (!ask) {
            return;
        }
        const std::string value = std::to_string(ask->value);
        switch (ask->kind) {
        case RateControl::ConstantQuantizer:
            // Constant quality, pinned to one quantizer: HandBrake always sets x264's constant
            // quality mode after its options, so qp= in them is overridden.
            Warn(profile_format::ElementOf<kH264, &H264Params::rcMode>(),
                 WarningCode::HandBrakeNoConstantQuantizer, {value});
            m_preset.Set("VideoQualityType", JsonValue::Integer(hb::kConstantQuality));
            m_preset.Set("VideoQualitySlider", JsonValue::Real(ask->value));
            // Equal limits pin the quantizer. The reader recognises the pair and restores the
            // constant quantizer from it, so both must carry the same text.
            m_options.push_back(std::string(hb::kQpMinOption) + "=" + value);
            m_options.push_back(std::string(hb::kQpMaxOption) + "=" + value);
            return;
        case RateControl::AverageBitrate:
            SetAverageBitrate(ask->value);
            return;
        case RateControl::ConstantBitrate:
            // Constant bitrate is the average bitrate plus a buffer of the same rate and the CBR
            // signal. The reader compares the texts, so both options use the very value written as
            // the bitrate.
            SetAverageBitrate(ask->value);
            m_options.push_back(std::string(hb::kVbvMaxRateOption) + "=" + value);
            m_options.push_back(std::string(hb::kVbvBufSizeOption) + "=" + value);
            m_options.push_back(std::string(hb::kNalHrdOption) + "=" + std::string(hb::kNalHrdCbr));
            return;
        }
    }

    void SetAverageBitrate(std::int32_t kbps) {
        m_preset.Set("VideoQualityType", JsonValue::Integer(hb::kAverageBitrate));
        m_preset.Set("VideoAvgBitrate", JsonValue::Integer(kbps));
    }

    template <std::size_t N>
    const std::string_view* Listed(const profile_format::Element& field, std::uint8_t value,
                                   const std::array<std::string_view, N>& names) {
        // A table of 10 names accepts 0 to 9. For other values the caller gets null after the
        // warning and leaves the template's setting alone.
        if (value >= N) {
            Warn(field, WarningCode::HandBrakeOutsideList);
            return nullptr;
        }
        return &names[value];
    }

    void AddPresets() {
        const H264Params& h264 = m_profile.h264;
        if (const std::string_view* preset =
                Listed(profile_format::ElementOf<kH264, &H264Params::preset>(), h264.preset,
                       ffmpeg_args::kX264Presets)) {
            // An empty entry is a position x264 has no name for, so there is nothing to write.
            if (preset->empty()) {
                Warn(profile_format::ElementOf<kH264, &H264Params::preset>(),
                     WarningCode::HandBrakeNoUserPreset);
            } else {
                m_preset.Set("VideoPreset", Text(*preset));
            }
        }
        // Checked by hand, as this table holds structs and Listed takes plain names.
        if (h264.profile < ffmpeg_args::kX264Profiles.size()) {
            const std::string_view profile = ffmpeg_args::kX264Profiles[h264.profile].name;
            m_preset.Set("VideoProfile", Text(profile.empty() ? hb::kAutoProfile : profile));
            // A ten-bit profile needs the ten-bit encoder, so this replaces the encoder of the
            // template. The reader enforces the same pairing from the other side.
            if (ffmpeg_args::kX264Profiles[h264.profile].tenBit) {
                m_preset.Set("VideoEncoder", Text(hb::kX264TenBit));
            }
        } else {
            Warn(profile_format::ElementOf<kH264, &H264Params::profile>(),
                 WarningCode::HandBrakeOutsideList);
        }
        if (const std::string_view* tune =
                Listed(profile_format::ElementOf<kH264, &H264Params::tune>(), h264.tune,
                       ffmpeg_args::kX264Tunes)) {
            m_preset.Set("VideoTune", Text(*tune));
        }
    }

    void AddSize() {
        const CommonParams& common = m_profile.common;
        // Without a fixed size the template's picture settings stay as they are.
        if (!FixedSize(WarningCode::HandBrakeNotPictureSize)) {
            return;
        }
        // Square pixels, the largest size and the forced size all, or HandBrake keeps an
        // aspect ratio.
        m_preset.Set("PicturePAR", Text(hb::kSquarePixels));
        m_preset.Set("PictureKeepRatio", JsonValue::Bool(false));
        m_preset.Set("PictureWidth", JsonValue::Integer(common.width));
        m_preset.Set("PictureHeight", JsonValue::Integer(common.height));
        m_preset.Set("PictureForceWidth", JsonValue::Integer(common.width));
        m_preset.Set("PictureForceHeight", JsonValue::Integer(common.height));
        m_preset.Set("PictureUseMaximumSize", JsonValue::Bool(false));
        m_preset.Set("PictureAllowUpscaling", JsonValue::Bool(true));
    }

    void AddFramerate() {
        const CommonParams& common = m_profile.common;
        if (!FixedFramerate(WarningCode::HandBrakeNotFrameRate)) {
            return;
        }
        // Clamped first: beside 1e20 every listed rate is equally far in doubles.
        const double wanted =
            std::clamp(common.framerate, hb::kRates.front().value, hb::kRates.back().value);
        const hb::Rate* nearest = &hb::kRates[0];
        for (const hb::Rate& rate : hb::kRates) {
            // The strict comparison keeps the earlier, lower rate when two are equally near.
            if (std::abs(rate.value - wanted) < std::abs(nearest->value - wanted)) {
                nearest = &rate;
            }
        }
        // Measured against the profile's own rate, not the clamped one, so a rate far outside the
        // table is reported and not passed off as its last entry.
        if (std::abs(nearest->value - common.framerate) >= hb::kRateTolerance) {
            Warn(profile_format::ElementOf<kCommon, &CommonParams::framerate>(),
                 WarningCode::HandBrakeNearestRate, {std::string(nearest->name)});
        }
        m_preset.Set("VideoFramerate", Text(nearest->name));
        m_preset.Set("VideoFramerateMode", Text(hb::kConstantRate));
    }

    void AddAudio() {
        const CommonParams& common = m_profile.common;
        if (!common.enableAudio) {
            // An empty list means no audio, and the reader understands it so.
            m_preset.Set("AudioList", JsonValue::Array());
            return;
        }
        // A reference into the template, which must bring at least one track along; the settings
        // below change it in place.
        JsonValue& track = m_preset.Find("AudioList")->items.front();
        // A profile holds no channel count: the input's channels, as the FFmpeg export keeps.
        track.Set("AudioMixdown", Text(hb::kInputChannels));
        // Without a matching codec the first table entry is used. The same position indexes both
        // audio tables, so their order must agree.
        const std::size_t codec = AudioCodec(WarningCode::HandBrakeNoAudioEncoder).value_or(0);
        track.Set("AudioEncoder", Text(encoder_names::kAudio[codec].handbrake));
        if (codec_names::kAudioCodecs[codec] == kAacCodec) {
            WarnAacSettings();
        }
        const std::int32_t bitrate = m_profile.aac.bitrate;
        // Less than one unit would be written as 0, so the template's bitrate stays instead.
        if (bitrate < hb::kAudioBitrateUnit) {
            Warn(profile_format::ElementOf<kAac, &AACParams::bitrate>(),
                 WarningCode::HandBrakeAudioBitrateTooLow);
            return;
        }
        // The division rounds down: with a unit of 1000, 128500 would be written as 128, and the
        // warning names that number.
        if (bitrate % hb::kAudioBitrateUnit != 0) {
            Warn(profile_format::ElementOf<kAac, &AACParams::bitrate>(),
                 WarningCode::HandBrakeAudioBitrateRounded,
                 {std::to_string(bitrate / hb::kAudioBitrateUnit)});
        }
        track.Set("AudioBitrate", JsonValue::Integer(bitrate / hb::kAudioBitrateUnit));
    }

    // None of these three settings is written to the preset, so each is reported when it differs
    // from the value that needs no mention.
    void WarnAacSettings() {
        const AACParams& aac = m_profile.aac;
        if (aac.objectType != aac_tables::kLowComplexity) {
            Warn(profile_format::ElementOf<kAac, &AACParams::objectType>(),
                 WarningCode::HandBrakeAacObjectType);
        }
        if (aac.mpegVersion != 0) {
            Warn(profile_format::ElementOf<kAac, &AACParams::mpegVersion>(),
                 WarningCode::HandBrakeAacMpegVersion);
        }
        if (aac.outputType != 0) {
            Warn(profile_format::ElementOf<kAac, &AACParams::outputType>(),
                 WarningCode::HandBrakeAacOutputType);
        }
    }

    // Must be declared before m_preset, which refers into it: members are initialised in the order
    // of their declaration.
    JsonValue m_file;
    JsonValue& m_preset;
    std::vector<std::string> m_options; // x264 options, "key=value"
};

} // namespace

HandBrakePresetFile ProfileToHandBrake(const ProfileSettings& profile, std::string_view name) {
    return CWriter(profile).Run(name);
}
