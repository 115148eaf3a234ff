/*
 * Translates a profile into FFmpeg arguments, with a warning for each setting found to have no
 * usable counterpart. Builder walks the profile once, video before audio, and appends to one
 * Options as it goes. A setting that cannot be expressed leaves out its own option and the run
 * carries on, so the arguments stay usable alongside the warnings. Most lookups turn a profile
 * value into a position in a page table and use that position in a parallel table of FFmpeg names,
 * which is why the sizes and texts of these tables are checked at compile time.
 */
#include "cli/ffmpeg_args.h"

#include "profile/aac_tables.h"
#include "profile/codec_names.h"
#include "profile/h264_tables.h"
#include "cli/field_text.h"
#include "cli/json_text.h"
#include "profile/profile_format.h"
#include "profile/table_position.h"

#include <cmath>
#include <optional>

namespace ffmpeg_args {

namespace {

// A position found in a page table indexes the FFmpeg table of the same kind, so an entry added to
// one needs its partner in the other, at the same place.
static_assert(kX264Presets.size() == h264_tables::kPresets.size());
static_assert(kX264Profiles.size() == h264_tables::kProfiles.size());
static_assert(kX264Tunes.size() == h264_tables::kTunes.size());
static_assert(kAacProfiles.size() == aac_tables::kMpegVersions.size());
static_assert(kAacProfiles[0].size() == aac_tables::kObjectTypes.size());
static_assert(kVideoEncoders.size() == codec_names::kVideoCodecs.size());
static_assert(kAudioEncoders.size() == codec_names::kAudioCodecs.size());

// Each x264 name is the page's text or its start ("medium(default)" -> "medium").
template <std::size_t N>
constexpr bool NamesMatchPage(const std::array<std::string_view, N>& names,
                              const std::array<std::string_view, N>& page) {
    // An empty name marks an entry with no FFmpeg name and is skipped. Comparing the texts catches
    // a changed order, which equal sizes would not.
    for (std::size_t i = 0; i < N; ++i) {
        if (!names[i].empty() && page[i].substr(0, names[i].size()) != names[i]) {
            return false;
        }
    }
    return true;
}
static_assert(NamesMatchPage(kX264Presets, h264_tables::kPresets));
static_assert(NamesMatchPage(kX264Tunes, h264_tables::kTunes));

// Pointers to the profile's sections, passed to ElementOf as template arguments to name the field
// a warning is about.
constexpr auto kCommon = &ProfileSettings::common;
constexpr auto kAac = &ProfileSettings::aac;
constexpr auto kH264 = &ProfileSettings::h264;

constexpr std::string_view kAacCodec = codec_names::kAudioCodecs[0];
constexpr std::string_view kCbrText = "CBR";
constexpr std::string_view kAdtsText = "ADTS";
// The code below recognises CBR and ADTS by their text, so a reworded table entry has to stop the
// build rather than silently turn those branches off.
static_assert(h264_tables::kRateControlModes[2].text == kCbrText);
static_assert(aac_tables::kOutputTypes[1] == kAdtsText);

using profile_format::Element;
using profile_format::ElementOf;

// With a count of 3, values 0 to 2 pass while -1 and 3 give nothing. The sign is tested before the
// cast to an unsigned type.
std::optional<std::size_t> ListPosition(std::int64_t value, std::size_t count) {
    if (value < 0 || static_cast<std::size_t>(value) >= count) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(value);
}

// Works for one run: it holds a reference to the profile, which must outlive it, and Run moves the
// collected options out.
class Builder {
public:
    explicit Builder(const ProfileSettings& profile) : m_profile(profile) {}

    Options Run() {
        if (m_profile.common.enableVideo) {
            AddVideo();
        } else {
            // A disabled stream is switched off explicitly, since FFmpeg would otherwise pick one
            // from the input by itself.
            Add({"-vn"});
        }
        if (m_profile.common.enableAudio) {
            AddAudio();
        } else {
            Add({"-an"});
        }
        return std::move(m_options);
    }

private:
    // An option and its value are separate words, so "-g" and "250" become two arguments.
    void Add(std::initializer_list<std::string_view> words) {
        for (const std::string_view word : words) {
            m_options.args.emplace_back(word);
        }
    }

    // The message reads as the field's key, its current value and then what, so what has to
    // continue that sentence.
    void Warn(const Element& field, std::string_view what) {
        m_options.warnings.push_back(std::string(field.info.key) + " " +
                                     FormatFieldValue(profile_format::ValueOf(field, m_profile)) +
                                     " " + std::string(what));
    }

    void AddVideo() {
        const CommonParams& common = m_profile.common;
        const int codec = PositionOf(codec_names::kVideoCodecs, common.videoEncoder);
        // An unknown codec ends the video part here, but neither -vn nor any other video option is
        // added; audio is still handled.
        if (codec < 0) {
            Warn(ElementOf<kCommon, &CommonParams::videoEncoder>(),
                 "has no FFmpeg encoder; video options left out");
            return;
        }
        Add({"-c:v", kVideoEncoders[static_cast<std::size_t>(codec)]});
        AddRateControl();
        AddKeyInterval();
        // Preset, profile and tune count only while bPreset is set; otherwise their values are
        // ignored without a warning.
        if (m_profile.h264.bPreset) {
            AddPresets();
        }
        AddSize();
        AddFramerate();
    }

    void AddRateControl() {
        const H264Params& h264 = m_profile.h264;
        // rcMode holds a mode's code, not its place in the list, so the search goes through
        // RateControlMode::code.
        const int position = PositionOf(h264_tables::kRateControlModes, h264.rcMode,
                                        &h264_tables::RateControlMode::code);
        if (position < 0) {
            Warn(ElementOf<kH264, &H264Params::rcMode>(),
                 "is not a rate-control mode; rate control left to the encoder");
            return;
        }
        const h264_tables::RateControlMode& mode =
            h264_tables::kRateControlModes[static_cast<std::size_t>(position)];
        // A mode without a bitrate is written as a constant quantiser, and the bitrate field is
        // not looked at.
        if (!mode.usesBitrate) {
            Add({"-qp", std::to_string(h264.qpConstant)});
            return;
        }
        // Returning here leaves out the CBR limits as well, as they are built from the same rate.
        if (h264.bitrate <= 0) {
            Warn(ElementOf<kH264, &H264Params::bitrate>(), "is not a bitrate; -b:v left out");
            return;
        }
        // The video bitrate is in thousands: 2500 becomes "2500k". The audio bitrate further down
        // is passed without a suffix.
        const std::string rate = std::to_string(h264.bitrate) + "k";
        Add({"-b:v", rate});
        if (mode.text == kCbrText) {
            // A one-second buffer; nal-hrd=cbr makes x264 signal CBR and pad to the rate.
            Add({"-minrate", rate, "-maxrate", rate, "-bufsize", rate, "-x264-params",
                 "nal-hrd=cbr"});
        }
    }

    void AddKeyInterval() {
        // Zero is let through and gives "-g 0"; just negative values are refused.
        if (m_profile.h264.maxKeyInt < 0) {
            Warn(ElementOf<kH264, &H264Params::maxKeyInt>(), "is negative; -g left out");
            return;
        }
        Add({"-g", std::to_string(m_profile.h264.maxKeyInt)});
    }

    // Warns only when the value lies outside the list. A position whose FFmpeg name is empty is
    // still returned, and AddPresets then leaves the option out without a warning.
    template <std::size_t N>
    std::optional<std::size_t> PresetPosition(const Element& field, std::uint8_t value,
                                              const std::array<std::string_view, N>& page,
                                              std::string_view option) {
        const std::optional<std::size_t> position = ListPosition(value, N);
        if (!position) {
            Warn(field, "is outside the list of " + std::to_string(page.size()) + "; " +
                            std::string(option) + " left out");
        }
        return position;
    }

    void AddPresets() {
        const H264Params& h264 = m_profile.h264;
        if (const auto preset = PresetPosition(ElementOf<kH264, &H264Params::preset>(), h264.preset,
                                               h264_tables::kPresets, "-preset");
            preset && !kX264Presets[*preset].empty()) {
            Add({"-preset", kX264Presets[*preset]});
        }
        if (const auto profile = PresetPosition(ElementOf<kH264, &H264Params::profile>(),
                                                h264.profile, h264_tables::kProfiles, "-profile:v");
            profile && !kX264Profiles[*profile].name.empty()) {
            // The pixel format goes with the profile because x264 refuses a profile that cannot
            // hold the format it is given, such as 4:4:4 video under a 4:2:0 profile.
            Add({"-profile:v", kX264Profiles[*profile].name, "-pix_fmt",
                 kX264Profiles[*profile].pixelFormat});
        }
        if (const auto tune = PresetPosition(ElementOf<kH264, &H264Params::tune>(), h264.tune,
                                             h264_tables::kTunes, "-tune");
            tune && !kX264Tunes[*tune].empty()) {
            Add({"-tune", kX264Tunes[*tune]});
        }
    }

    void AddSize() {
        const CommonParams& common = m_profile.common;
        // Without -s FFmpeg keeps the size of the input, so the stored width and height are not
        // even checked.
        if (common.sizeDefault) {
            return;
        }
        if (common.width <= 0 || common.height <= 0) {
            // One warning is given even when both are wrong, and it names the width first.
            Warn(common.width <= 0 ? ElementOf<kCommon, &CommonParams::width>()
                                   : ElementOf<kCommon, &CommonParams::height>(),
                 "is not a picture size; -s left out");
            return;
        }
        Add({"-s", std::to_string(common.width) + "x" + std::to_string(common.height)});
    }

    void AddFramerate() {
        const CommonParams& common = m_profile.common;
        if (common.framerateDefault) {
            return;
        }
        // NaN fails the comparison, while infinity passes it and is caught by isfinite.
        if (!(common.framerate > 0.0 && std::isfinite(common.framerate))) {
            Warn(ElementOf<kCommon, &CommonParams::framerate>(), "is not a frame rate; -r left out");
            return;
        }
        Add({"-r", json_text::Number(common.framerate)});
    }

    void AddAudio() {
        const int position = PositionOf(codec_names::kAudioCodecs, m_profile.common.audioEncoder);
        if (position < 0) {
            Warn(ElementOf<kCommon, &CommonParams::audioEncoder>(),
                 "has no FFmpeg encoder; audio options left out");
            return;
        }
        const auto codec = static_cast<std::size_t>(position);
        Add({"-c:a", kAudioEncoders[codec]});
        const bool aac = codec_names::kAudioCodecs[codec] == kAacCodec;
        // The profile goes before the bitrate and the output format after it. Both are for AAC
        // alone, but the bitrate below is read from the aac section whatever the codec.
        if (aac) {
            AddAacProfile();
        }
        if (m_profile.aac.bitrate <= 0) {
            Warn(ElementOf<kAac, &AACParams::bitrate>(), "is not a bitrate; -b:a left out");
        } else {
            Add({"-b:a", std::to_string(m_profile.aac.bitrate)});
        }
        if (aac) {
            AddAacOutput();
        }
    }

    void AddAacProfile() {
        const AACParams& params = m_profile.aac;
        const auto version = ListPosition(params.mpegVersion, kAacProfiles.size());
        if (!version) {
            Warn(ElementOf<kAac, &AACParams::mpegVersion>(),
                 "is outside the list; -profile:a left out");
            return;
        }
        const auto type =
            ListPosition(std::int64_t{params.objectType} - 1, kAacProfiles[*version].size());
        if (!type) {
            Warn(ElementOf<kAac, &AACParams::objectType>(),
                 "is outside the list; -profile:a left out");
            return;
        }
        const AacProfile& option = kAacProfiles[*version][*type];
        const std::string described = std::string(aac_tables::kMpegVersions[*version]) + " AAC " +
                                      std::string(aac_tables::kObjectTypes[*type]);
        // Both values are in their lists but the pair has no FFmpeg name. Warn names a single
        // field, so this message is put together from the version and type texts.
        if (option.name.empty()) {
            m_options.warnings.push_back(
                described + " has no profile in FFmpeg's aac encoder; -profile:a left out");
            return;
        }
        Add({"-profile:a", option.name});
        if (option.experimental) {
            // FFmpeg refuses features it marks experimental unless strictness is lowered; the ":a"
            // limits that to the audio stream.
            Add({"-strict:a", "experimental"});
        }
        // Unlike the cases above, this warning comes with the option rather than in place of it.
        if (option.markedMpeg4) {
            m_options.warnings.push_back(described + ": FFmpeg keeps to its tools but marks "
                                                     "the stream as MPEG-4 AAC");
        }
    }

    void AddAacOutput() {
        const auto output = ListPosition(m_profile.aac.outputType, aac_tables::kOutputTypes.size());
        // A listed type other than ADTS adds nothing and gives no warning, which leaves the format
        // to the container.
        if (!output) {
            Warn(ElementOf<kAac, &AACParams::outputType>(),
                 "is outside the list; the output format is left to the container");
        } else if (aac_tables::kOutputTypes[*output] == kAdtsText) {
            if (m_profile.common.enableVideo) {
                // The adts muxer takes one audio stream; MPEG-TS would carry AAC in ADTS.
                Warn(ElementOf<kAac, &AACParams::outputType>(),
                     "(ADTS) needs an audio-only output; -f adts left out while video is "
                     "enabled");
            } else {
                // This sets the format of the whole output file, not of the audio stream alone,
                // hence the check for video above.
                Add({"-f", "adts"});
            }
        }
    }

    const ProfileSettings& m_profile;
    Options m_options;
};

} // namespace

// The builder lives just for this expression, so the profile is not referred to once the call
// returns.
Options ForProfile(const ProfileSettings& profile) {
    return Builder(profile).Run();
}

} // namespace ffmpeg_args
