/*
 * Writes strings and doubles as JSON and tests text against the JSON number grammar without
 * converting it. No state is kept between calls. Writing has no error path: ill-formed bytes
 * become a replacement escape and non-finite doubles become null, so a caller that must preserve
 * such values has to check them beforehand.
 */
#include "cli/json_text.h"

#include "profile/text_convert.h"

#include <array>
#include <charconv>
#include <cmath>

namespace json_text {

namespace {

constexpr std::string_view kHexDigits = "0123456789abcdef";

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Escapes with a short form; everything else below 0x20 is \u00XX.
std::string_view ShortEscape(char c) {
    switch (c) {
    case '"':
        return "\\\"";
    case '\\':
        return "\\\\";
    case '\b':
        return "\\b";
    case '\f':
        return "\\f";
    case '\n':
        return "\\n";
    case '\r':
        return "\\r";
    case '\t':
        return "\\t";
    default:
        return {};
    }
}

} // namespace

std::string Quote(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size() + 2);
    out.push_back('"');
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        const char c = utf8[pos];
        if (const std::string_view escape = ShortEscape(c); !escape.empty()) {
            out += escape;
            ++pos;
        } else if (static_cast<unsigned char>(c) < 0x20U) {
            const auto byte = static_cast<unsigned char>(c);
            out += "\\u00";
            out.push_back(kHexDigits[byte >> 4U]);
            out.push_back(kHexDigits[byte & 0x0FU]);
            ++pos;
        } else {
            const std::size_t start = pos;
            if (DecodeUtf8Strict(utf8, pos)) {
                out.append(utf8.substr(start, pos - start));
            } else {
                // One replacement per bad byte; decoding then resumes at the next byte, so valid
                // text after it is kept.
                out += "\\ufffd";
                ++pos;
            }
        }
    }
    out.push_back('"');
    return out;
}

std::string Number(double value) {
    if (!std::isfinite(value)) {
        return "null";
    }
    // Without a precision argument to_chars writes the shortest text that reads back as the same
    // double. That takes at most 24 characters, so 32 are enough and the result needs no error
    // check.
    std::array<char, 32> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return std::string(buffer.data(), result.ptr);
}

bool IsNumber(std::string_view text) {
    std::size_t pos = 0;
    // Moves pos over a run of digits and returns its length, so 0 means that a required digit is
    // absent.
    const auto digits = [&] {
        const std::size_t start = pos;
        while (pos < text.size() && IsDigit(text[pos])) {
            ++pos;
        }
        return pos - start;
    };
    if (pos < text.size() && text[pos] == '-') {
        ++pos;
    }
    // A leading zero stands alone: for "01" pos stops at the 1, and the final length test returns
    // false.
    if (pos < text.size() && text[pos] == '0') {
        ++pos;
    } else if (digits() == 0) {
        return false;
    }
    if (pos < text.size() && text[pos] == '.') {
        ++pos;
        if (digits() == 0) {
            return false;
        }
    }
    if (pos < text.size() && (text[pos] == 'e' || text[pos] == 'E')) {
        ++pos;
        if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
            ++pos;
        }
        if (digits() == 0) {
            return false;
        }
    }
    return pos == text.size();
}

} // namespace json_text
