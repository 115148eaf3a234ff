/*
 * Builds the ffprobe command lines and reduces the JSON they print to a MediaFacts. ReadMediaFacts
 * first takes the container's facts and the first video and audio stream, then hands their indexes
 * to ReadPackets, which adds up what only packets can tell. That order matters, since the video
 * bitrate needs the frame rate read from the stream. Values ffprobe does not give become zero, an
 * empty text or an empty optional, and do not make the reading fail.
 */
#include "encode/media_facts.h"

#include "fs/number_text.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <algorithm>

namespace {

// These lists decide which keys the JSON holds. A key read further down but not asked for here
// would quietly come out as 0 or empty.
constexpr const char* kFormatEntries = "format=format_name,size,duration";
constexpr const char* kStreamEntries = "stream=index,codec_type,codec_name,profile,pix_fmt,width,"
                                       "height,sample_aspect_ratio,r_frame_rate,avg_frame_rate,"
                                       "sample_rate,channels,duration";
constexpr const char* kPacketEntries = "packet=stream_index,flags,size,duration_time";

constexpr double kBitsPerByte = 8.0;
constexpr double kBitsPerKilobit = 1000.0;

// ffprobe writes most numbers as strings ("48000"), some as numbers (channels); where it
// knows none it writes "N/A", read as 0.
template <class Number> std::optional<Number> PrintedNumber(const QString& text) {
    return number_text::ReadNumber<Number>(text.toStdString(), number_text::kPrinted);
}

double NumberOf(const QJsonValue& value) {
    return value.isString() ? PrintedNumber<double>(value.toString()).value_or(0.0)
                            : value.toDouble();
}

// Whole numbers are read as 64-bit integers and not through double, which cannot hold every
// integer above 2^53.
std::int64_t IntegerOf(const QJsonValue& value) {
    return value.isString() ? PrintedNumber<std::int64_t>(value.toString()).value_or(0)
                            : value.toInteger();
}

// A key that is absent gives an empty text as well, since toString() of a missing value is empty.
std::string TextOf(const QJsonValue& value) {
    const QString text = value.toString();
    // ffprobe says "unknown" where a stream has no such thing.
    return text == QLatin1String("unknown") ? std::string() : text.toStdString();
}

// "30000/1001" (with separator '/') or "81:256" (':') into its parts; 0/0 for anything
// else, "0/0" and "0:1" (none given) among them.
std::pair<std::int64_t, std::int64_t> RateOf(const QJsonValue& value,
                                             QLatin1Char separator = QLatin1Char('/')) {
    const QStringList parts = value.toString().split(separator);
    // A missing value splits into a single empty part and so ends here too.
    if (parts.size() != 2) {
        return {0, 0};
    }
    const auto numerator = PrintedNumber<std::int64_t>(parts[0]);
    const auto denominator = PrintedNumber<std::int64_t>(parts[1]);
    // Either both parts are positive or both are 0. Callers rely on this: VideoOf tests just the
    // denominator, and ReadPackets divides by the numerator after testing it.
    if (!numerator || !denominator || *numerator <= 0 || *denominator <= 0) {
        return {0, 0};
    }
    return {*numerator, *denominator};
}

std::optional<double> Kbps(std::int64_t bytes, double seconds) {
    // With no known length there is no rate, and the division below never sees zero.
    if (seconds <= 0) {
        return std::nullopt;
    }
    // For example, 1,000,000 bytes over 8 seconds are 8,000,000 bits, or 1000 kbps.
    return static_cast<double>(bytes) * kBitsPerByte / kBitsPerKilobit / seconds;
}

// Fills in what the stream entry tells; frames, bytes, keyframe gap and kbps keep their defaults
// until ReadPackets.
MediaFacts::Video VideoOf(const QJsonObject& stream) {
    MediaFacts::Video video;
    video.codec = TextOf(stream[QLatin1String("codec_name")]);
    video.profile = TextOf(stream[QLatin1String("profile")]);
    video.pixelFormat = TextOf(stream[QLatin1String("pix_fmt")]);
    video.width = static_cast<int>(IntegerOf(stream[QLatin1String("width")]));
    video.height = static_cast<int>(IntegerOf(stream[QLatin1String("height")]));
    auto rate = RateOf(stream[QLatin1String("r_frame_rate")]);
    // Falls back to the average when no exact rate is given: "0/0" with an average of "25/1" gives
    // 25/1.
    if (rate.second == 0) {
        rate = RateOf(stream[QLatin1String("avg_frame_rate")]);
    }
    video.rateNumerator = rate.first;
    video.rateDenominator = rate.second;
    // Kept apart from the rate above, so that a difference between the two still shows a variable
    // frame rate.
    const auto average = RateOf(stream[QLatin1String("avg_frame_rate")]);
    video.averageRateNumerator = average.first;
    video.averageRateDenominator = average.second;
    const auto pixel = RateOf(stream[QLatin1String("sample_aspect_ratio")], QLatin1Char(':'));
    video.sampleAspectWidth = pixel.first;
    video.sampleAspectHeight = pixel.second;
    return video;
}

MediaFacts::Audio AudioOf(const QJsonObject& stream) {
    MediaFacts::Audio audio;
    audio.codec = TextOf(stream[QLatin1String("codec_name")]);
    audio.profile = TextOf(stream[QLatin1String("profile")]);
    audio.sampleRate = static_cast<int>(IntegerOf(stream[QLatin1String("sample_rate")]));
    audio.channels = static_cast<int>(IntegerOf(stream[QLatin1String("channels")]));
    return audio;
}

// Counts, keyframe gaps and sizes from the packets, in the order they are stored.
void ReadPackets(const QJsonArray& packets, int videoIndex, int audioIndex, MediaFacts& facts) {
    std::int64_t sinceKeyframe = -1; // frames since the last keyframe; -1 before the first
    // Summed from the audio packets' own durations, so the bitrate does not depend on a length in
    // the stream or container.
    double audioSeconds = 0.0;
    for (const QJsonValue& value : packets) {
        const QJsonObject packet = value.toObject();
        const auto index = static_cast<int>(IntegerOf(packet[QLatin1String("stream_index")]));
        const std::int64_t size = IntegerOf(packet[QLatin1String("size")]);
        // Testing facts.video first matters because a packet without a readable index gives 0,
        // which must not be counted when there is no video stream. Packets of further streams
        // match neither branch.
        if (facts.video && index == videoIndex) {
            MediaFacts::Video& video = *facts.video;
            ++video.frames;
            video.bytes += size;
            const bool keyframe =
                packet[QLatin1String("flags")].toString().contains(QLatin1Char('K'));
            // The first packet starts the count even if it is no keyframe. With keyframes at
            // frames 0 and 250 of 260, the count is 250 at the second one, which becomes the gap;
            // the last run of 10 does not raise it.
            if (keyframe || sinceKeyframe < 0) {
                video.largestKeyframeGap = std::max(video.largestKeyframeGap, sinceKeyframe);
                sinceKeyframe = 0;
            }
            // Counts the current frame, so at the next keyframe the value is the distance between
            // the two.
            ++sinceKeyframe;
        } else if (facts.audio && index == audioIndex) {
            facts.audio->bytes += size;
            audioSeconds += NumberOf(packet[QLatin1String("duration_time")]);
        }
    }
    if (facts.video) {
        MediaFacts::Video& video = *facts.video;
        // The run after the last keyframe is at least as long as the gap it starts.
        video.largestKeyframeGap = std::max(video.largestKeyframeGap, sinceKeyframe);
        // The length comes from the frame count: 300 frames at 30000/1001 last 300 * 1001 / 30000
        // = 10.01 seconds, so 1,251,250 bytes give 1000 kbps. With no packets the length is 0 and
        // kbps stays empty.
        if (video.rateNumerator > 0) {
            video.kbps = Kbps(video.bytes, static_cast<double>(video.frames) *
                                               static_cast<double>(video.rateDenominator) /
                                               static_cast<double>(video.rateNumerator));
        }
    }
    if (facts.audio) {
        facts.audio->kbps = Kbps(facts.audio->bytes, audioSeconds);
    }
}

} // namespace

namespace {

std::vector<std::string> ProbeWordsFor(std::string url, bool packets) {
    // Appended piece by piece: GCC 12 sees "string + literal" read past the first
    // string's inline buffer (a false -Warray-bounds) when it comes from a precompiled
    // header.
    std::string entries(kFormatEntries);
    // A colon separates the sections in ffprobe's -show_entries, giving "format=…:stream=…" and,
    // when asked for, ":packet=…".
    entries.append(":").append(kStreamEntries);
    if (packets) {
        entries.append(":").append(kPacketEntries);
    }
    return {"ffprobe", "-hide_banner",  "-loglevel", "error",       "-of",
            "json",    "-show_entries", entries,     std::move(url)};
}

} // namespace

std::vector<std::string> ProbeWords(std::string_view file, bool packets) {
    return ProbeWordsFor("file:" + std::string(file), packets);
}

std::vector<std::string> ProbeStdinWords() {
    return ProbeWordsFor("pipe:0", true);
}

std::optional<MediaFacts> ReadMediaFacts(std::string_view json) {
    QJsonParseError error{};
    // fromRawData does not copy the text, so json must stay valid while it is parsed; the facts
    // returned hold their own strings.
    const QJsonDocument document = QJsonDocument::fromJson(
        QByteArray::fromRawData(json.data(), static_cast<qsizetype>(json.size())), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
        return std::nullopt;
    }
    const QJsonObject root = document.object();
    const QJsonObject format = root[QLatin1String("format")].toObject();
    // An object without a format section, such as "{}", is not taken for an answer about a file.
    if (format.isEmpty()) {
        return std::nullopt;
    }
    MediaFacts facts;
    facts.formatName = TextOf(format[QLatin1String("format_name")]);
    facts.fileBytes = IntegerOf(format[QLatin1String("size")]);
    // A length of 0, which is also what "N/A" reads as, leaves seconds empty, so a value there is
    // always positive.
    if (const double seconds = NumberOf(format[QLatin1String("duration")]); seconds > 0) {
        facts.seconds = seconds;
    }
    int videoIndex = -1;
    int audioIndex = -1;
    for (const QJsonValue& value : root[QLatin1String("streams")].toArray()) {
        const QJsonObject stream = value.toObject();
        const QString type = stream[QLatin1String("codec_type")].toString();
        // Packets name their stream by ffprobe's index, so that is kept and not the position in
        // this array.
        const auto index = static_cast<int>(IntegerOf(stream[QLatin1String("index")]));
        if (type == QLatin1String("video") && !facts.video) {
            facts.video = VideoOf(stream);
            videoIndex = index;
        } else if (type == QLatin1String("audio") && !facts.audio) {
            facts.audio = AudioOf(stream);
            audioIndex = index;
        }
    }
    // Runs after all streams are read. If the answer has no packets the array is empty: counts and
    // bytes stay 0 and both bitrates stay empty.
    ReadPackets(root[QLatin1String("packets")].toArray(), videoIndex, audioIndex, facts);
    return facts;
}
