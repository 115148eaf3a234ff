#pragma once

#include "profile/h264_tables.h"
#include "profile/profile_settings.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

// Which values of the profile's rate control a rate–quality curve encodes, and which one a
// search for a target quality tries next. Plain arithmetic: the encodes are elsewhere.
namespace rate_points {

// The part of the profile's own value a curve spans, and how many points it has.
struct Range {
    static constexpr double kDefaultLow = 0.4;
    static constexpr double kDefaultHigh = 2.0;
    static constexpr int kDefaultCount = 5;
    static constexpr double kMinFactor = 0.1;
    static constexpr double kMaxFactor = 10.0;
    static constexpr int kMinCount = 2;
    static constexpr int kMaxCount = 12;

    double low = kDefaultLow;
    double high = kDefaultHigh;
    int count = kDefaultCount;

    // Both factors within kMinFactor to kMaxFactor, low below high, count within its bounds.
    bool IsValid() const;
};

// The value the profile's rate control is set by: kbit/s in the bitrate modes, the
// quantizer in CQP, with the range the H264 page allows.
struct Axis {
    h264_tables::RateValue value = h264_tables::RateValue::Bitrate;
    std::int32_t own = 0;
    std::int32_t minimum = 0;
    std::int32_t maximum = 0;
};

// x264's bitrate roughly doubles for every six quantizer steps down; a factor of the
// bitrate is this many steps per halving of it.
inline constexpr double kQuantizerStepsPerHalving = 6.0;
// Bitrates a target search tells apart across its range, the ends included: 32 gives a
// step of about 5 % over 0.4× to 2×, in at most six encodes.
inline constexpr std::size_t kSearchBitrates = 32;

// The axis of the profile's rate-control mode; nothing for a code no mode has, or a
// bitrate mode without a bitrate above zero.
std::optional<Axis> AxisOf(const ProfileSettings& profile);
// The profile with value in the field of axis.
void SetValue(ProfileSettings& profile, const Axis& axis, std::int32_t value);

// The value that gives factor times the profile's bitrate, rounded and within the axis.
std::int32_t ValueAt(const Axis& axis, double factor);

// The values of a curve, fewest bits first: count factors evenly spaced on a log scale
// from low to high, the one nearest 1 taken by the profile's own value when the range
// holds it; values that round to the same one are encoded once.
std::vector<std::int32_t> CurveValues(const Axis& axis, const Range& range);

// The candidates of a target search over the range, fewest bits first: every quantizer,
// or kSearchBitrates bitrates a constant ratio apart.
std::vector<std::int32_t> SearchValues(const Axis& axis, const Range& range);

// A candidate encoded and its score against the target.
struct Measured {
    std::size_t index = 0;
    double score = 0.0;
};

// What a search does next.
struct Step {
    enum class Kind {
        Encode,      // encode the candidate at index
        Found,       // the candidate at index is the one with the fewest bits that reaches
        NoneReaches, // not even the candidate with the most bits reaches
    };
    Kind kind = Kind::Encode;
    std::size_t index = 0;

    bool operator==(const Step&) const = default;
};

// The next step over candidates (fewest bits first) given what was measured: the one
// with the most bits first, then bisection steered by interpolation between the nearest
// scores around the target, never taking more encodes than bisection alone would.
Step NextStep(std::size_t candidates, std::span<const Measured> measured, double target);

// The most encodes NextStep takes over this many candidates.
int MostEncodes(std::size_t candidates);

} // namespace rate_points
