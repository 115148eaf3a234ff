/*
 * Judges a finished encode by laying what was asked beside what the output holds, one row per
 * fact, and marking the rows that missed. CompareEncode builds a comparer and calls Run, which
 * adds the container, video, audio and file size in that order. The asked value comes from the
 * profile, or from the input where the profile leaves a fact open. Each step appends a row, fills
 * in what was got and then judges it, so judging has to come last. Notes gather along the way, and
 * rows with nothing asked and nothing got are dropped at the end.
 */
#include "encode/encode_report.h"

#include "encode/test_encode_command.h"
#include "export/encoder_names.h"
#include "fs/number_text.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <numeric>
#include <string_view>

namespace {

// A -profile option and ffprobe's names for the profile, lowest first. x264 takes its
// profile as a ceiling: a clip that needs none of High's tools comes out as a lower one.
struct ProfileName {
    std::string_view option;
    std::string_view probed;
    std::string_view alsoProbed; // the same level under another name; empty: none
};
// The order carries meaning: AddH264Profile uses an entry's index as its rank, so a new profile
// has to go in at its place between the lower and the higher ones.
constexpr std::array<ProfileName, 4> kH264Profiles{{
    {"baseline", "Baseline", "Constrained Baseline"},
    {"main", "Main", ""},
    {"high", "High", ""},
    {"high10", "High 10", ""},
}};
// Looked up by option alone, so two options may share a probed name: both LC entries expect "LC".
// Unlike the H.264 table, the order means nothing here, as the probed name has to match exactly.
constexpr std::array<ProfileName, 4> kAacProfiles{{
    {"aac_low", "LC", ""},
    {"mpeg2_aac_low", "LC", ""},
    {"aac_main", "Main", ""},
    {"aac_ltp", "LTP", ""},
}};

// Put before an asked value that is a ceiling. Such rows are judged by rank or number, never by
// comparing this text with what was got.
constexpr std::string_view kAtMost = "\u2264 ";
constexpr double kPercent = 100.0;
constexpr double kKilo = 1000.0;

// Linear search by whichever string_view member is passed, giving the first match or null. The
// pointer goes into the table itself, so it stays good as long as the table does; the tables here
// are static.
template <typename Entry, std::size_t N>
const Entry* Find(const std::array<Entry, N>& table, std::string_view key,
                  std::string_view Entry::*field) {
    const auto found = std::find_if(table.begin(), table.end(),
                                    [&](const Entry& entry) { return entry.*field == key; });
    return found == table.end() ? nullptr : &*found;
}

// A rate or ratio kept as whole numbers, so that 30000/1001 stays exact. The default 0/0 means
// unknown; check Known() before Value(), which divides by the denominator.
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

// Lowest terms make equal ratios equal as text too: 50/2 and 25/1 both become 25/1. The gcd is
// zero only when both numbers are, and that case turns into an unknown fraction instead of a
// division by zero.
Fraction Reduced(std::int64_t numerator, std::int64_t denominator) {
    const std::int64_t divisor = std::gcd(numerator, denominator);
    return divisor == 0 ? Fraction{} : Fraction{numerator / divisor, denominator / divisor};
}

// Decimals beyond this give no exact fraction within 64 bits.
constexpr std::size_t kMaxDecimals = 9;

// "30000/1001", "25" or "12.5", as -r takes them; unknown for anything else.
Fraction FractionOf(std::string_view text) {
    // A slash is looked for first, so the decimal branch below sees only text without one.
    const std::size_t slash = text.find('/');
    if (slash != std::string_view::npos) {
        const auto numerator =
            number_text::ReadNumber<std::int64_t>(text.substr(0, slash), number_text::kPlain);
        const auto denominator =
            number_text::ReadNumber<std::int64_t>(text.substr(slash + 1), number_text::kPlain);
        // Both halves have to parse and be above zero; "30/0" or "/25" gives an unknown fraction,
        // which the callers take as no rate to compare with.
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
        // Dropping the point and scaling by ten for each decimal avoids floating point: "12.5"
        // becomes digits "125" over 10, reduced to 25/2. Text with no point keeps the denominator
        // 1, so "25" gives 25/1.
        digits.erase(point, 1);
        for (std::size_t i = point + 1; i < text.size(); ++i) {
            denominator *= 10;
        }
    }
    const auto numerator = number_text::ReadNumber<std::int64_t>(digits, number_text::kPlain);
    return numerator && *numerator > 0 ? Reduced(*numerator, denominator) : Fraction{};
}

// Rounds for display only; CompareBitrate judges the unrounded numbers, so two rows that read
// alike may still differ slightly.
std::string Kbps(double kbps) {
    char text[32];
    std::snprintf(text, sizeof text, "%.0f kbit/s", kbps);
    return text;
}

// "1400000 B (1.4 MB)": the exact count, and beside it one a person reads at a glance.
std::string Bytes(std::int64_t bytes) {
    std::string text = std::to_string(bytes) + " B";
    const auto amount = static_cast<double>(bytes);
    // Below 1000 bytes the exact count is short enough alone: 999 gives "999 B", while 1500 gives
    // "1500 B (1.5 kB)". The units are decimal, so MB starts at 1000000.
    if (amount >= kKilo) {
        const bool mega = amount >= kKilo * kKilo;
        char shown[32];
        std::snprintf(shown, sizeof shown, " (%.1f %s)", amount / (mega ? kKilo * kKilo : kKilo),
                      mega ? "MB" : "kB");
        text += shown;
    }
    return text;
}

std::string Size(int width, int height) {
    return std::to_string(width) + "x" + std::to_string(height);
}

// Collects the rows of one comparison. It keeps references to its arguments, so they have to
// outlive it, and it is good for a single Run.
class CComparer {
public:
    CComparer(const ExportAsk& asked, const TestEncodeRequest& request,
              const std::optional<MediaFacts>& input, const MediaFacts& output)
        : m_request(request), m_input(input), m_output(output), m_asked(asked) {}

    EncodeReport Run() {
        AddContainer();
        AddVideo();
        AddAudio();
        EncodeRow& size = Add(EncodeFact::FileSize);
        size.got = Bytes(m_output.fileBytes);
        // A row that asked nothing and got nothing tells the reader nothing. Rows with a demand
        // stay even when got is empty, since the missing value is the finding. Waiting until here
        // lets the steps above add their rows without testing first.
        std::erase_if(m_report.rows, [](const EncodeRow& row) {
            return row.asked == EncodeRow::Asked::Nothing && row.got.empty();
        });
        // A member is not moved on return by itself, so without std::move the whole report would
        // be copied. It leaves m_report emptied, hence one Run per comparer.
        return std::move(m_report);
    }

private:
    // The reference points into the vector and the next Add may reallocate it. Finish with one
    // row, judging included, before adding another.
    EncodeRow& Add(EncodeFact fact) {
        m_report.rows.push_back(EncodeRow{fact, EncodeRow::Asked::Nothing, {}, {}, {}});
        return m_report.rows.back();
    }

    // A row asking value of the profile, or of the input when value is empty; one the
    // export cannot pass on (not mapped) is not judged.
    EncodeRow& AddAsked(EncodeFact fact, const std::string& value, const std::string& fromInput,
                        bool mapped = true) {
        EncodeRow& row = Add(fact);
        // The profile's own value wins over the input's. Only that value can be unmapped: a row
        // that follows the input is judged even when mapped is false. With both texts empty the
        // row stays at Nothing and merely shows what was got.
        if (!value.empty()) {
            row.asked = mapped ? EncodeRow::Asked::Value : EncodeRow::Asked::NotMapped;
            row.askedValue = value;
        } else if (!fromInput.empty()) {
            row.asked = EncodeRow::Asked::FromInput;
            row.askedValue = fromInput;
        }
        return row;
    }

    // Compares the texts exactly, so both sides have to be formatted the same way and row.got has
    // to be set before the call. An empty got against an asked value is a miss.
    static void MissUnlessSame(EncodeRow& row) {
        if (row.asked != EncodeRow::Asked::Nothing && !IsNotMapped(row) &&
            row.askedValue != row.got) {
            row.miss = EncodeRow::Miss{};
        }
    }

    // askedKbps has to be above zero, as it is divided by; both callers test that first. An output
    // without a known bitrate misses with no amount, since there is nothing to measure the
    // distance from.
    static void CompareBitrate(EncodeRow& row, double askedKbps, const std::optional<double>& got) {
        if (!got) {
            row.miss = EncodeRow::Miss{};
            return;
        }
        row.got = Kbps(*got);
        // Signed share of the asked value: 1120 got for 1000 asked is 0.12, within the 0.15
        // tolerance, while 800 is -0.2 and is stored as a miss of -20 percent.
        const double off = *got / askedKbps - 1.0;
        if (std::abs(off) > kBitrateTolerance) {
            row.miss = EncodeRow::Miss{EncodeRow::Unit::Percent, off * kPercent};
        }
    }

    void AddContainer() {
        EncodeRow& row = AddAsked(EncodeFact::Container, m_asked.format, {});
        // ffprobe names a family of formats ("matroska,webm"); the output is the asked one
        // when the family holds its name, and otherwise the first known one it holds.
        const auto probedAs = [this](const encoder_names::Format& format) {
            return encoder_names::ProbedAs(format, m_output.formatName);
        };
        const encoder_names::Format* asked = encoder_names::Find(
            encoder_names::kFormats, m_asked.format, &encoder_names::Format::name);
        const auto other =
            std::find_if(encoder_names::kFormats.begin(), encoder_names::kFormats.end(), probedAs);
        // The asked format is tried before the table search because one family can match several
        // known formats. Taking the first match straight away could name a sibling of the asked
        // one and report a miss that is none. If no known format matches, ffprobe's own text is
        // shown.
        row.got = asked != nullptr && probedAs(*asked)     ? std::string(asked->name)
                  : other != encoder_names::kFormats.end() ? std::string(other->name)
                                                           : m_output.formatName;
        MissUnlessSame(row);
    }

    // probed: ffprobe's name for the asked codec; empty with unmapped, the profile's codec
    // no encoder takes.
    void AddCodec(EncodeFact fact, bool none, std::string_view probed, std::string_view unmapped,
                  const std::string& got) {
        EncodeRow& row = Add(fact);
        row.got = got;
        // Tested first, since an unmapped codec can be neither expected nor compared. The note
        // carries the codec's name, and the NotMapped row by itself keeps AllGot from being true.
        if (!unmapped.empty()) {
            row.asked = EncodeRow::Asked::NotMapped;
            row.askedValue = unmapped;
            m_report.notes.push_back(EncodeNote{fact == EncodeFact::VideoCodec
                                                    ? EncodeNote::Kind::VideoNotMapped
                                                    : EncodeNote::Kind::AudioNotMapped,
                                                std::string(unmapped),
                                                {}});
            return;
        }
        // Here the absence of a stream is what was asked, so an empty got is right and any codec
        // found is the miss.
        if (none) {
            row.asked = EncodeRow::Asked::NoStream;
            if (!got.empty()) {
                row.miss = EncodeRow::Miss{};
            }
            return;
        }
        // With neither an encoder nor a codec name there is no demand, and the row only shows the
        // output's codec.
        if (!probed.empty()) {
            row.asked = EncodeRow::Asked::Value;
            row.askedValue = probed;
            MissUnlessSame(row);
        }
    }

    // The input's picture, or the built-in pattern's; nothing when the input has none.
    struct Picture {
        int width = 0;
        int height = 0;
        Fraction rate;
        Fraction pixel; // the sample aspect ratio
    };
    // Three cases: no input file means the built-in pattern, whose size and rate are constants
    // with square pixels; a file with known video gives its own values; a file with no facts or no
    // video gives nothing, and rows that would follow the input then ask nothing.
    std::optional<Picture> InputPicture() const {
        if (m_request.inputFile.empty()) {
            return Picture{TestEncodeRequest::kPatternWidth, TestEncodeRequest::kPatternHeight,
                           Fraction{TestEncodeRequest::kPatternRate, 1}, Fraction{1, 1}};
        }
        if (!m_input || !m_input->video) {
            return std::nullopt;
        }
        const MediaFacts::Video& video = *m_input->video;
        return Picture{video.width, video.height,
                       Reduced(video.rateNumerator, video.rateDenominator), PixelOf(video)};
    }

    // A sample aspect of 0/0 says nothing about the pixels, so they are taken as square. This
    // keeps the shape computable from width and height alone.
    static Fraction PixelOf(const MediaFacts::Video& video) {
        const Fraction pixel = Reduced(video.sampleAspectWidth, video.sampleAspectHeight);
        return pixel.Known() ? pixel : Fraction{1, 1};
    }

    // The shape as displayed, which is the stored size stretched by the pixel's shape: 720x576
    // with 16:15 pixels gives 11520:8640, reduced to 4:3. Widening to 64 bits comes before the
    // multiplication, so the products do not overflow an int.
    static Fraction ShapeOf(int width, int height, const Fraction& pixel) {
        return Reduced(std::int64_t{width} * pixel.numerator,
                       std::int64_t{height} * pixel.denominator);
    }

    // A media file without such a stream: no encoder settings can make one, so the
    // profile is not judged by it.
    bool InputHasNo(EncodeFact codec, bool hasStream, const std::string& got) {
        // Needs proof that the stream is absent: the built-in pattern, or a file whose facts were
        // not given, returns false and the profile is judged as usual.
        if (m_request.inputFile.empty() || !m_input || hasStream) {
            return false;
        }
        // On true this is the only row for the stream; the callers return at once, so size, rate
        // or bitrate are not reported as missed.
        EncodeRow& row = Add(codec);
        row.asked = EncodeRow::Asked::InputHasNone;
        row.got = got;
        return true;
    }

    void AddVideo() {
        const std::optional<MediaFacts::Video>& got = m_output.video;
        const std::string codec = got ? got->codec : std::string();
        const bool noVideo = !m_asked.video;
        if (!noVideo && InputHasNo(EncodeFact::VideoCodec, m_input && m_input->video, codec)) {
            return;
        }
        const ExportAsk::Video asked = m_asked.video.value_or(ExportAsk::Video{});
        const bool mapped = asked.encoder != nullptr;
        AddCodec(EncodeFact::VideoCodec, noVideo, mapped ? asked.encoder->probed : "",
                 noVideo || mapped ? "" : asked.codec, codec);
        if (noVideo) {
            return;
        }
        AddH264Profile(asked.h264Profile);
        EncodeRow& format = AddAsked(EncodeFact::PixelFormat, asked.pixelFormat, {});
        format.got = got ? got->pixelFormat : std::string();
        MissUnlessSame(format);
        AddSampling(asked.pixelFormat);

        const auto input = InputPicture();
        const std::string fixedSize =
            asked.size ? Size(asked.size->width, asked.size->height) : std::string();
        EncodeRow& size = AddAsked(EncodeFact::Size, fixedSize,
                                   input ? Size(input->width, input->height) : "", mapped);
        size.got = got ? Size(got->width, got->height) : std::string();
        MissUnlessSame(size);
        AddShape(input, asked.size.has_value());

        // The profile's rate comes first, then the input's. A profile rate that cannot be read
        // stays unknown and does not fall back to the input's; the rate and count rows then ask
        // nothing.
        const Fraction askedRate = !asked.rate.empty() ? FractionOf(asked.rate)
                                   : input             ? input->rate
                                                       : Fraction{};
        NoteVariableRate();
        AddFrameRate(askedRate, !asked.rate.empty(), mapped);
        // A count based on the input's rate can be judged without a mapped encoder. Only a rate
        // set by the profile depends on the export passing it on.
        AddFrameCount(askedRate, mapped || asked.rate.empty());
        AddKeyframeGap(asked.keyInterval.value_or(0));
        EncodeRow& bitrate = Add(EncodeFact::VideoBitrate);
        if (got && got->kbps) {
            bitrate.got = Kbps(*got->kbps);
        }
        // Only a rate control whose value is a bitrate sets a target. For any other kind the
        // number means something else, so the bitrate is shown without being judged.
        if (asked.rateControl &&
            h264_tables::ValueOf(asked.rateControl->kind) == h264_tables::RateValue::Bitrate &&
            asked.rateControl->value > 0) {
            const auto kbps = static_cast<double>(asked.rateControl->value);
            bitrate.asked = EncodeRow::Asked::Value;
            bitrate.askedValue = Kbps(kbps);
            CompareBitrate(bitrate, kbps, got ? got->kbps : std::nullopt);
        }
    }

    // The bit depth and chroma subsampling of the asked pixel format, beside the output's.
    void AddSampling(const std::string& pixelFormat) {
        // Names outside the pixel format table give null and then an empty text. An unknown asked
        // format therefore asks nothing, while an unknown output format misses if something was
        // asked.
        const auto sampling = [](std::string_view name) {
            return encoder_names::Find(encoder_names::kPixelFormats, name,
                                       &encoder_names::PixelFormat::name);
        };
        const encoder_names::PixelFormat* asked = sampling(pixelFormat);
        const encoder_names::PixelFormat* got =
            m_output.video ? sampling(m_output.video->pixelFormat) : nullptr;
        const auto depth = [](const encoder_names::PixelFormat* format) {
            return format != nullptr ? std::to_string(format->bitDepth) + " bit" : std::string();
        };
        const auto chroma = [](const encoder_names::PixelFormat* format) {
            return format != nullptr ? std::string(format->chroma) : std::string();
        };
        EncodeRow& bits = AddAsked(EncodeFact::BitDepth, depth(asked), {});
        bits.got = depth(got);
        MissUnlessSame(bits);
        EncodeRow& subsampling = AddAsked(EncodeFact::Chroma, chroma(asked), {});
        subsampling.got = chroma(got);
        MissUnlessSame(subsampling);
    }

    // The picture keeps a media input's shape; a fixed size asks square pixels of its own.
    void AddShape(const std::optional<Picture>& input, bool fixedSize) {
        const std::optional<MediaFacts::Video>& got = m_output.video;
        const auto text = [](const Fraction& ratio) {
            return ratio.Known()
                       ? std::to_string(ratio.numerator) + ":" + std::to_string(ratio.denominator)
                       : std::string();
        };
        // Without output video both fractions stay unknown and their texts empty.
        const Fraction gotPixel = got ? PixelOf(*got) : Fraction{};
        const Fraction gotShape = got ? ShapeOf(got->width, got->height, gotPixel) : Fraction{};
        // The built-in pattern's shape is no person's picture: a profile for 4:3 sources
        // is not told it stretches it.
        const Fraction inputShape = input && !m_request.inputFile.empty()
                                        ? ShapeOf(input->width, input->height, input->pixel)
                                        : Fraction{};

        EncodeRow& shape = AddAsked(EncodeFact::DisplayAspect, {}, text(inputShape));
        shape.got = text(gotShape);
        // FromInput is set only when inputShape had a text, so its value is there to divide by.
        // The shapes are compared as numbers, not texts: 683:384 and 16:9 read differently but are
        // within the tolerance. A 4:3 input that comes out as 16:9 is off by a third and misses.
        if (shape.asked == EncodeRow::Asked::FromInput &&
            (!gotShape.Known() ||
             std::abs(gotShape.Value() / inputShape.Value() - 1.0) > kAspectTolerance)) {
            shape.miss = EncodeRow::Miss{};
            m_report.notes.push_back(
                EncodeNote{EncodeNote::Kind::Stretched, shape.askedValue, shape.got});
        }
        // Checked apart from the shape, since an output can keep the right shape with pixels that
        // are not the asked ones.
        EncodeRow& pixel = AddAsked(EncodeFact::SampleAspect, fixedSize ? "1:1" : "",
                                    input ? text(input->pixel) : "");
        pixel.got = text(gotPixel);
        MissUnlessSame(pixel);
    }

    void NoteVariableRate() {
        if (m_request.inputFile.empty() || !m_input || !m_input->video) {
            return;
        }
        const MediaFacts::Video& video = *m_input->video;
        const Fraction nominal = Reduced(video.rateNumerator, video.rateDenominator);
        const Fraction average = Reduced(video.averageRateNumerator, video.averageRateDenominator);
        // Off by more than one percent counts: nominal 30/1 with average 27/1 is off by 0.1 and
        // gets a note, 30/1 with 2997/100 is off by 0.001 and does not. Only a note is added; no
        // row is marked as missed by it.
        if (nominal.Known() && average.Known() &&
            std::abs(average.Value() / nominal.Value() - 1.0) > kVariableRateTolerance) {
            m_report.notes.push_back(
                EncodeNote{EncodeNote::Kind::VariableRateInput, nominal.Text(), average.Text()});
        }
    }

    void AddH264Profile(std::string_view option) {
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
        // An option outside the table sets no ceiling, so the row only shows the output's profile.
        const ProfileName* asked = Find(kH264Profiles, option, &ProfileName::option);
        if (asked == nullptr) {
            return;
        }
        row.asked = EncodeRow::Asked::Value;
        row.askedValue = std::string(kAtMost) + std::string(asked->probed);
        const auto got = rank(row.got);
        // A lower rank than asked is fine: "Main" (1) meets "high" (2), while "High 10" (3) misses
        // it. A name like "High 4:4:4 Predictive" has no rank and misses. The rank of the asked
        // entry can be dereferenced unchecked because its name comes from the same table.
        if (!got || *got > *rank(asked->probed)) {
            row.miss = EncodeRow::Miss{};
        }
    }

    void AddFrameRate(const Fraction& asked, bool fixed, bool mapped) {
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
        // The order matters: a rate taken from the input is FromInput whatever mapped says, and
        // only a fixed one can be unmapped.
        row.asked = !fixed   ? EncodeRow::Asked::FromInput
                    : mapped ? EncodeRow::Asked::Value
                             : EncodeRow::Asked::NotMapped;
        row.askedValue = asked.Text();
        if (IsNotMapped(row)) {
            return;
        }
        // Cross-multiplying whole numbers makes the test exact, with no tolerance: 30000/1001
        // against 2997/100 compares 3000000 with 2999997 and misses, though both read as 29.97.
        // The amount is the signed difference in frames per second.
        if (!gotRate.Known()) {
            row.miss = EncodeRow::Miss{};
        } else if (gotRate.numerator * asked.denominator != asked.numerator * gotRate.denominator) {
            row.miss = EncodeRow::Miss{EncodeRow::Unit::PerSecond, gotRate.Value() - asked.Value()};
        }
    }

    void AddFrameCount(const Fraction& rate, bool mapped) {
        EncodeRow& row = Add(EncodeFact::FrameCount);
        const std::optional<MediaFacts::Video>& got = m_output.video;
        if (got) {
            row.got = std::to_string(got->frames);
        }
        if (!rate.Known()) {
            return;
        }
        double seconds = m_request.seconds;
        // An input shorter than the requested length cannot fill it, so the shorter of the two
        // counts.
        if (m_input && m_input->seconds) {
            seconds = std::min(seconds, *m_input->seconds);
        }
        // Two seconds at 30000/1001 is 59.94, rounded to 60 frames; with a slack of one, 59 to 61
        // pass. The row is marked Value even when the rate came from the input, because the count
        // itself is computed here.
        const auto asked = static_cast<std::int64_t>(std::llround(seconds * rate.Value()));
        row.asked = mapped ? EncodeRow::Asked::Value : EncodeRow::Asked::NotMapped;
        row.askedValue = std::to_string(asked);
        if (IsNotMapped(row)) {
            return;
        }
        const std::int64_t frames = got ? got->frames : 0;
        if (std::abs(frames - asked) > kFrameCountSlack) {
            row.miss =
                EncodeRow::Miss{EncodeRow::Unit::Frames, static_cast<double>(frames - asked)};
        }
    }

    void AddKeyframeGap(std::int64_t most) {
        EncodeRow& row = Add(EncodeFact::KeyframeGap);
        const std::optional<MediaFacts::Video>& got = m_output.video;
        if (got && got->frames > 0) {
            row.got = std::to_string(got->largestKeyframeGap);
        }
        // Zero stands for no interval asked, as AddVideo passes it when the profile sets none; the
        // gap is then shown only.
        if (most <= 0) {
            return;
        }
        row.asked = EncodeRow::Asked::Value;
        row.askedValue = std::string(kAtMost) + std::to_string(most);
        // With no frames there is no gap to measure, so the miss has no amount. Otherwise only a
        // gap above the limit misses: 60 against 50 is 10 frames too many, and a smaller one is
        // fine.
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
        const bool noAudio = !m_asked.audio;
        // Same order as in AddVideo: the input's missing stream is settled first, then the codec,
        // and the rows after it are added only when audio was asked.
        if (!noAudio && InputHasNo(EncodeFact::AudioCodec, m_input && m_input->audio, codec)) {
            return;
        }
        const ExportAsk::Audio asked = m_asked.audio.value_or(ExportAsk::Audio{});
        const bool mapped = asked.encoder != nullptr;
        AddCodec(EncodeFact::AudioCodec, noAudio, mapped ? asked.encoder->probed : "",
                 noAudio || mapped ? "" : asked.codec, codec);
        if (noAudio) {
            return;
        }
        EncodeRow& profile = Add(EncodeFact::AacProfile);
        profile.got = got ? got->profile : std::string();
        if (const ProfileName* aac = Find(kAacProfiles, asked.aacProfile, &ProfileName::option)) {
            profile.asked = EncodeRow::Asked::Value;
            profile.askedValue = aac->probed;
            MissUnlessSame(profile);
        }

        EncodeRow& bitrate = Add(EncodeFact::AudioBitrate);
        if (got && got->kbps) {
            bitrate.got = Kbps(*got->kbps);
        }
        if (asked.bitrate && *asked.bitrate > 0) {
            // The audio bitrate is asked in bits per second and the output's is in kbit/s, so
            // 128000 becomes 128 before the two are compared.
            const double kbps = static_cast<double>(*asked.bitrate) / kKilo;
            bitrate.asked = EncodeRow::Asked::Value;
            bitrate.askedValue = Kbps(kbps);
            CompareBitrate(bitrate, kbps, got ? got->kbps : std::nullopt);
        }

        std::string inputRate;
        std::string inputChannels;
        // The built-in tone stands in as the input here, with one channel. When a file's audio
        // facts are not known, both texts stay empty and the two rows below ask nothing.
        if (m_request.inputFile.empty()) {
            inputRate = std::to_string(TestEncodeRequest::kToneSampleRate) + " Hz";
            inputChannels = "1";
        } else if (m_input && m_input->audio) {
            inputRate = std::to_string(m_input->audio->sampleRate) + " Hz";
            inputChannels = std::to_string(m_input->audio->channels);
        }
        // No profile value is passed for the sample rate or the channels, so the input is the only
        // thing they are measured against.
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
    const ExportAsk& m_asked;
    EncodeReport m_report;
};

} // namespace

// Looks at rows only: notes do not count, and neither do rows that asked nothing or whose input
// had no such stream. A report without rows counts as all got.
bool EncodeReport::AllGot() const {
    return std::none_of(rows.begin(), rows.end(),
                        [](const EncodeRow& row) { return row.miss || IsNotMapped(row); });
}

EncodeReport CompareEncode(const TestEncodeRequest& request, const std::optional<MediaFacts>& input,
                           const MediaFacts& output) {
    // What OutputAsk returns is bound by reference down to the comparer. That holds because the
    // report is finished and returned by value before this full expression ends.
    return CompareEncode(test_encode_command::OutputAsk(request), request, input, output);
}

EncodeReport CompareEncode(const ExportAsk& asked, const TestEncodeRequest& request,
                           const std::optional<MediaFacts>& input, const MediaFacts& output) {
    return CComparer(asked, request, input, output).Run();
}
