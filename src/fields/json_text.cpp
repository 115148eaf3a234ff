/*
 * Writes JSON literals and short descriptions of JSON values, and tests whether a text is a JSON
 * number. Brief builds on the rest: strings go through Quote, numbers keep their stored literal,
 * and containers are named by DescribeKind. IsNumber works in the other direction and leaves the
 * grammar to ParseJson. The functions share no state, so they can be called in any order.
 */
#include "fields/json_text.h"

#include "fields/json_reader.h"
#include "xml/utf_transcode.h"

#include <array>
#include <charconv>
#include <cmath>

namespace json_text {

namespace {

constexpr std::string_view kHexDigits = "0123456789abcdef";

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
            // A successful decode has moved pos past the whole sequence, so the bytes from start
            // to pos are copied unchanged. The other branch steps over one byte itself, which
            // guarantees that the loop ends.
            if (utf_transcode::DecodeUtf8Strict(utf8, pos)) {
                out.append(utf8.substr(start, pos - start));
            } else {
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
    // "-0" is an integer to JSON readers, which drop its sign; "-0.0" keeps it.
    if (value == 0.0 && std::signbit(value)) {
        return "-0.0";
    }
    std::array<char, 32> buffer{};
    // The shortest form of a double takes at most 24 characters, so 32 are enough and the error
    // code needs no test.
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return std::string(buffer.data(), result.ptr);
}

bool IsNumber(std::string_view text) {
    constexpr std::string_view kJsonSpace = " \t\n\r";
    // JSON allows space around a value, so " 25" has to be refused before parsing. The empty test
    // comes first because front() and back() need a character.
    if (text.empty() || kJsonSpace.find(text.front()) != std::string_view::npos ||
        kJsonSpace.find(text.back()) != std::string_view::npos) {
        return false;
    }
    const JsonParseResult parsed = ParseJson(text);
    return parsed && parsed.value->kind == JsonValue::Kind::Number;
}

std::string Brief(const JsonValue& value) {
    switch (value.kind) {
    case JsonValue::Kind::Null:
        return "null";
    case JsonValue::Kind::Bool:
        return value.boolean ? "true" : "false";
    case JsonValue::Kind::Number:
        return value.text;
    case JsonValue::Kind::String:
        return Quote(value.text);
    case JsonValue::Kind::Array:
    case JsonValue::Kind::Object:
        break;
    }
    return std::string(DescribeKind(value.kind));
}

} // namespace json_text
