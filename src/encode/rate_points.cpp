/*
 * Works out which rate-control values to encode for a curve or a target search, and steers that
 * search. AxisOf picks the value the profile is set by, and ValueAt turns a bitrate factor into a
 * value on that axis. CurveValues and SearchValues use it to build lists ordered from fewest to
 * most bits, and NextStep relies on that order because it works on list indexes alone. NextStep
 * keeps no state: the caller encodes the candidate it names, adds the score to the measurements
 * and calls again until the kind is no longer Encode.
 */
#include "encode/rate_points.h"

#include <algorithm>
#include <cmath>

namespace rate_points {

namespace {

// Factors from low to high, evenly spaced on a log scale.
std::vector<double> Factors(double low, double high, std::size_t count) {
    // Equal steps in the logarithm are equal ratios: 0.4 to 2.0 in five gives about 0.40, 0.60,
    // 0.89, 1.34 and 2.00. Low has to be above zero for the logarithm, and a count of one gives
    // just low instead of dividing by zero.
    std::vector<double> factors;
    const double span = std::log(high / low);
    for (std::size_t i = 0; i < count; ++i) {
        const double along =
            count > 1 ? static_cast<double>(i) / static_cast<double>(count - 1) : 0.0;
        factors.push_back(low * std::exp(span * along));
    }
    return factors;
}

// Values fewest bits first, each once: a higher quantizer gives fewer bits.
std::vector<std::int32_t> ByBits(const Axis& axis, std::vector<std::int32_t> values) {
    if (axis.value == h264_tables::RateValue::QpConstant) {
        std::sort(values.begin(), values.end(), std::greater<>());
    } else {
        std::sort(values.begin(), values.end());
    }
    // unique drops only neighbouring duplicates, so it needs the sort before it. The list can come
    // out shorter than the number of factors asked for.
    values.erase(std::unique(values.begin(), values.end()), values.end());
    return values;
}

} // namespace

// Written as conditions that must hold, so a NaN factor fails its comparison and makes the range
// invalid.
bool Range::IsValid() const {
    return low >= kMinFactor && high <= kMaxFactor && low < high && count >= kMinCount &&
           count <= kMaxCount;
}

std::optional<Axis> AxisOf(const ProfileSettings& profile) {
    const h264_tables::RateControlMode* mode = h264_tables::ModeWithCode(profile.h264.rcMode);
    if (mode == nullptr) {
        return std::nullopt;
    }
    Axis axis;
    axis.value = h264_tables::ValueOf(mode->kind);
    axis.minimum = mode->minimum;
    axis.maximum = mode->maximum;
    switch (axis.value) {
    case h264_tables::RateValue::QpConstant:
        axis.own = profile.h264.qpConstant;
        break;
    case h264_tables::RateValue::Bitrate:
        // Factors multiply the bitrate, so one of zero would give zero at each point. A quantizer
        // of 0 is still usable, as factors add or subtract steps there.
        if (profile.h264.bitrate <= 0) {
            return std::nullopt;
        }
        axis.own = profile.h264.bitrate;
        break;
    }
    return axis;
}

void SetValue(ProfileSettings& profile, const Axis& axis, std::int32_t value) {
    switch (axis.value) {
    case h264_tables::RateValue::QpConstant:
        // The field is eight bits wide; without the clamp 256 would wrap round to 0.
        profile.h264.qpConstant = static_cast<std::uint8_t>(std::clamp(value, 0, 255));
        break;
    case h264_tables::RateValue::Bitrate:
        profile.h264.bitrate = value;
        break;
    }
}

std::int32_t ValueAt(const Axis& axis, double factor) {
    // From quantizer 23, factor 2 gives 23 - 6 = 17 and factor 0.4 gives 23 + 7.93, rounded to 31.
    // The clamp works on the double, before the cast, so a large product cannot overflow the
    // integer.
    const double value = axis.value == h264_tables::RateValue::QpConstant
                             ? axis.own - kQuantizerStepsPerHalving * std::log2(factor)
                             : axis.own * factor;
    return static_cast<std::int32_t>(
        std::clamp<double>(std::round(value), axis.minimum, axis.maximum));
}

std::vector<std::int32_t> CurveValues(const Axis& axis, const Range& range) {
    const std::vector<double> factors =
        Factors(range.low, range.high, static_cast<std::size_t>(std::max(range.count, 1)));
    std::vector<std::int32_t> values;
    for (const double factor : factors) {
        values.push_back(ValueAt(axis, factor));
    }
    // Distance from 1 is measured in the logarithm, so halving and doubling count as equally far.
    // For a bitrate of 4000 over 0.4 to 2.0 in five points, 0.89 is nearest and the list becomes
    // 1600, 2393, 4000, 5350, 8000. This has to come before ByBits, while values and factors still
    // share their indexes.
    if (range.low <= 1.0 && range.high >= 1.0) {
        const auto nearest =
            std::min_element(factors.begin(), factors.end(), [](double a, double b) {
                return std::abs(std::log(a)) < std::abs(std::log(b));
            });
        values[static_cast<std::size_t>(nearest - factors.begin())] = axis.own;
    }
    return ByBits(axis, std::move(values));
}

std::vector<std::int32_t> SearchValues(const Axis& axis, const Range& range) {
    std::vector<std::int32_t> values;
    if (axis.value == h264_tables::RateValue::QpConstant) {
        // A higher factor means a lower quantizer, so the loop starts at the range's high end: own
        // value 23 over 0.4 to 2.0 runs from 17 to 31, if the axis allows it. ByBits then turns
        // the list round.
        for (std::int32_t qp = ValueAt(axis, range.high); qp <= ValueAt(axis, range.low); ++qp) {
            values.push_back(qp);
        }
    } else {
        for (const double factor : Factors(range.low, range.high, kSearchBitrates)) {
            values.push_back(ValueAt(axis, factor));
        }
    }
    return ByBits(axis, std::move(values));
}

Step NextStep(std::size_t candidates, std::span<const Measured> measured, double target) {
    using Kind = Step::Kind;
    if (candidates == 0) {
        return {Kind::NoneReaches, 0};
    }
    const auto top = static_cast<long long>(candidates - 1);
    const auto scoreAt = [&measured](long long index) -> std::optional<double> {
        for (const Measured& m : measured) {
            if (static_cast<long long>(m.index) == index) {
                return m.score;
            }
        }
        return std::nullopt;
    };
    // The candidate with the most bits settles whether a search is worthwhile, on the premise that
    // scores rise with bits. It also guarantees a measured candidate that reaches the target for
    // the steps below.
    const std::optional<double> topScore = scoreAt(top);
    if (!topScore) {
        return {Kind::Encode, static_cast<std::size_t>(top)};
    }
    if (*topScore < target) {
        return {Kind::NoneReaches, static_cast<std::size_t>(top)};
    }
    // The fewest bits known to reach, and the most bits below it known to miss (-1: none,
    // as if the candidate below the range missed).
    long long high = top;
    for (const Measured& m : measured) {
        if (m.score >= target) {
            high = std::min(high, static_cast<long long>(m.index));
        }
    }
    long long low = -1;
    for (const Measured& m : measured) {
        // Misses above high are ignored, so scores that do not rise evenly still leave low below
        // high with nothing measured in between.
        if (m.score < target && static_cast<long long>(m.index) < high) {
            low = std::max(low, static_cast<long long>(m.index));
        }
    }
    if (high - low == 1) {
        return {Kind::Found, static_cast<std::size_t>(high)};
    }
    // Bisection needs `bits` more encodes for the candidates in between; any probe that
    // leaves at most half of that on either side needs no more.
    int bits = 0;
    while ((1LL << bits) < high - low) {
        ++bits;
    }
    // The gap is at least 2 here, so bits is at least 1. With low -1 and high 19 the gap is 20,
    // bits is 5 and half is 16, which allows probes 3 to 15; either end leaves a gap of at most
    // 16. A gap of exactly 32 allows only the middle.
    const long long half = 1LL << (bits - 1);
    const long long first = std::max(low + 1, high - half);
    const long long last = std::min(high - 1, low + half);

    // Where the scores cross the target, on a straight line through the nearest two.
    std::optional<double> crossing;
    const double highScore = *scoreAt(high);
    if (low >= 0) {
        const double lowScore = *scoreAt(low);
        // An infinite score, as identical frames give in decibels, has no usable slope. For 0.94
        // at 10, 0.98 at 14 and a target of 0.95, the crossing is 10 + 0.25 * 4 = 11.
        if (highScore > lowScore && std::isfinite(highScore)) {
            crossing = static_cast<double>(low) + (target - lowScore) / (highScore - lowScore) *
                                                      static_cast<double>(high - low);
        }
    } else {
        // No miss is known yet, so the line through high and the next measured candidate above it
        // is extended downwards. Right after the first encode there is no such candidate, and the
        // middle is taken.
        std::optional<Measured> above;
        for (const Measured& m : measured) {
            if (static_cast<long long>(m.index) > high && (!above || m.index < above->index)) {
                above = m;
            }
        }
        if (above && above->score > highScore && std::isfinite(above->score)) {
            const double slope = (above->score - highScore) /
                                 static_cast<double>(static_cast<long long>(above->index) - high);
            crossing = static_cast<double>(high) - (highScore - target) / slope;
        }
    }
    // The first candidate at or past the crossing reaches; without one, the middle.
    const long long probe =
        crossing ? static_cast<long long>(std::ceil(*crossing - 1e-9)) : low + (high - low) / 2;
    return {Kind::Encode, static_cast<std::size_t>(std::clamp(probe, first, last))};
}

int MostEncodes(std::size_t candidates) {
    if (candidates == 0) {
        return 0;
    }
    // One encode for the top candidate, then one per halving. The gap starts at the full number of
    // candidates, as low begins at -1: 32 candidates take at most 1 + 5 = 6 encodes, and 15 take 1
    // + 4 = 5.
    int bits = 0;
    while ((std::size_t{1} << bits) < candidates) {
        ++bits;
    }
    return 1 + bits;
}

} // namespace rate_points
