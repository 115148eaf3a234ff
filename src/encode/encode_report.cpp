#include "encode/encode_report.h"

#include "encode/number_in.h"
#include "encode/test_encode_command.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <numeric>
#include <string_view>

namespace {

// What ffprobe calls the output of each encoder FFmpeg is given.
struct CodecName {
    std::string_view encoder;
    std::string_view probed;
};
constexpr std::array<CodecName, 3> kCodecNames{{
    {"libx264", "h264"},
    {"aac", "aac"},
    {"libmp3lame", "mp3"},
}};

// A -profile option and ffprobe's names for the profile, lowest first. x264 takes its
// profile as a ceiling: a clip that needs none of High's tools comes out as a lower one.
struct ProfileName {
    std::string_view option;
    std::string_view probed;
    std::string_view alsoProbed; // the same level under another name; empty: none
};
constexpr std::array<ProfileName, 4> kH264Profiles{{
    {"baseline", "Baseline", "Constrained Baseline"},
    {"main", "Main", ""},
    {"high", "High", ""},
    {"high10", "High 10", ""},
}};
constexpr std::array<ProfileName, 4> kAacProfiles{{
    {"aac_low", "LC", ""},
    {"mpeg2_aac_low", "LC", ""},
    {"aac_main", "Main", ""},
    {"aac_ltp", "LTP", ""},
}};

// The name a container is chosen by, and ffprobe's name for what it reads back.
struct FormatName {
    std::string_view name;
    std::string_view probed;
};
constexpr std::array<FormatName, 5> kFormatNames{{
    {"mp4", "mov,mp4,m4a,3gp,3g2,mj2"},
    {"mkv", "matroska,webm"},
    {"flv", "flv"},
    {"ts", "mpegts"},
    {"adts", "aac"},
}};

constexpr std::string_view kAtMost = "\u2264 ";
constexpr double kPercent = 100.0;
constexpr double kKilo = 1000.0;

template <typename Entry, std::size_t N>
const Entry* Find(const std::array<Entry, N>& table, std::string_view key,
                  std::string_view Entry::*field) {
    const auto found = std::find_if(table.begin(), table.end(),
                                    [&](const Entry& entry) { return entry.*field == key; });
    return found == table.end() ? nullptr : &*found;
}

struct Fraction {
    std::int64_t numerator = 0;
    std::int64_t denominator = 0;

    bool Known() const { return denominator > 0; }
    double Value() const {
        return static_cast<double>(numerator) / static_cast<double>(denominator);
    }
    std::string Text() const {
        return std::to_string(numerator) + "/" + std::to_string(denominator);
    }
};

Fraction Reduced(std::int64_t numerator, std::int64_t denominator) {
    const std::int64_t divisor = std::gcd(numerator, denominator);
    return divisor == 0 ? Fraction{} : Fraction{numerator / divisor, denominator / divisor};
}

// Decimals beyond this give no exact fraction within 64 bits.
constexpr std::size_t kMaxDecimals = 9;

// "30000/1001", "25" or "12.5", as -r takes them; unknown for anything else.
Fraction FractionOf(std::string_view text) {
    const std::size_t slash = text.find('/');
    if (slash != std::string_view::npos) {
        const auto numerator = NumberIn<std::int64_t>(text.substr(0, slash));
        const auto denominator = NumberIn<std::int64_t>(text.substr(slash + 1));
        return numerator && denominator && *numerator > 0 && *denominator > 0
                   ? Reduced(*numerator, *denominator)
                   : Fraction{};
    }
    const std::size_t point = text.find('.');
    std::string digits(text);
    std::int64_t denominator = 1;
    if (point != std::string_view::npos) {
        if (text.size() - point - 1 > kMaxDecimals) {
            return Fraction{};
        }
        digits.erase(point, 1);
        for (std::size_t i = point + 1; i < text.size(); ++i) {
            denominator *= 10;
        }
    }
    const auto numerator = NumberIn<std::int64_t>(digits);
    return numerator && *numerator > 0 ? Reduced(*numerator, denominator) : Fraction{};
}

std::string Kbps(double kbps) {
    char text[32];
    std::snprintf(text, sizeof text, "%.0f kbit/s", kbps);
    return text;
}

std::string Size(int width, int height) {
    return std::to_string(width) + "x" + std::to_string(height);
}

// What the command's output options ask, read back from the words themselves so that the
// report judges exactly the command that ran.
struct Asked {
    bool noVideo = false;
    bool noAudio = false;
    std::string videoEncoder;
    std::string audioEncoder;
    std::string size;
    std::string rate;
    std::string videoBitrate; // "1000k"
    std::string keyInterval;
    std::string h264Profile;
    std::string pixelFormat;
    std::string aacProfile;
    std::string audioBitrate; // bit/s
    std::string format;
};

Asked AskedOf(const std::vector<std::string>& options) {
    Asked asked;
    const std::array<std::pair<std::string_view, std::string Asked::*>, 11> valued{{
        {"-c:v", &Asked::videoEncoder},
        {"-c:a", &Asked::audioEncoder},
        {"-s", &Asked::size},
        {"-r", &Asked::rate},
        {"-b:v", &Asked::videoBitrate},
        {"-g", &Asked::keyInterval},
        {"-profile:v", &Asked::h264Profile},
        {"-pix_fmt", &Asked::pixelFormat},
        {"-profile:a", &Asked::aacProfile},
        {"-b:a", &Asked::audioBitrate},
        {"-f", &Asked::format},
    }};
    for (std::size_t i = 0; i < options.size(); ++i) {
        asked.noVideo = asked.noVideo || options[i] == "-vn";
        asked.noAudio = asked.noAudio || options[i] == "-an";
        for (const auto& [option, member] : valued) {
            if (options[i] == option && i + 1 < options.size()) {
                asked.*member = options[++i];
                break;
            }
        }
    }
    return asked;
}

class CComparer {
public:
    CComparer(const TestEncodeRequest& request, const std::optional<MediaFacts>& input,
              const MediaFacts& output)
        : m_request(request), m_input(input), m_output(output),
          m_asked(AskedOf(test_encode_command::OutputOptions(request))) {}

    EncodeReport Run() {
        AddContainer();
        AddVideo();
        AddAudio();
        EncodeRow& size = Add(EncodeFact::FileSize);
        size.got = std::to_string(m_output.fileBytes) + " B";
        std::erase_if(m_report.rows, [](const EncodeRow& row) {
            return row.asked == EncodeRow::Asked::Nothing && row.got.empty();
        });
        return std::move(m_report);
    }

private:
    EncodeRow& Add(EncodeFact fact) {
        m_report.rows.push_back(EncodeRow{fact, EncodeRow::Asked::Nothing, {}, {}, {}});
        return m_report.rows.back();
    }

    // A row asking value of the profile, or of the input when value is empty.
    EncodeRow& AddAsked(EncodeFact fact, const std::string& value, const std::string& fromInput) {
        EncodeRow& row = Add(fact);
        if (!value.empty()) {
            row.asked = EncodeRow::Asked::Value;
            row.askedValue = value;
        } else if (!fromInput.empty()) {
            row.asked = EncodeRow::Asked::FromInput;
            row.askedValue = fromInput;
        }
        return row;
    }

    static void MissUnlessSame(EncodeRow& row) {
        if (row.asked != EncodeRow::Asked::Nothing && row.askedValue != row.got) {
            row.miss = EncodeRow::Miss{};
        }
    }

    static void CompareBitrate(EncodeRow& row, double askedKbps, const std::optional<double>& got) {
        if (!got) {
            row.miss = EncodeRow::Miss{};
            return;
        }
        row.got = Kbps(*got);
        const double off = *got / askedKbps - 1.0;
        if (std::abs(off) > kBitrateTolerance) {
            row.miss = EncodeRow::Miss{EncodeRow::Unit::Percent, off * kPercent};
        }
    }

    void AddContainer() {
        const std::string asked =
            !m_asked.format.empty() ? m_asked.format
                                    : std::string(test_encode_command::OutputExtension(m_request));
        EncodeRow& row = AddAsked(EncodeFact::Container, asked, {});
        const FormatName* probed = Find(kFormatNames, m_output.formatName, &FormatName::probed);
        row.got = probed != nullptr ? std::string(probed->name) : m_output.formatName;
        MissUnlessSame(row);
    }

    void AddCodec(EncodeFact fact, bool none, const std::string& encoder, const std::string& got) {
        EncodeRow& row = Add(fact);
        row.got = got;
        if (none) {
            row.asked = EncodeRow::Asked::NoStream;
            if (!got.empty()) {
                row.miss = EncodeRow::Miss{};
            }
            return;
        }
        if (const CodecName* codec = Find(kCodecNames, encoder, &CodecName::encoder)) {
            row.asked = EncodeRow::Asked::Value;
            row.askedValue = codec->probed;
            MissUnlessSame(row);
        }
    }

    // The input's picture, or the built-in pattern's; nothing when the input has none.
    std::optional<std::pair<std::string, Fraction>> InputPicture() const {
        if (m_request.inputFile.empty()) {
            return std::pair{
                Size(TestEncodeRequest::kPatternWidth, TestEncodeRequest::kPatternHeight),
                Fraction{TestEncodeRequest::kPatternRate, 1}};
        }
        if (!m_input || !m_input->video) {
            return std::nullopt;
        }
        const MediaFacts::Video& video = *m_input->video;
        return std::pair{Size(video.width, video.height),
                         Reduced(video.rateNumerator, video.rateDenominator)};
    }

    // A media file without such a stream: no encoder settings can make one, so the
    // profile is not judged by it.
    bool InputHasNo(EncodeFact codec, bool hasStream, const std::string& got) {
        if (m_request.inputFile.empty() || !m_input || hasStream) {
            return false;
        }
        EncodeRow& row = Add(codec);
        row.asked = EncodeRow::Asked::InputHasNone;
        row.got = got;
        return true;
    }

    void AddVideo() {
        const std::optional<MediaFacts::Video>& got = m_output.video;
        const std::string codec = got ? got->codec : std::string();
        if (!m_asked.noVideo &&
            InputHasNo(EncodeFact::VideoCodec, m_input && m_input->video, codec)) {
            return;
        }
        AddCodec(EncodeFact::VideoCodec, m_asked.noVideo, m_asked.videoEncoder, codec);
        if (m_asked.noVideo) {
            return;
        }
        AddH264Profile();
        EncodeRow& format = AddAsked(EncodeFact::PixelFormat, m_asked.pixelFormat, {});
        format.got = got ? got->pixelFormat : std::string();
        MissUnlessSame(format);

        const auto input = InputPicture();
        EncodeRow& size = AddAsked(EncodeFact::Size, m_asked.size, input ? input->first : "");
        size.got = got ? Size(got->width, got->height) : std::string();
        MissUnlessSame(size);

        const Fraction askedRate = !m_asked.rate.empty() ? FractionOf(m_asked.rate)
                                   : input               ? input->second
                                                         : Fraction{};
        AddFrameRate(askedRate);
        AddFrameCount(askedRate);
        AddKeyframeGap();
        EncodeRow& bitrate = Add(EncodeFact::VideoBitrate);
        if (got && got->kbps) {
            bitrate.got = Kbps(*got->kbps);
        }
        // "-b:v 1000k"
        std::string_view kilobits = m_asked.videoBitrate;
        if (kilobits.ends_with('k')) {
            kilobits.remove_suffix(1);
        }
        if (const auto asked = NumberIn<double>(kilobits); asked && *asked > 0) {
            bitrate.asked = EncodeRow::Asked::Value;
            bitrate.askedValue = Kbps(*asked);
            CompareBitrate(bitrate, *asked, got ? got->kbps : std::nullopt);
        }
    }

    void AddH264Profile() {
        EncodeRow& row = Add(EncodeFact::H264Profile);
        row.got = m_output.video ? m_output.video->profile : std::string();
        const auto rank = [](std::string_view name) -> std::optional<std::size_t> {
            for (std::size_t i = 0; i < kH264Profiles.size(); ++i) {
                if (kH264Profiles[i].probed == name || kH264Profiles[i].alsoProbed == name) {
                    return i;
                }
            }
            return std::nullopt;
        };
        const ProfileName* asked = Find(kH264Profiles, m_asked.h264Profile, &ProfileName::option);
        if (asked == nullptr) {
            return;
        }
        row.asked = EncodeRow::Asked::Value;
        row.askedValue = std::string(kAtMost) + std::string(asked->probed);
        const auto got = rank(row.got);
        if (!got || *got > *rank(asked->probed)) {
            row.miss = EncodeRow::Miss{};
        }
    }

    void AddFrameRate(const Fraction& asked) {
        EncodeRow& row = Add(EncodeFact::FrameRate);
        const std::optional<MediaFacts::Video>& got = m_output.video;
        const Fraction gotRate =
            got ? Reduced(got->rateNumerator, got->rateDenominator) : Fraction{};
        if (gotRate.Known()) {
            row.got = gotRate.Text();
        }
        if (!asked.Known()) {
            return;
        }
        row.asked = m_asked.rate.empty() ? EncodeRow::Asked::FromInput : EncodeRow::Asked::Value;
        row.askedValue = asked.Text();
        if (!gotRate.Known()) {
            row.miss = EncodeRow::Miss{};
        } else if (gotRate.numerator * asked.denominator != asked.numerator * gotRate.denominator) {
            row.miss = EncodeRow::Miss{EncodeRow::Unit::PerSecond, gotRate.Value() - asked.Value()};
        }
    }

    void AddFrameCount(const Fraction& rate) {
        EncodeRow& row = Add(EncodeFact::FrameCount);
        const std::optional<MediaFacts::Video>& got = m_output.video;
        if (got) {
            row.got = std::to_string(got->frames);
        }
        if (!rate.Known()) {
            return;
        }
        double seconds = m_request.seconds;
        if (m_input && m_input->seconds) {
            seconds = std::min(seconds, *m_input->seconds);
        }
        const auto asked = static_cast<std::int64_t>(std::llround(seconds * rate.Value()));
        row.asked = EncodeRow::Asked::Value;
        row.askedValue = std::to_string(asked);
        const std::int64_t frames = got ? got->frames : 0;
        if (std::abs(frames - asked) > kFrameCountSlack) {
            row.miss =
                EncodeRow::Miss{EncodeRow::Unit::Frames, static_cast<double>(frames - asked)};
        }
    }

    void AddKeyframeGap() {
        EncodeRow& row = Add(EncodeFact::KeyframeGap);
        const std::optional<MediaFacts::Video>& got = m_output.video;
        if (got && got->frames > 0) {
            row.got = std::to_string(got->largestKeyframeGap);
        }
        const std::int64_t most = NumberIn<std::int64_t>(m_asked.keyInterval).value_or(0);
        if (most <= 0) {
            return;
        }
        row.asked = EncodeRow::Asked::Value;
        row.askedValue = std::string(kAtMost) + m_asked.keyInterval;
        if (!got || got->frames == 0) {
            row.miss = EncodeRow::Miss{};
        } else if (got->largestKeyframeGap > most) {
            row.miss = EncodeRow::Miss{EncodeRow::Unit::Frames,
                                       static_cast<double>(got->largestKeyframeGap - most)};
        }
    }

    void AddAudio() {
        const std::optional<MediaFacts::Audio>& got = m_output.audio;
        const std::string codec = got ? got->codec : std::string();
        if (!m_asked.noAudio &&
            InputHasNo(EncodeFact::AudioCodec, m_input && m_input->audio, codec)) {
            return;
        }
        AddCodec(EncodeFact::AudioCodec, m_asked.noAudio, m_asked.audioEncoder, codec);
        if (m_asked.noAudio) {
            return;
        }
        EncodeRow& profile = Add(EncodeFact::AacProfile);
        profile.got = got ? got->profile : std::string();
        if (const ProfileName* asked =
                Find(kAacProfiles, m_asked.aacProfile, &ProfileName::option)) {
            profile.asked = EncodeRow::Asked::Value;
            profile.askedValue = asked->probed;
            MissUnlessSame(profile);
        }

        EncodeRow& bitrate = Add(EncodeFact::AudioBitrate);
        if (got && got->kbps) {
            bitrate.got = Kbps(*got->kbps);
        }
        if (const auto bits = NumberIn<double>(m_asked.audioBitrate); bits && *bits > 0) {
            const double asked = *bits / kKilo;
            bitrate.asked = EncodeRow::Asked::Value;
            bitrate.askedValue = Kbps(asked);
            CompareBitrate(bitrate, asked, got ? got->kbps : std::nullopt);
        }

        std::string inputRate;
        std::string inputChannels;
        if (m_request.inputFile.empty()) {
            inputRate = std::to_string(TestEncodeRequest::kToneSampleRate) + " Hz";
            inputChannels = "1";
        } else if (m_input && m_input->audio) {
            inputRate = std::to_string(m_input->audio->sampleRate) + " Hz";
            inputChannels = std::to_string(m_input->audio->channels);
        }
        EncodeRow& rate = AddAsked(EncodeFact::SampleRate, {}, inputRate);
        rate.got = got ? std::to_string(got->sampleRate) + " Hz" : std::string();
        MissUnlessSame(rate);
        EncodeRow& channels = AddAsked(EncodeFact::Channels, {}, inputChannels);
        channels.got = got ? std::to_string(got->channels) : std::string();
        MissUnlessSame(channels);
    }

    const TestEncodeRequest& m_request;
    const std::optional<MediaFacts>& m_input;
    const MediaFacts& m_output;
    Asked m_asked;
    EncodeReport m_report;
};

} // namespace

bool EncodeReport::AllGot() const {
    return std::none_of(rows.begin(), rows.end(), [](const EncodeRow& row) { return row.miss; });
}

EncodeReport CompareEncode(const TestEncodeRequest& request, const std::optional<MediaFacts>& input,
                           const MediaFacts& output) {
    return CComparer(request, input, output).Run();
}
