#include "pages/edit_number.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace {

bool IsDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

int DigitValue(QChar c) {
    return c.unicode() - u'0';
}

// Skips leading white space and an optional sign; returns whether the sign was "-".
bool SkipBlanksAndSign(QStringView text, qsizetype& i) {
    while (i < text.size() && text[i].isSpace()) {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    return negative;
}

// The decimal exponent of the leading digit of a digit string with a point and an
// exponent: "123" -> 3, "0.05" -> -1. Decides overflow from underflow.
long long LeadingMagnitude(const std::string& mantissa, long long exponent) {
    const auto point = mantissa.find('.');
    const std::string integerPart = mantissa.substr(0, point);
    const auto firstNonZero = integerPart.find_first_not_of('0');
    if (firstNonZero != std::string::npos) {
        return static_cast<long long>(integerPart.size() - firstNonZero) + exponent;
    }
    if (point == std::string::npos) {
        return exponent;
    }
    const auto fractionLead = mantissa.find_first_not_of('0', point + 1);
    if (fractionLead == std::string::npos) {
        return std::numeric_limits<long long>::min();
    }
    return exponent - static_cast<long long>(fractionLead - point - 1);
}

constexpr std::size_t kFormatBufferSize = 1200; // fixed notation of any finite double fits
constexpr int kDefaultDecimals = 2;
constexpr int kMaxSignificantDigits = 15;

std::string FormatFixed(double value, int decimals) {
    std::array<char, kFormatBufferSize> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                      std::chars_format::fixed, decimals);
    return std::string(buffer.data(), result.ptr);
}

std::string FormatShortestFixed(double value) {
    std::array<char, kFormatBufferSize> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                      std::chars_format::fixed);
    return std::string(buffer.data(), result.ptr);
}

bool ReadsBackAs(const std::string& text, double value) {
    double parsed = 0.0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), parsed);
    return result.ec == std::errc() && parsed == value;
}

int CountSignificantDigits(const std::string& text) {
    int count = 0;
    bool started = false;
    for (const char c : text) {
        if (c >= '1' && c <= '9') {
            started = true;
        }
        if (started && c >= '0' && c <= '9') {
            ++count;
        }
    }
    return count;
}

int CountDecimals(const std::string& text) {
    const auto point = text.find('.');
    return point == std::string::npos ? 0 : static_cast<int>(text.size() - point - 1);
}

void TrimZerosBeyond(std::string& text, int keptDecimals) {
    while (CountDecimals(text) > keptDecimals && text.back() == '0') {
        text.pop_back();
    }
}

} // namespace

std::int32_t ReadEditInteger(QStringView text) {
    qsizetype i = 0;
    const bool negative = SkipBlanksAndSign(text, i);
    constexpr long long kLimit =
        static_cast<long long>(std::numeric_limits<std::int32_t>::max()) + 1;
    long long magnitude = 0;
    for (; i < text.size() && IsDigit(text[i]); ++i) {
        magnitude = std::min(kLimit, magnitude * 10 + DigitValue(text[i]));
    }
    const long long value = negative ? -magnitude : magnitude;
    return static_cast<std::int32_t>(std::clamp<long long>(
        value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

double ReadEditReal(QStringView text) {
    qsizetype i = 0;
    const bool negative = SkipBlanksAndSign(text, i);

    std::string mantissa;
    bool seenPoint = false;
    bool seenDigit = false;
    for (; i < text.size(); ++i) {
        if (IsDigit(text[i])) {
            seenDigit = true;
        } else if (text[i] == u'.' && !seenPoint) {
            seenPoint = true;
        } else {
            break;
        }
        mantissa += static_cast<char>(text[i].unicode());
    }
    if (!seenDigit) {
        return 0.0;
    }

    // The exponent counts only when at least one digit follows "e" and its sign.
    long long exponent = 0;
    if (i < text.size() && (text[i] == u'e' || text[i] == u'E')) {
        qsizetype j = i + 1;
        bool negativeExponent = false;
        if (j < text.size() && (text[j] == u'+' || text[j] == u'-')) {
            negativeExponent = text[j] == u'-';
            ++j;
        }
        if (j < text.size() && IsDigit(text[j])) {
            constexpr long long kExponentCap = 1'000'000'000;
            for (; j < text.size() && IsDigit(text[j]); ++j) {
                exponent = std::min(kExponentCap, exponent * 10 + DigitValue(text[j]));
            }
            if (negativeExponent) {
                exponent = -exponent;
            }
        }
    }

    const std::string number = mantissa + "e" + std::to_string(exponent);
    double value = 0.0;
    const auto result = std::from_chars(number.data(), number.data() + number.size(), value);
    if (result.ec == std::errc::result_out_of_range) {
        value = LeadingMagnitude(mantissa, exponent) > 0 ? std::numeric_limits<double>::max() : 0.0;
    }
    return negative ? -value : value;
}

QString FormatFrameRate(double framerate) {
    if (!std::isfinite(framerate)) {
        return QString::fromStdString(FormatShortestFixed(framerate));
    }
    std::string text = FormatFixed(framerate, kDefaultDecimals);
    if (ReadsBackAs(text, framerate)) {
        return QString::fromStdString(text);
    }
    text = FormatShortestFixed(framerate);
    const int significant = CountSignificantDigits(text);
    if (significant > kMaxSignificantDigits) {
        const int decimals =
            std::max(kDefaultDecimals, CountDecimals(text) - (significant - kMaxSignificantDigits));
        text = FormatFixed(framerate, decimals);
        TrimZerosBeyond(text, kDefaultDecimals);
    }
    return QString::fromStdString(text);
}
