#include "xml/xml_value_text.h"

#include "xml/utf_transcode.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace xml_value_text {
namespace {

constexpr std::string_view kTrueWord = "true";
constexpr std::string_view kFalseWord = "false";
constexpr std::string_view kTrueText = "-1";
constexpr std::string_view kFalseText = "0";
constexpr int kSignificantDigits = 15;
// The largest 15-digit decimal within the range of a double. Rounded to 15 digits, the
// doubles above it would come out as 1.79769313486232e+308, which no longer reads.
constexpr double kLargestFormatted = 1.79769313486231e308;

constexpr bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

constexpr bool IsWhiteSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

std::string_view TrimLeft(std::string_view text) {
    while (!text.empty() && IsWhiteSpace(text.front())) {
        text.remove_prefix(1);
    }
    return text;
}

std::string_view Trim(std::string_view text) {
    text = TrimLeft(text);
    while (!text.empty() && IsWhiteSpace(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

bool EqualsIgnoringCase(std::string_view text, std::string_view lowerWord) {
    if (text.size() != lowerWord.size()) {
        return false;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const char lower = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
        if (lower != lowerWord[i]) {
            return false;
        }
    }
    return true;
}

// Sign handling is ours so that "+5" reads and "+-5" does not; from_chars itself takes
// only digits, and "-" for signed targets.
template <class T> std::optional<T> ParseWhole(std::string_view text) {
    text = Trim(text);
    std::size_t digits = 0;
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
    } else if (std::numeric_limits<T>::is_signed && !text.empty() && text.front() == '-') {
        digits = 1; // from_chars takes the minus itself
    }
    if (text.size() <= digits || !IsDigit(text[digits])) {
        return std::nullopt;
    }
    T value{};
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value, 10);
    if (ec != std::errc() || ptr != end) {
        return std::nullopt;
    }
    return value;
}

// Whether a decimal number text that from_chars reported as out of range was too small
// rather than too large: the power of ten of its first significant digit is negative.
bool IsUnderflow(std::string_view number) {
    constexpr long long kExponentLimit = 1'000'000'000;
    long long integerDigits = 0;
    long long fractionDigits = 0;
    std::optional<long long> firstInInteger; // index of the first non-zero digit
    std::optional<long long> firstInFraction;
    bool afterPoint = false;
    std::size_t pos = 0;
    for (; pos < number.size(); ++pos) {
        const char c = number[pos];
        if (c == '.' && !afterPoint) {
            afterPoint = true;
            continue;
        }
        if (!IsDigit(c)) {
            break;
        }
        long long& count = afterPoint ? fractionDigits : integerDigits;
        std::optional<long long>& first = afterPoint ? firstInFraction : firstInInteger;
        if (c != '0' && !firstInInteger && !first) {
            first = count;
        }
        ++count;
    }
    long long leading = 0;
    if (firstInInteger) {
        leading = integerDigits - 1 - *firstInInteger;
    } else if (firstInFraction) {
        leading = -1 - *firstInFraction;
    } else {
        return true;
    }
    long long exponent = 0;
    if (pos < number.size() && (number[pos] == 'e' || number[pos] == 'E')) {
        std::string_view digits = number.substr(pos + 1);
        const bool negative = !digits.empty() && digits.front() == '-';
        if (!digits.empty() && (digits.front() == '-' || digits.front() == '+')) {
            digits.remove_prefix(1);
        }
        for (const char c : digits) {
            if (!IsDigit(c)) {
                break;
            }
            exponent = std::min(exponent * 10 + (c - '0'), kExponentLimit);
        }
        exponent = negative ? -exponent : exponent;
    }
    return leading + exponent < 0;
}

} // namespace

std::optional<DoublePrefix> ParseDoublePrefix(std::string_view text) {
    const std::string_view rest = TrimLeft(text);
    std::size_t pos = text.size() - rest.size();
    bool negative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        negative = text[pos] == '-';
        ++pos;
    }
    const std::string_view number = text.substr(pos);
    // from_chars would also take "inf" and "nan", and read "0x1p3" as 0 followed by junk.
    const bool startsDecimal =
        !number.empty() &&
        (IsDigit(number[0]) || (number[0] == '.' && number.size() > 1 && IsDigit(number[1])));
    const bool hexadecimal =
        number.size() > 1 && number[0] == '0' && (number[1] == 'x' || number[1] == 'X');
    if (!startsDecimal || hexadecimal) {
        return std::nullopt;
    }
    double value = 0.0;
    const auto [ptr, ec] = std::from_chars(number.data(), number.data() + number.size(), value,
                                           std::chars_format::general);
    const auto taken = static_cast<std::size_t>(ptr - number.data());
    if (ec == std::errc::result_out_of_range) {
        value =
            IsUnderflow(number.substr(0, taken)) ? 0.0 : std::numeric_limits<double>::infinity();
    } else if (ec != std::errc()) {
        return std::nullopt;
    }
    return DoublePrefix{negative ? -value : value, pos + taken};
}

namespace {

constexpr std::string_view kReplacementUtf8 = "\xEF\xBF\xBD";

// In well-formed UTF-8 a byte below 0x20 is a C0 control itself, and U+FFFE and U+FFFF
// are the only characters encoded as EF BF BE and EF BF BF.
constexpr bool MayStartForbidden(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return (byte < 0x20 && c != '\t' && c != '\n' && c != '\r') || byte == 0xEF;
}

// How many bytes at the start of well-formed text make a character XML forbids; 0 for
// an allowed one.
std::size_t ForbiddenLength(std::string_view text) {
    if (text.front() != '\xEF') {
        return MayStartForbidden(text.front()) ? 1 : 0;
    }
    const bool nonCharacter =
        text.size() >= 3 && text[1] == '\xBF' && (text[2] == '\xBE' || text[2] == '\xBF');
    return nonCharacter ? 3 : 0;
}

} // namespace

std::optional<std::uint32_t> ParseUInt(std::string_view text) {
    return ParseWhole<std::uint32_t>(text);
}

std::optional<std::int32_t> ParseInt(std::string_view text) {
    return ParseWhole<std::int32_t>(text);
}

std::optional<double> ParseDouble(std::string_view text) {
    const auto prefix = ParseDoublePrefix(text);
    if (!prefix || !std::isfinite(prefix->value)) {
        return std::nullopt;
    }
    return prefix->value;
}

std::optional<bool> ParseBool(std::string_view text) {
    const std::string_view word = Trim(text);
    if (EqualsIgnoringCase(word, kTrueWord)) {
        return true;
    }
    if (EqualsIgnoringCase(word, kFalseWord)) {
        return false;
    }
    // The usual "-1" and "0" need no floating-point conversion: a whole number is true
    // exactly when one of its digits is not zero.
    const std::string_view digits =
        !word.empty() && (word.front() == '-' || word.front() == '+') ? word.substr(1) : word;
    if (!digits.empty() && std::all_of(digits.begin(), digits.end(), IsDigit)) {
        return digits.find_first_not_of('0') != std::string_view::npos;
    }
    const auto prefix = ParseDoublePrefix(word);
    if (!prefix || prefix->length != word.size() || !std::isfinite(prefix->value)) {
        return std::nullopt;
    }
    return prefix->value != 0.0;
}

std::string_view FormatUIntInto(std::uint32_t value, NumberBuffer buffer) {
    const auto [ptr, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return std::string_view(buffer.data(), ptr);
}

std::optional<std::string_view> FormatDoubleInto(double value, NumberBuffer buffer) {
    if (!std::isfinite(value)) {
        return std::nullopt;
    }
    value = std::clamp(value, -kLargestFormatted, kLargestFormatted);
    // Sign, 15 digits, point, "e-308": 24 characters; room to spare.
    const auto [ptr, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                         std::chars_format::general, kSignificantDigits);
    return std::string_view(buffer.data(), ptr);
}

std::string FormatUInt(std::uint32_t value) {
    std::array<char, kNumberTextSize> buffer;
    return std::string(FormatUIntInto(value, buffer));
}

std::optional<std::string> FormatDouble(double value) {
    std::array<char, kNumberTextSize> buffer;
    const auto text = FormatDoubleInto(value, buffer);
    return text ? std::optional<std::string>(*text) : std::nullopt;
}

std::string_view FormatBool(bool value) {
    return value ? kTrueText : kFalseText;
}

std::optional<std::string_view> StoredText(std::string_view utf8, std::string& storage) {
    if (utf8.find('\0') != std::string_view::npos) {
        return std::nullopt;
    }
    std::string_view text = utf8;
    if (!utf_transcode::IsValidUtf8(text)) {
        storage = utf_transcode::ToValidUtf8(text);
        text = storage;
    }
    // Nearly every text holds no byte that could start a forbidden character at all.
    if (std::none_of(text.begin(), text.end(), MayStartForbidden)) {
        return text;
    }
    std::size_t clean = 0;
    while (clean < text.size() && ForbiddenLength(text.substr(clean)) == 0) {
        ++clean;
    }
    if (clean == text.size()) {
        return text;
    }
    std::string allowed(text.substr(0, clean));
    text.remove_prefix(clean);
    while (!text.empty()) {
        const std::size_t length = ForbiddenLength(text);
        if (length > 0) {
            allowed += kReplacementUtf8;
            text.remove_prefix(length);
        } else {
            allowed += text.front();
            text.remove_prefix(1);
        }
    }
    storage = std::move(allowed);
    return std::string_view(storage);
}

} // namespace xml_value_text
