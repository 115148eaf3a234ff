#include "xml/xml_value_text.h"

#include "xml/utf_transcode.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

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
    const std::optional<double> number = number_text::ReadNumber<double>(word, kWholeNumber);
    if (!number) {
        return std::nullopt;
    }
    return *number != 0.0;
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
