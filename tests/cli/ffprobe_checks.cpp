/*
 * Asks ffprobe for JSON about a media file and turns it into stream lookups and GoogleTest checks.
 * Probe is the one way to ffprobe here; the Check functions each request just the frame or packet
 * field they need of the first video stream, then measure it. A fatal assertion in them leaves
 * only that function, and the calling test goes on.
 */
#include "ffprobe_checks.h"

#include "cli_process.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <algorithm>
#include <gtest/gtest.h>

QJsonObject Probe(const QStringList& args, const QString& file) {
    const ProcessResult r =
        RunProcess(QStringLiteral("ffprobe"),
                   QStringList{"-v", "error", "-of", "json"} + args + QStringList{file});
    // Not fatal, because ASSERT macros need a void function. Output that is not JSON gives an
    // empty object, which the checks below then reject by their count or emptiness.
    EXPECT_EQ(r.exitCode, 0) << r.err;
    return QJsonDocument::fromJson(QByteArray::fromStdString(r.out)).object();
}

std::vector<QJsonObject> StreamsOf(const QJsonObject& probe) {
    std::vector<QJsonObject> streams;
    for (const QJsonValue& stream : probe["streams"].toArray()) {
        streams.push_back(stream.toObject());
    }
    return streams;
}

// Gives the first match, or null if there is none. The pointer belongs to the caller's vector and
// dies with it.
const QJsonObject* StreamOf(const std::vector<QJsonObject>& streams, const char* type) {
    for (const QJsonObject& stream : streams) {
        if (stream["codec_type"].toString() == QLatin1String(type)) {
            return &stream;
        }
    }
    return nullptr;
}

double ParseRate(const QString& rate) {
    const QStringList parts = rate.split('/');
    // ffprobe writes an unknown rate as 0/0, which becomes 0 here instead of a division by zero;
    // 30000/1001 gives about 29.97.
    if (parts.size() != 2 || parts[1].toDouble() == 0.0) {
        return 0.0;
    }
    return parts[0].toDouble() / parts[1].toDouble();
}

void CheckKeyframes(const QString& file, int interval) {
    const QJsonArray frames =
        Probe({"-select_streams", "v:0", "-show_entries", "frame=key_frame"}, file)["frames"]
            .toArray();
    ASSERT_FALSE(frames.isEmpty());
    std::vector<int> keys;
    for (qsizetype i = 0; i < frames.size(); ++i) {
        if (frames[i].toObject()["key_frame"].toInt() == 1) {
            keys.push_back(static_cast<int>(i));
        }
    }
    ASSERT_FALSE(keys.empty());
    EXPECT_EQ(keys.front(), 0);
    // The frame count closes the last run: 50 frames at interval 12 have keys at 0, 12, 24, 36 and
    // 48, and the added 50 makes a last run of 2.
    keys.push_back(static_cast<int>(frames.size()));
    int longest = 0;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        longest = std::max(longest, keys[i] - keys[i - 1]);
    }
    // The last run may be cut short by the clip's end; every full one is the interval.
    EXPECT_LE(longest, interval);
    if (interval < frames.size()) {
        EXPECT_EQ(longest, interval);
    }
}

// The frame count, and each frame one step after the one before it.
void CheckConstantRate(const QString& file, double fps, int count) {
    const QJsonArray frames =
        Probe({"-select_streams", "v:0", "-show_entries", "frame=best_effort_timestamp_time"},
              file)["frames"]
            .toArray();
    // Fatal, as steps between the wrong number of frames would only add noise.
    ASSERT_EQ(frames.size(), count);
    // Containers keep milliseconds (FLV) or 90 kHz ticks (MPEG-TS): allow one of the former.
    constexpr double kTimestampTolerance = 0.0011;
    const auto time = [&](qsizetype i) {
        return frames[i].toObject()["best_effort_timestamp_time"].toString().toDouble();
    };
    for (qsizetype i = 1; i < frames.size(); ++i) {
        // At 30 fps a step is 33.3 ms, stored in whole milliseconds as 33 or 34, which passes; a
        // dropped frame leaves 66.7 and fails.
        EXPECT_NEAR(time(i) - time(i - 1), 1.0 / fps, kTimestampTolerance) << "frame " << i;
    }
}

void CheckVideoBitrate(const QString& file, double fps, int kbps, double tolerance) {
    const QJsonArray packets =
        Probe({"-select_streams", "v:0", "-show_entries", "packet=size"}, file)["packets"]
            .toArray();
    ASSERT_FALSE(packets.isEmpty());
    double bytes = 0.0;
    for (const QJsonValue& packet : packets) {
        bytes += packet.toObject()["size"].toString().toDouble();
    }
    // Takes one packet as one frame, so the length comes from the count: 50 packets at 25 fps are
    // 2 seconds, and 75000 bytes in them make 300 kbit/s. Audio and container overhead are not in
    // the sum.
    const double seconds = static_cast<double>(packets.size()) / fps;
    const double measured = bytes * 8.0 / 1000.0 / seconds;
    EXPECT_NEAR(measured, kbps, kbps * tolerance) << "kbit/s";
}
