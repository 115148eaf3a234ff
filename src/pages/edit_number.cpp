/*
 * Reads numbers typed into edits and writes frame rates for them. Two strictness settings drive
 * the reading: one judges whether the whole text is a number, the other takes whatever number
 * starts it. Formatting tries two decimals first, then the shortest exact text, and shortens that
 * when it has too many digits.
 */
#include "pages/edit_number.h"

#include "fs/number_text.h"
#include "profile/text_convert.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace {

void SkipBlanks(QStringView text, qsizetype& i) {
    while (i < text.size() && text[i].isSpace()) {
        ++i;
    }
}

// A person's text as the readers take it: a "+" allowed, blanks around it handled here,
// since the blanks a person may type (any Unicode space) are more than a file's.
constexpr number_text::Strictness kWholeEdit{.extent = number_text::Extent::Whole,
                                             .blanks = number_text::Blanks::Refused,
                                             .range = number_text::Range::Refused,
                                             .plus = number_text::Plus::Taken};
constexpr number_text::Strictness kLeadingEdit{.extent = number_text::Extent::Leading,
                                               .blanks = number_text::Blanks::Refused,
                                               .range = number_text::Range::Saturates,
                                               .plus = number_text::Plus::Taken};

// The number at the start of text, blanks before it skipped; 0 when none starts it.
template <class Number> Number LeadingNumber(QStringView text) {
    qsizetype i = 0;
    SkipBlanks(text, i);
    // "  25abc" gives 25 and "abc" gives 0. For a text of blanks only, i equals its size and the
    // slice is empty, which also gives 0.
    return number_text::ReadNumber<Number>(Utf16ToUtf8(text.sliced(i)), kLeadingEdit)
        .value_or(Number{});
}

template <class Number> bool IsWholeNumber(QStringView text) {
    // Trimming comes first because kWholeEdit refuses blanks: " +25 " passes as "+25".
    return number_text::ReadNumber<Number>(Utf16ToUtf8(text.trimmed()), kWholeEdit).has_value();
}

constexpr std::size_t kFormatBufferSize = 1200; // fixed notation of any finite double fits
constexpr int kDefaultDecimals = 2;
constexpr int kMaxSignificantDigits = 15;

std::string FormatFixed(double value, int decimals) {
    std::array<char, kFormatBufferSize> buffer{};
    // The result's error code is not looked at, so the buffer must hold the longest text: up to
    // 309 digits before the point, plus the sign, the point and the decimals.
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
    // A text that cannot be read gives an empty optional, which equals no double.
    return number_text::ReadNumber<double>(text, number_text::kPlain) == value;
}

// Counts from the first nonzero digit on, zeros after it included: "0.050" has 2.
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

bool IsWholeEditInteger(QStringView text) {
    return IsWholeNumber<std::int32_t>(text);
}

bool IsWholeEditReal(QStringView text) {
    return IsWholeNumber<double>(text);
}

std::int32_t ReadEditInteger(QStringView text) {
    return LeadingNumber<std::int32_t>(text);
}

double ReadEditReal(QStringView text) {
    // Saturation gives an infinity for a text such as "1e999"; the clamp turns it into the largest
    // finite double.
    return std::clamp(LeadingNumber<double>(text), -std::numeric_limits<double>::max(),
                      std::numeric_limits<double>::max());
}

QString FormatFrameRate(double framerate) {
    if (!std::isfinite(framerate)) {
        return QString::fromStdString(FormatShortestFixed(framerate));
    }
    std::string text = FormatFixed(framerate, kDefaultDecimals);
    // 25 passes as "25.00". 23.976 gives "23.98", which reads back differently, so it goes on to
    // the shortest text.
    if (ReadsBackAs(text, framerate)) {
        return QString::fromStdString(text);
    }
    text = FormatShortestFixed(framerate);
    const int significant = CountSignificantDigits(text);
    if (significant > kMaxSignificantDigits) {
        // Each digit over 15 costs one decimal, but two always remain. "29.97002997002997" has 16
        // digits and 14 decimals, so 13 are kept: "29.9700299700300", trimmed to "29.97002997003".
        const int decimals =
            std::max(kDefaultDecimals, CountDecimals(text) - (significant - kMaxSignificantDigits));
        text = FormatFixed(framerate, decimals);
        TrimZerosBeyond(text, kDefaultDecimals);
    }
    return QString::fromStdString(text);
}
