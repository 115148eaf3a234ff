/*
 * Turns edit texts into numbers and frame rates into text without consulting the C locale. The
 * readers take the longest number at the start and limit it to the range of the type, while the
 * two whole-text checks report whether a text is entirely such a number. Formatting goes the other
 * way and tries the shortest acceptable form first, checking by reading the text back.
 */
#include "pages/edit_number.h"

#include "profile/text_convert.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace {

bool IsDigit(QChar c) {
    // Only ASCII digits count. QChar's own digit test accepts other scripts too, for which the
    // subtraction in DigitValue would give no digit value.
    return c >= u'0' && c <= u'9';
}

int DigitValue(QChar c) {
    return c.unicode() - u'0';
}

void SkipBlanks(QStringView text, qsizetype& i) {
    while (i < text.size() && text[i].isSpace()) {
        ++i;
    }
}

// Skips leading white space and an optional sign; returns whether the sign was "-".
bool SkipBlanksAndSign(QStringView text, qsizetype& i) {
    SkipBlanks(text, i);
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    return negative;
}

constexpr std::size_t kFormatBufferSize = 1200; // fixed notation of any finite double fits
constexpr int kDefaultDecimals = 2;
// Decimal numbers of up to 15 significant digits survive a trip through double; digits beyond that
// can be rounding noise.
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
    // The comparison is exact on purpose: it decides whether the text loses anything of the value.
    return result.ec == std::errc() && parsed == value;
}

// Counts from the first nonzero digit and includes later zeros, so "0.050" has two.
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

// With two decimals kept, "25.1000" becomes "25.10". A text without a point has no decimals and is
// left alone.
void TrimZerosBeyond(std::string& text, int keptDecimals) {
    while (CountDecimals(text) > keptDecimals && text.back() == '0') {
        text.pop_back();
    }
}

} // namespace

bool IsWholeEditInteger(QStringView text) {
    const QStringView number = text.trimmed();
    qsizetype i = 0;
    SkipBlanksAndSign(number, i);
    // Nothing is left after the sign, as in "", "+" or "-".
    if (i == number.size()) {
        return false;
    }
    for (qsizetype digit = i; digit < number.size(); ++digit) {
        if (!IsDigit(number[digit])) {
            return false;
        }
    }
    bool ok = false;
    // The characters are known to be right by now; toInt is asked only whether the number fits,
    // since the reader would saturate.
    static_cast<void>(number.toInt(&ok));
    return ok;
}

bool IsWholeEditReal(QStringView text) {
    const QStringView number = text.trimmed();
    return !number.isEmpty() && ReadReal(Utf16ToUtf8(number), NumberExtent::Whole).has_value();
}

std::int32_t ReadEditInteger(QStringView text) {
    qsizetype i = 0;
    const bool negative = SkipBlanksAndSign(text, i);
    constexpr long long kLimit =
        static_cast<long long>(std::numeric_limits<std::int32_t>::max()) + 1;
    long long magnitude = 0;
    for (; i < text.size() && IsDigit(text[i]); ++i) {
        // Capping at each step keeps any number of digits from overflowing. "99999999999" stops at
        // 2147483648, one above the int32 maximum, because that is the magnitude of the minimum;
        // the clamp below then settles the positive case at 2147483647.
        magnitude = std::min(kLimit, magnitude * 10 + DigitValue(text[i]));
    }
    const long long value = negative ? -magnitude : magnitude;
    return static_cast<std::int32_t>(std::clamp<long long>(
        value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

double ReadEditReal(QStringView text) {
    qsizetype i = 0;
    SkipBlanks(text, i);
    // The blanks a person may type are more than a file's, so they are skipped here.
    const std::optional<double> value =
        ReadReal(Utf16ToUtf8(text.sliced(i)), NumberExtent::Leading);
    if (!value) {
        return 0.0;
    }
    return std::clamp(*value, -std::numeric_limits<double>::max(),
                      std::numeric_limits<double>::max());
}

QString FormatFrameRate(double framerate) {
    // Infinity and NaN have no decimals to choose, and a NaN would never compare equal when read
    // back.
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
        // Each digit beyond 15 costs one decimal, but two always remain. For 30000/1001 the
        // shortest text is "29.97002997002997" with 16 digits, so 13 decimals are used, giving
        // "29.9700299700300", and trimming leaves "29.97002997003".
        const int decimals =
            std::max(kDefaultDecimals, CountDecimals(text) - (significant - kMaxSignificantDigits));
        text = FormatFixed(framerate, decimals);
        TrimZerosBeyond(text, kDefaultDecimals);
    }
    return QString::fromStdString(text);
}
