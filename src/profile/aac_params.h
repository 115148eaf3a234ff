#pragma once

#include <cstdint>

// The settings of the AAC audio encoder. The numbers are those the AAC page's lists
// stand for (see aac_tables.h); nothing here checks their range.
struct AACParams {
    std::int32_t mpegVersion = 0;  // list position: 0 MPEG-4, 1 MPEG-2
    std::int32_t objectType = 1;   // MPEG-4 Audio object type, 1..4
    std::int32_t outputType = 0;   // list position: 0 raw, 1 ADTS
    std::int32_t bitrate = 128000; // bit/s

    bool operator==(const AACParams&) const = default;
};
