/*
 * Turns an encoding profile into FFmpeg output arguments, a typed record of what they ask, and
 * warnings about settings that could not be passed on. ForProfile makes one CBuilder and runs it
 * once, video before audio; the steps append words to m_options.args and note in m_asked whatever
 * it has a field for. Profile numbers that choose a table entry are checked as list positions
 * first, and the static_asserts tie the FFmpeg tables to the profile's lists. FrameRate stands
 * outside the builder, which calls it for both the words and the record.
 */
#include "export/ffmpeg_args.h"

#include "export/profile_mapper.h"
#include "fields/json_text.h"
#include "profile/aac_tables.h"
#include "profile/codec_names.h"
#include "profile/h264_tables.h"
#include "profile/profile_format.h"

#include <cmath>
#include <cstdint>
#include <optional>
#include <utility>

namespace ffmpeg_args {

namespace {

// A position read from the profile indexes both the page's list and the FFmpeg table beside it, so
// a difference in length has to stop the build rather than read past the shorter one.
static_assert(kX264Presets.size() == h264_tables::kPresets.size());
static_assert(kX264Profiles.size() == h264_tables::kProfiles.size());
static_assert(kX264Tunes.size() == h264_tables::kTunes.size());
static_assert(kAacProfiles.size() == aac_tables::kMpegVersions.size());
// Checking row 0 covers the other row too: the rows of a std::array of arrays share one type and
// so one size.
static_assert(kAacProfiles[0].size() == aac_tables::kObjectTypes.size());

// Each x264 name is the page's text or its start ("medium(default)" -> "medium").
template <std::size_t N>
constexpr bool NamesMatchPage(const std::array<std::string_view, N>& names,
                              const std::array<std::string_view, N>& page) {
    for (std::size_t i = 0; i < N; ++i) {
        // An empty name stands for "pass no option" and matches whatever the page has there. A
        // page text shorter than the name fails as well, since substr stops at the end of the
        // text.
        if (!names[i].empty() && page[i].substr(0, names[i].size()) != names[i]) {
            return false;
        }
    }
    return true;
}
// Equal lengths would not reveal two swapped entries, which would send FFmpeg the name of a
// different preset; comparing the texts does.
static_assert(NamesMatchPage(kX264Presets, h264_tables::kPresets));
static_assert(NamesMatchPage(kX264Tunes, h264_tables::kTunes));

using profile_format::kAac;
using profile_format::kCommon;
using profile_format::kH264;

static_assert(kAacOutputFormats.size() == aac_tables::kOutputTypes.size());

using codec_names::kAacCodec;

// The value as an index into a list of count entries, or nothing when it lies outside. Taking a
// signed 64-bit value lets a caller pass a 1-based number less one: 0 arrives as -1 and is
// refused.
std::optional<std::size_t> ListPosition(std::int64_t value, std::size_t count) {
    if (value < 0 || static_cast<std::size_t>(value) >= count) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(value);
}

// NTSC rates are whole rates slowed by 1000/1001 and written with two or three decimals
// (23.976, 29.97, 59.94); within this of such a rate a value means it.
constexpr double kNtscTolerance = 0.0005;
constexpr std::int64_t kNtscNumerator = 1000;
constexpr std::int64_t kNtscDenominator = 1001;
// FFmpeg approximates a decimal rate by a fraction with a denominator up to this.
constexpr std::int64_t kMaxRateDenominator = 1001000;

// Scales the rate up by 1001/1000, rounds to the whole rate it may stand for, and accepts that
// only if slowing it down again lands within the tolerance. 23.976 gives 23.999976, so 24, and
// 24000/1001 is 0.000024 away: "24000/1001". 12.5 gives 13, whose slowed rate is about 12.987, so
// nothing is returned. The rate must be finite.
std::optional<std::string> NtscFraction(double rate) {
    const double whole = std::round(rate * kNtscDenominator / kNtscNumerator);
    // Whole rates mean themselves. Without this test 1000 would scale to 1001 and come back as
    // "1001000/1001". The upper bound keeps the integer product below within 1e12.
    if (rate == std::round(rate) || whole < 1.0 || whole > 1e9) {
        return std::nullopt;
    }
    const double ntsc = whole * kNtscNumerator / kNtscDenominator;
    if (std::abs(rate - ntsc) >= kNtscTolerance) {
        return std::nullopt;
    }
    return std::to_string(static_cast<std::int64_t>(whole) * kNtscNumerator) + "/" +
           std::to_string(kNtscDenominator);
}

// The first continued-fraction convergent that is the double itself, if FFmpeg's
// denominators reach it.
std::optional<std::string> ExactFraction(double rate) {
    // p1/q1 is the latest convergent and p0/q0 the one before; 0/1 and 1/0 are the usual starting
    // pair. For 12.5 the first term 12 gives 12/1, the remainder 0.5 inverts to 2, and 2 * 12 + 1
    // over 2 * 1 + 0 is 25/2, which equals the rate.
    std::int64_t p0 = 0;
    std::int64_t q0 = 1;
    std::int64_t p1 = 1;
    std::int64_t q1 = 0;
    double rest = rate;
    while (true) {
        const double term = std::floor(rest);
        // Tested before the cast, which could not hold an infinite or huge term. With q1 at most
        // 1001000, a * q1 then stays near 1e18 and fits 64 bits.
        if (term > 1e12) {
            return std::nullopt;
        }
        const auto a = static_cast<std::int64_t>(term);
        const std::int64_t p = a * p1 + p0;
        const std::int64_t q = a * q1 + q0;
        // Also what ends the loop for a rate that no small fraction equals, as the denominators
        // keep growing.
        if (q > kMaxRateDenominator) {
            return std::nullopt;
        }
        if (static_cast<double>(p) / static_cast<double>(q) == rate) {
            return q == 1 ? std::to_string(p) : std::to_string(p) + "/" + std::to_string(q);
        }
        // No remainder is left to invert; going on would divide by zero.
        if (rest == term) {
            return std::nullopt;
        }
        rest = 1.0 / (rest - term);
        p0 = std::exchange(p1, p);
        q0 = std::exchange(q1, q);
    }
}

// Good for a single Run, which moves the results out. The base is inherited privately and holds
// the profile as m_profile.
class CBuilder : CProfileMapper {
public:
    explicit CBuilder(const ProfileSettings& profile) : CProfileMapper(profile) {}

    Options Run() {
        if (m_profile.common.enableVideo) {
            // The record has to exist before AddVideo, which dereferences it along with the steps
            // it calls. An absent record tells readers that there is no video stream.
            m_asked.video.emplace();
            AddVideo();
        } else {
            // Leaving the stream out must be said: by default FFmpeg would pick a video stream
            // from the input by itself.
            Add({"-vn"});
        }
        if (m_profile.common.enableAudio) {
            m_asked.audio.emplace();
            AddAudio();
        } else {
            Add({"-an"});
        }
        // Collected last, once both halves have had their chance to warn.
        m_options.warnings = TakeWarnings();
        m_options.asked = std::move(m_asked);
        return std::move(m_options);
    }

private:
    // Each word becomes one argument of its own. The views may point at temporaries such as value
    // + "k", because these live until the calling expression ends and are copied here.
    void Add(std::initializer_list<std::string_view> words) {
        for (const std::string_view word : words) {
            m_options.args.emplace_back(word);
        }
    }

    // Fills m_asked.video and the video words together. The order matters in one place: AddPresets
    // may settle the pixel format, so the fallback has to come after it.
    void AddVideo() {
        const CommonParams& common = m_profile.common;
        ExportAsk::Video& asked = *m_asked.video;
        asked.codec = common.videoEncoder;
        asked.encoder = encoder_names::Find(encoder_names::kVideo, common.videoEncoder,
                                            &encoder_names::Video::codec);
        if (asked.encoder == nullptr) {
            Warn(profile_format::ElementOf<kCommon, &CommonParams::videoEncoder>(),
                 WarningCode::FfmpegNoVideoEncoder);
            // Said as asked though FFmpeg hears none of it, so a report can tell so.
            if (!common.sizeDefault && common.width > 0 && common.height > 0) {
                asked.size = ExportAsk::Size{common.width, common.height};
            }
            // FrameRate is called here without the FixedFramerate check that AddFramerate makes,
            // so zero, negative and non-finite rates are kept out by hand.
            if (!common.framerateDefault && common.framerate > 0.0 &&
                std::isfinite(common.framerate)) {
                asked.rate = FrameRate(common.framerate);
            }
            return;
        }
        Add({"-c:v", asked.encoder->ffmpeg});
        AddRateControl();
        AddKeyInterval();
        if (m_profile.h264.bPreset) {
            AddPresets();
        }
        // Still empty when presets are off, the profile's position is outside the list, or its
        // entry is the empty "none". Adding the words regardless would put a second -pix_fmt after
        // high10's yuv420p10le and undo it.
        if (asked.pixelFormat.empty()) {
            asked.pixelFormat = kPlayablePixelFormat;
            Add({"-pix_fmt", kPlayablePixelFormat});
        }
        AddSize();
        AddFramerate();
    }

    // Writes the one rate-control mode the profile chose. When the mapper yields none, no words
    // are added and rateControl stays empty in the record.
    void AddRateControl() {
        const auto ask =
            RateControl(WarningCode::FfmpegNoRateControl, WarningCode::FfmpegNotBitrate, {"-b:v"});
        if (!ask) {
            return;
        }
        m_asked.video->rateControl = ExportAsk::RateControl{ask->kind, ask->value};
        const std::string value = std::to_string(ask->value);
        // There is no default, so compilers that warn about unhandled enumerators point here when
        // a kind is added.
        switch (ask->kind) {
        case h264_tables::RateControl::ConstantQuantizer:
            Add({"-qp", value});
            return;
        case h264_tables::RateControl::AverageBitrate:
            // The value is in kbit/s and FFmpeg reads "k" as a thousand: 2500 becomes "2500k", or
            // 2500000 bit/s. The quantizer above takes no suffix.
            Add({"-b:v", value + "k"});
            return;
        case h264_tables::RateControl::ConstantBitrate:
            // A one-second buffer; nal-hrd=cbr makes x264 signal CBR and pad to the rate.
            Add({"-b:v", value + "k", "-minrate", value + "k", "-maxrate", value + "k", "-bufsize",
                 value + "k", "-x264-params", "nal-hrd=cbr"});
            return;
        }
    }

    void AddKeyInterval() {
        // Only negative values are refused; 0 is passed on as "-g 0". The interval is sent whether
        // or not the profile's presets are enabled.
        if (m_profile.h264.maxKeyInt < 0) {
            Warn(profile_format::ElementOf<kH264, &H264Params::maxKeyInt>(),
                 WarningCode::FfmpegNegative, {"-g"});
            return;
        }
        m_asked.video->keyInterval = m_profile.h264.maxKeyInt;
        Add({"-g", std::to_string(m_profile.h264.maxKeyInt)});
    }

    // Checks a preset, profile or tune number against the page's list, warning with the list's
    // length and the option left out. With the 11 presets, 0 to 10 pass and 11 warns. The position
    // returned fits the matching FFmpeg table too, as the static_asserts hold them to one length.
    template <std::size_t N>
    std::optional<std::size_t>
    PresetPosition(const profile_format::Element& field, std::uint8_t value,
                   const std::array<std::string_view, N>& page, std::string_view option) {
        const std::optional<std::size_t> position = ListPosition(value, N);
        if (!position) {
            Warn(field, WarningCode::FfmpegOutsideListOf,
                 {std::to_string(page.size()), std::string(option)});
        }
        return position;
    }

    // The three settings are independent: one outside its list is warned about and skipped while
    // the others still apply. An empty table entry is a valid choice of no option and passes
    // without a warning.
    void AddPresets() {
        const H264Params& h264 = m_profile.h264;
        if (const auto preset =
                PresetPosition(profile_format::ElementOf<kH264, &H264Params::preset>(), h264.preset,
                               h264_tables::kPresets, "-preset");
            preset && !kX264Presets[*preset].empty()) {
            Add({"-preset", kX264Presets[*preset]});
        }
        if (const auto profile =
                PresetPosition(profile_format::ElementOf<kH264, &H264Params::profile>(),
                               h264.profile, h264_tables::kProfiles, "-profile:v");
            profile && !kX264Profiles[*profile].name.empty()) {
            m_asked.video->h264Profile = kX264Profiles[*profile].name;
            // Recording the format here is what tells AddVideo to leave out its own. Position 3
            // yields "-profile:v high10 -pix_fmt yuv420p10le".
            m_asked.video->pixelFormat = kX264Profiles[*profile].pixelFormat;
            Add({"-profile:v", kX264Profiles[*profile].name, "-pix_fmt",
                 kX264Profiles[*profile].pixelFormat});
        }
        if (const auto tune = PresetPosition(profile_format::ElementOf<kH264, &H264Params::tune>(),
                                             h264.tune, h264_tables::kTunes, "-tune");
            tune && !kX264Tunes[*tune].empty()) {
            Add({"-tune", kX264Tunes[*tune]});
        }
    }

    void AddSize() {
        const CommonParams& common = m_profile.common;
        if (!FixedSize(WarningCode::FfmpegNotPictureSize, {"-s"})) {
            return;
        }
        // Exactly that many square pixels, as the HandBrake export gives: -s alone would keep
        // the input's display aspect through the sample aspect ratio.
        m_asked.video->size = ExportAsk::Size{common.width, common.height};
        const std::string width = std::to_string(common.width);
        const std::string height = std::to_string(common.height);
        // Giving the display aspect the same numbers as the picture size makes the sample aspect
        // 1:1, for example "-s 720x576 -aspect 720:576".
        Add({"-s", width + "x" + height, "-aspect", width + ":" + height});
    }

    void AddFramerate() {
        if (!FixedFramerate(WarningCode::FfmpegNotFrameRate, {"-r"})) {
            return;
        }
        // Without a fixed frame-rate mode, FLV and MPEG-TS outputs keep the source's
        // timing and drop frames instead of repeating them.
        m_asked.video->rate = FrameRate(m_profile.common.framerate);
        // The words reuse the recorded text, so both say the same: 29.97 is "30000/1001" in each.
        Add({"-r", m_asked.video->rate, "-fps_mode", "cfr"});
    }

    void AddAudio() {
        ExportAsk::Audio& asked = *m_asked.audio;
        asked.codec = m_profile.common.audioEncoder;
        // One position serves kAudio and kAudioCodecs alike, since encoder_names.h asserts that
        // they share an order. With no position, neither codec nor bitrate is asked and the
        // encoder stays null in the record.
        const std::optional<std::size_t> codec = AudioCodec(WarningCode::FfmpegNoAudioEncoder);
        if (!codec) {
            return;
        }
        asked.encoder = &encoder_names::kAudio[*codec];
        Add({"-c:a", asked.encoder->ffmpeg});
        const bool aac = codec_names::kAudioCodecs[*codec] == kAacCodec;
        if (aac) {
            AddAacProfile();
        }
        // The bitrate in the AAC settings is used for MP3 as well. It is already in bit/s and so
        // goes without the "k" of the video rate: 128000 becomes "-b:a 128000".
        if (m_profile.aac.bitrate <= 0) {
            Warn(profile_format::ElementOf<kAac, &AACParams::bitrate>(),
                 WarningCode::FfmpegNotBitrate, {"-b:a"});
        } else {
            asked.bitrate = m_profile.aac.bitrate;
            Add({"-b:a", std::to_string(m_profile.aac.bitrate)});
        }
        if (aac) {
            AddAacOutput();
        }
    }

    // Picks the -profile:a name from the table by MPEG version and object type. Any early return
    // leaves the option out with a warning and the record's aacProfile empty.
    void AddAacProfile() {
        const AACParams& params = m_profile.aac;
        const auto version = ListPosition(params.mpegVersion, kAacProfiles.size());
        if (!version) {
            Warn(profile_format::ElementOf<kAac, &AACParams::mpegVersion>(),
                 WarningCode::FfmpegOutsideList, {"-profile:a"});
            return;
        }
        const auto type =
            ListPosition(std::int64_t{params.objectType} - 1, kAacProfiles[*version].size());
        if (!type) {
            Warn(profile_format::ElementOf<kAac, &AACParams::objectType>(),
                 WarningCode::FfmpegOutsideList, {"-profile:a"});
            return;
        }
        // Version 0 with object type 2 reads [0][1], "aac_low"; version 1 with the same type reads
        // [1][1], "mpeg2_aac_low", which is sent and also warned about below. Version 1 with type
        // 1 finds an empty name and sends nothing.
        const AacProfile& option = kAacProfiles[*version][*type];
        // Both warnings that use these words move them out, which works because the first one
        // returns.
        std::vector<std::string> described{std::string(aac_tables::kMpegVersions[*version]),
                                           std::string(aac_tables::kObjectTypes[*type])};
        const profile_format::Element& objectType =
            profile_format::ElementOf<kAac, &AACParams::objectType>();
        if (option.name.empty()) {
            Warn(objectType, WarningCode::FfmpegNoAacProfile, std::move(described));
            return;
        }
        m_asked.audio->aacProfile = option.name;
        Add({"-profile:a", option.name});
        if (option.experimental) {
            Add({"-strict:a", "experimental"});
        }
        if (option.markedMpeg4) {
            Warn(objectType, WarningCode::FfmpegMarkedMpeg4, std::move(described));
        }
    }

    void AddAacOutput() {
        // Checked against the profile's list but also used on kAacOutputFormats, asserted above to
        // be as long. Position 0 is empty there and leaves the framing to the container without a
        // warning.
        const auto output = ListPosition(m_profile.aac.outputType, aac_tables::kOutputTypes.size());
        if (!output) {
            Warn(profile_format::ElementOf<kAac, &AACParams::outputType>(),
                 WarningCode::FfmpegOutputFormatToContainer);
        } else if (const std::string_view format = kAacOutputFormats[*output]; !format.empty()) {
            if (m_profile.common.enableVideo) {
                // The muxer takes one audio stream; MPEG-TS would carry AAC in ADTS anyway.
                Warn(profile_format::ElementOf<kAac, &AACParams::outputType>(),
                     WarningCode::FfmpegNeedsAudioOnly,
                     {std::string(aac_tables::kOutputTypes[*output]), std::string(format)});
            } else {
                // Set only when "-f" is really sent, so an empty format in the record means the
                // output's container decides.
                m_asked.format = format;
                Add({"-f", format});
            }
        }
    }

    Options m_options;
    // Kept apart from m_options while the steps fill it; Run moves it into m_options.asked at the
    // end.
    ExportAsk m_asked;
};

} // namespace

std::string FrameRate(double rate) {
    // NTSC is tried first because 29.97 is also exactly 2997/100 as a double, and that fraction
    // would miss the true 30000/1001.
    if (std::optional<std::string> ntsc = NtscFraction(rate)) {
        return *ntsc;
    }
    std::string decimal = json_text::Number(rate);
    // The fraction must be strictly shorter to win. For 100/3, "100/3" beats a long run of
    // decimals; for 12.5, "25/2" is no shorter than "12.5", so the decimal stays.
    if (std::optional<std::string> fraction = ExactFraction(rate);
        fraction && fraction->size() < decimal.size()) {
        return *fraction;
    }
    return decimal;
}

Options ForProfile(const ProfileSettings& profile) {
    return CBuilder(profile).Run();
}

} // namespace ffmpeg_args
