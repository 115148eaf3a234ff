#pragma once

#include <QtGlobal>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

// The H264 page's value tables. The page fills its lists from them and maps record
// values through them; the command-line tool validates and translates with them.
namespace h264_tables {

// What a mode asks of the encoder. Code that translates a mode switches over its kind,
// so a kind added here is met by the compiler wherever it needs handling.
enum class RateControl { AverageBitrate, ConstantQuantizer, ConstantBitrate };

// The record field that holds a mode's value.
enum class RateValue { Bitrate, QpConstant };
inline constexpr std::array<RateValue, 2> kRateValues{RateValue::Bitrate, RateValue::QpConstant};

constexpr RateValue ValueOf(RateControl kind) {
    switch (kind) {
    case RateControl::AverageBitrate:
    case RateControl::ConstantBitrate:
        return RateValue::Bitrate;
    case RateControl::ConstantQuantizer:
        return RateValue::QpConstant;
    }
    return RateValue::Bitrate;
}

struct RateControlMode {
    std::string_view text;       // list entry
    std::uint8_t code;           // H264Params::rcMode
    std::string_view valueLabel; // the window's words, marked for its catalogues
    std::int32_t minimum;
    std::int32_t maximum;
    RateControl kind;
};

// List order: "ABR" is the first entry although its code is 2.
inline constexpr std::array<RateControlMode, 3> kRateControlModes{{
    {"ABR", 2, QT_TRANSLATE_NOOP("Calvaro", "平均码率(kbit/s)"), 1, 5000,
     RateControl::AverageBitrate},
    {"CQP", 0, QT_TRANSLATE_NOOP("Calvaro", "恒定量化器"), 0, 69, RateControl::ConstantQuantizer},
    {"CBR", 4, QT_TRANSLATE_NOOP("Calvaro", "恒定码率(kbit/s)"), 1, 5000,
     RateControl::ConstantBitrate},
}};

// The entry of a kind of rate control; a kind without one does not compile.
consteval const RateControlMode& ModeOf(RateControl kind) {
    std::size_t i = 0;
    while (kRateControlModes[i].kind != kind) {
        ++i; // past the end: no constant, so no build
    }
    return kRateControlModes[i];
}

// The entry with a record's code, or nullptr when no entry has it.
constexpr const RateControlMode* ModeWithCode(std::int32_t code) {
    for (const RateControlMode& mode : kRateControlModes) {
        if (mode.code == code) {
            return &mode;
        }
    }
    return nullptr;
}

// The first entry whose value is kept in this field: modes that share a field share its range.
constexpr const RateControlMode& FirstModeOf(RateValue value) {
    for (const RateControlMode& mode : kRateControlModes) {
        if (ValueOf(mode.kind) == value) {
            return mode;
        }
    }
    return kRateControlModes[0];
}

// Each kind one entry, each field some entry, and kRateValues in the enum's order.
static_assert([] {
    for (std::size_t i = 0; i < kRateControlModes.size(); ++i) {
        for (std::size_t j = i + 1; j < kRateControlModes.size(); ++j) {
            if (kRateControlModes[i].kind == kRateControlModes[j].kind ||
                kRateControlModes[i].code == kRateControlModes[j].code) {
                return false;
            }
        }
    }
    for (std::size_t i = 0; i < kRateValues.size(); ++i) {
        if (kRateValues[i] != static_cast<RateValue>(i) ||
            ValueOf(FirstModeOf(kRateValues[i]).kind) != kRateValues[i]) {
            return false;
        }
    }
    return true;
}());

inline constexpr std::array<std::string_view, 11> kPresets{
    "ultrafast", "superfast", "veryfast", "faster",  "fast",       "medium(default)",
    "slow",      "slower",    "veryslow", "placebo", "user define"};

inline constexpr std::array<std::string_view, 5> kProfiles{"baseline", "main", "high", "high10",
                                                           "none"};

inline constexpr std::array<std::string_view, 9> kTunes{"film",       "animation",   "grain",
                                                        "stillimage", "psnr",        "ssim",
                                                        "fastdecode", "zerolatency", "none"};

inline constexpr std::int32_t kMaxKeyIntLimit = 250;

// The modes' columns apart, as the field table describes the rcMode list.
inline constexpr auto kRateControlTexts = [] {
    std::array<std::string_view, kRateControlModes.size()> texts{};
    for (std::size_t i = 0; i < texts.size(); ++i) {
        texts[i] = kRateControlModes[i].text;
    }
    return texts;
}();
inline constexpr auto kRateControlCodes = [] {
    std::array<std::int32_t, kRateControlModes.size()> codes{};
    for (std::size_t i = 0; i < codes.size(); ++i) {
        codes[i] = kRateControlModes[i].code;
    }
    return codes;
}();

} // namespace h264_tables
