/*
 * Turns arbitrary bytes into text fit for one line of a message. Printable scans the name and
 * returns it unchanged if nothing in it needs escaping; otherwise Quoted builds the whole name
 * anew, copying harmless characters and escaping the rest byte by byte. A name returned unchanged
 * does not begin with a quote, so the two forms can be told apart.
 */
#include "cli/name_text.h"

#include "xml/utf_transcode.h"

#include <optional>

namespace name_text {

namespace {

std::string_view ShortEscape(char c) {
    switch (c) {
    case '"':
        return "\\\"";
    case '\\':
        return "\\\\";
    case '\a':
        return "\\a";
    case '\b':
        return "\\b";
    case '\t':
        return "\\t";
    case '\n':
        return "\\n";
    case '\v':
        return "\\v";
    case '\f':
        return "\\f";
    case '\r':
        return "\\r";
    default:
        return {};
    }
}

// Characters a terminal acts on or that change how the rest of the line reads.
bool IsUnsafe(char32_t c) {
    const bool control = c < 0x20 || (c >= 0x7F && c <= 0x9F);
    const bool reordering = (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
    return control || reordering;
}

// Three digits are written even for small values, so that a digit following in the name cannot be
// read as part of the escape. Example: 0x1B gives 0, 3, 3, that is \033.
void AppendOctal(std::string& out, unsigned char byte) {
    out.push_back('\\');
    out.push_back(static_cast<char>('0' + (byte >> 6U)));
    out.push_back(static_cast<char>('0' + ((byte >> 3U) & 7U)));
    out.push_back(static_cast<char>('0' + (byte & 7U)));
}

// Works on bytes, not characters: U+202E, stored as E2 80 AE, becomes \342\200\256.
void AppendEscaped(std::string& out, std::string_view bytes) {
    for (const char c : bytes) {
        if (const std::string_view escape = ShortEscape(c); !escape.empty()) {
            out += escape;
        } else {
            AppendOctal(out, static_cast<unsigned char>(c));
        }
    }
}

} // namespace

std::string Quoted(std::string_view name) {
    std::string out;
    out.reserve(name.size() + 2);
    out.push_back('"');
    std::size_t pos = 0;
    while (pos < name.size()) {
        const std::size_t start = pos;
        const std::optional<char32_t> c = utf_transcode::DecodeUtf8Strict(name, pos);
        if (!c) {
            // Only the first byte of an ill-formed sequence is escaped, and decoding starts again
            // right after it.
            AppendEscaped(out, name.substr(start, 1));
            pos = start + 1;
        } else if (*c == '"' || *c == '\\' || IsUnsafe(*c)) {
            AppendEscaped(out, name.substr(start, pos - start));
        } else {
            out.append(name.substr(start, pos - start));
        }
    }
    out.push_back('"');
    return out;
}

std::string Printable(std::string_view name) {
    // Only a leading quote forces quoting; quotes and backslashes further on stay as they are. An
    // empty name comes back empty.
    bool plain = !name.starts_with('"');
    for (std::size_t pos = 0; plain && pos < name.size();) {
        const std::optional<char32_t> c = utf_transcode::DecodeUtf8Strict(name, pos);
        plain = c && !IsUnsafe(*c);
    }
    return plain ? std::string(name) : Quoted(name);
}

} // namespace name_text
