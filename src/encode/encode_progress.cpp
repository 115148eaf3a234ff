/*
 * Parses key=value lines that arrive in arbitrary pieces into progress snapshots. Feed cuts
 * complete lines out of a buffer and hands them to TakeLine, which gathers values in m_block and
 * copies them to m_latest when a progress line closes the block. Readers of Latest() therefore
 * never see a half-read block.
 */
#include "encode/encode_progress.h"

#include "fs/number_text.h"

#include <algorithm>

namespace {

constexpr double kMicroseconds = 1e6;

} // namespace

CEncodeProgressReader::CEncodeProgressReader(double totalSeconds) : m_totalSeconds(totalSeconds) {}

bool CEncodeProgressReader::Feed(std::string_view bytes) {
    // An unfinished line waits here for the next call: "fra" followed by "me=12\nsp" yields the
    // line "frame=12" and leaves "sp".
    m_partial.append(bytes);
    bool changed = false;
    std::size_t start = 0;
    for (std::size_t end = m_partial.find('\n'); end != std::string::npos;
         end = m_partial.find('\n', start)) {
        std::string_view line(m_partial.data() + start, end - start);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        // Each block ends with its progress line.
        changed = line.starts_with("progress=") || changed;
        TakeLine(line);
        start = end + 1;
    }
    // Erased only after the loop, because each line is a view into this buffer.
    m_partial.erase(0, start);
    return changed;
}

void CEncodeProgressReader::TakeLine(std::string_view line) {
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) {
        return;
    }
    const std::string_view key = line.substr(0, equals);
    std::string_view value = line.substr(equals + 1);
    while (!value.empty() && value.front() == ' ') {
        value.remove_prefix(1);
    }
    if (key == "frame") {
        // A value that does not read keeps the previous count, as m_block is not cleared between
        // blocks.
        m_block.frames = number_text::ReadNumber<std::int64_t>(value, number_text::kPlain)
                             .value_or(m_block.frames);
    } else if (key == "out_time_us") {
        if (const auto micro = number_text::ReadNumber<std::int64_t>(value, number_text::kPlain);
            micro && m_totalSeconds > 0) {
            const double done = static_cast<double>(*micro) / kMicroseconds;
            // With 10 seconds in total, 2500000 gives 2.5 / 10 = 0.25. The clamp covers times
            // below zero or past the total.
            m_block.fraction = std::clamp(done / m_totalSeconds, 0.0, 1.0);
        }
    } else if (key == "speed") {
        if (value.ends_with('x')) {
            value.remove_suffix(1);
        }
        const auto speed = number_text::ReadNumber<double>(value, number_text::kPrinted);
        // Unlike the frame count, an unreadable or non-positive speed clears the old one, which
        // also keeps zero out of the division below.
        m_block.speed = speed && *speed > 0 ? speed : std::nullopt;
    } else if (key == "progress") {
        m_block.ended = value == "end";
        if (m_block.ended) {
            m_block.fraction = 1.0;
        }
        m_block.secondsLeft = std::nullopt;
        if (m_block.speed && m_totalSeconds > 0) {
            // At fraction 0.25 of 10 seconds and speed 2.5, this is 0.75 * 10 / 2.5 = 3 seconds.
            m_block.secondsLeft = (1.0 - m_block.fraction) * m_totalSeconds / *m_block.speed;
        }
        m_latest = m_block;
    }
}
