#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What ffprobe says of a media file, reduced to what a test encode compares. Read from
// the JSON of ProbeWords(); streams beyond the first video and first audio are not
// looked at.
struct MediaFacts {
    struct Video {
        std::string codec;       // "h264"
        std::string profile;     // "High", "Constrained Baseline"; empty: none given
        std::string pixelFormat; // "yuv420p"
        int width = 0;
        int height = 0;
        std::int64_t rateNumerator = 0; // the exact frame rate; 0/0 when unknown
        std::int64_t rateDenominator = 0;
        // The frames over the stream's length; 0/0 when unknown. Another value than the
        // frame rate above: the frames are not evenly spaced (a variable frame rate).
        std::int64_t averageRateNumerator = 0;
        std::int64_t averageRateDenominator = 0;
        // The shape of a pixel, width:height; 0:0 when none is given (square).
        std::int64_t sampleAspectWidth = 0;
        std::int64_t sampleAspectHeight = 0;
        std::int64_t frames = 0;             // packets counted
        std::int64_t largestKeyframeGap = 0; // frames from one keyframe to the next, at most
        std::int64_t bytes = 0;              // of all its packets
        std::optional<double> kbps;          // bytes over frames at the frame rate
    };
    struct Audio {
        std::string codec;   // "aac", "mp3"
        std::string profile; // "LC"; empty: none given
        int sampleRate = 0;
        int channels = 0;
        std::int64_t bytes = 0;
        std::optional<double> kbps; // bytes over the stream's duration
    };

    std::string formatName; // ffprobe's, e.g. "mov,mp4,m4a,3gp,3g2,mj2"
    std::int64_t fileBytes = 0;
    std::optional<double> seconds; // the container's duration
    std::optional<Video> video;
    std::optional<Audio> audio;
};

// ffprobe's options for a file, the program's name first. With packets, every packet's
// stream, flags and size come too, for counts, keyframe gaps and bitrates; without, only
// the container and streams (enough to know an input).
// The file is given with the file: protocol, so no name is taken for another protocol.
std::vector<std::string> ProbeWords(std::string_view file, bool packets);
// The same with packets for what comes on ffprobe's stdin. Durations and the file's size
// are not known then (see MediaFacts::fileBytes).
std::vector<std::string> ProbeStdinWords();

// The facts of ffprobe's JSON answer; nothing when it is not such an answer.
std::optional<MediaFacts> ReadMediaFacts(std::string_view json);
