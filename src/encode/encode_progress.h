#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// How far an encode has come, from the key=value blocks FFmpeg writes with -progress.
struct EncodeProgress {
    double fraction = 0.0; // of the length to encode, 0..1
    std::int64_t frames = 0;
    std::optional<double> speed; // times real time
    std::optional<double> secondsLeft;
    bool ended = false;     // "progress=end" was read
    bool measuring = false; // the encode is through; the output is measured against the input
};

// Reads FFmpeg's -progress output as it comes, in pieces of any size.
class CEncodeProgressReader {
public:
    // totalSeconds: the length being encoded, for the fraction and the time left.
    explicit CEncodeProgressReader(double totalSeconds);

    // The length once it is known better (a media file shorter than asked).
    void SetTotalSeconds(double totalSeconds) { m_totalSeconds = totalSeconds; }
    // Takes more output; true when a block ended and Latest() changed.
    bool Feed(std::string_view bytes);
    const EncodeProgress& Latest() const { return m_latest; }

private:
    void TakeLine(std::string_view line);

    double m_totalSeconds;
    std::string m_partial;
    EncodeProgress m_block;
    EncodeProgress m_latest;
};
