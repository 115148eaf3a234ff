#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

// The H264 page's value tables. The page fills its lists from them and maps record
// values through them; the command-line tool validates and translates with them.
namespace h264_tables {

// What a mode asks of the encoder, for code that translates it.
enum class RateControl { AverageBitrate, ConstantQuantizer, ConstantBitrate };

struct RateControlMode {
    std::string_view text; // list entry
    std::uint8_t code;     // H264Params::rcMode
    std::string_view valueLabel;
    std::int32_t minimum;
    std::int32_t maximum;
    bool usesBitrate; // false: the value is qpConstant
    RateControl kind;
};

// List order: "ABR" is the first entry although its code is 2.
inline constexpr std::array<RateControlMode, 3> kRateControlModes{{
    {"ABR", 2, "平均码率(kbit/s)", 1, 5000, true, RateControl::AverageBitrate},
    {"CQP", 0, "恒定量化器", 0, 69, false, RateControl::ConstantQuantizer},
    {"CBR", 4, "恒定码率(kbit/s)", 1, 5000, true, RateControl::ConstantBitrate},
}};

// The entry of a kind of rate control.
constexpr const RateControlMode& ModeOf(RateControl kind) {
    for (const RateControlMode& mode : kRateControlModes) {
        if (mode.kind == kind) {
            return mode;
        }
    }
    return kRateControlModes[0];
}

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
