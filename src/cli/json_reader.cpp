/*
 * Parses one JSON text into a JsonValue tree by recursive descent and reports the first error with
 * its line and column. ParseValue looks at the next character and hands over to the parser for
 * that kind; objects and arrays call it again for what they contain. The parsers share m_pos, the
 * next unread byte, and move it past what they accept. A false return travels straight up to Run,
 * which copies m_error into the result.
 */
#include "cli/json_reader.h"

#include "cli/json_text.h"
#include "profile/text_convert.h"

namespace {

// Keeps a view of the text, not a copy, so the text must outlive the reader. Nothing resets m_pos
// or m_error, so one reader serves one Run.
class JsonReader {
public:
    explicit JsonReader(std::string_view text) : m_text(text) {}

    JsonParseResult Run() {
        JsonParseResult result;
        SkipSpace();
        JsonValue value;
        if (!ParseValue(value, 0)) {
            result.error = m_error;
            return result;
        }
        SkipSpace();
        // Only whitespace may follow the value: "1 2" fails at column 3.
        if (m_pos != m_text.size()) {
            Fail("unexpected text after the JSON value");
            result.error = m_error;
            return result;
        }
        result.value = std::move(value);
        return result;
    }

private:
    bool Fail(std::string_view what) {
        if (m_error.empty()) {
            std::size_t line = 1;
            std::size_t column = 1;
            for (std::size_t i = 0; i < m_pos && i < m_text.size(); ++i) {
                if (m_text[i] == '\n') {
                    ++line;
                    column = 1;
                } else {
                    ++column;
                }
            }
            m_error = "malformed JSON at line " + std::to_string(line) + ", column " +
                      std::to_string(column) + ": " + std::string(what);
        }
        return false;
    }

    void SkipSpace() {
        while (m_pos < m_text.size()) {
            const char c = m_text[m_pos];
            // These four are the whitespace JSON allows; isspace would also let \v and \f through.
            if (c != ' ' && c != '\t' && c != '\n' && c != '\r') {
                return;
            }
            ++m_pos;
        }
    }

    // Moves m_pos only on a full match, so callers can try one word after another. Near the end
    // substr returns a shorter piece, which simply compares unequal.
    bool Consume(std::string_view word) {
        if (m_text.substr(m_pos, word.size()) != word) {
            return false;
        }
        m_pos += word.size();
        return true;
    }

    bool ParseValue(JsonValue& out, int depth) {
        if (m_pos >= m_text.size()) {
            return Fail("unexpected end of input");
        }
        const char c = m_text[m_pos];
        if (c == '{' || c == '[') {
            // depth counts the containers around this value, and the limit bounds the recursion
            // and so the stack. With a limit of 2, [[1]] passes and [[[1]]] is refused at its
            // third bracket.
            if (depth >= kMaxJsonDepth) {
                return Fail("nested too deeply");
            }
            return c == '{' ? ParseObject(out, depth + 1) : ParseArray(out, depth + 1);
        }
        if (c == '"') {
            out.kind = JsonValue::Kind::String;
            return ParseString(out.text);
        }
        // No check for a word boundary is needed: in "truex" the x is left over and refused by
        // whoever reads on.
        if (Consume("true")) {
            out = JsonValue::Bool(true);
            return true;
        }
        if (Consume("false")) {
            out = JsonValue::Bool(false);
            return true;
        }
        if (Consume("null")) {
            out.kind = JsonValue::Kind::Null;
            return true;
        }
        if (c == '-' || (c >= '0' && c <= '9')) {
            return ParseNumber(out);
        }
        return Fail("expected a value");
    }

    // Takes the longest run of number characters first and judges it as a whole, so "1-2" is one
    // malformed number and not a 1 with stray text after it. The literal is passed on as text, so
    // no digits are lost to a conversion here.
    bool ParseNumber(JsonValue& out) {
        const std::size_t start = m_pos;
        constexpr std::string_view kNumberChars = "0123456789+-.eE";
        while (m_pos < m_text.size() &&
               kNumberChars.find(m_text[m_pos]) != std::string_view::npos) {
            ++m_pos;
        }
        const std::string_view literal = m_text.substr(start, m_pos - start);
        if (!json_text::IsNumber(literal)) {
            // Back to the first character, so that the error points at the start of the number.
            m_pos = start;
            return Fail("malformed number");
        }
        out = JsonValue::Number(std::string(literal));
        return true;
    }

    bool ParseHex4(char32_t& unit) {
        if (m_text.size() - m_pos < 4) {
            return Fail("truncated \\u escape");
        }
        unit = 0;
        for (int i = 0; i < 4; ++i) {
            // Digits come highest first: for 00e9, unit goes 0, 0, 0xe, 0xe9. On a bad digit m_pos
            // still stands on it, which gives the error its column.
            const char h = m_text[m_pos];
            unit <<= 4U;
            if (h >= '0' && h <= '9') {
                unit |= static_cast<char32_t>(h - '0');
            } else if (h >= 'a' && h <= 'f') {
                unit |= static_cast<char32_t>(h - 'a' + 10);
            } else if (h >= 'A' && h <= 'F') {
                unit |= static_cast<char32_t>(h - 'A' + 10);
            } else {
                return Fail("bad hex digit in \\u escape");
            }
            ++m_pos;
        }
        return true;
    }

    bool ParseEscape(std::string& out) {
        if (m_pos >= m_text.size()) {
            return Fail("unterminated string");
        }
        const char e = m_text[m_pos++];
        // The two strings run in parallel: 'n' is at index 5 of kFrom, and index 5 of kTo is the
        // newline. A new escape must go into both at the same place.
        constexpr std::string_view kFrom = "\"\\/bfnrt";
        constexpr std::string_view kTo = "\"\\/\b\f\n\r\t";
        if (const std::size_t i = kFrom.find(e); i != std::string_view::npos) {
            out.push_back(kTo[i]);
            return true;
        }
        if (e != 'u') {
            // Steps back onto the letter so that the error points at it.
            --m_pos;
            return Fail("unknown escape");
        }
        char32_t unit = 0;
        if (!ParseHex4(unit)) {
            return false;
        }
        if (unit >= 0xDC00 && unit <= 0xDFFF) {
            return Fail("lone low surrogate in \\u escape");
        }
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            char32_t low = 0;
            // A character above U+FFFF is written as two escapes. If ParseHex4 has already failed,
            // its own message stays, since Fail keeps the first one.
            if (!Consume("\\u") || !ParseHex4(low) || low < 0xDC00 || low > 0xDFFF) {
                return Fail("high surrogate without its low surrogate");
            }
            unit = 0x10000 + ((unit - 0xD800) << 10U) + (low - 0xDC00);
        }
        AppendUtf8(out, unit);
        return true;
    }

    // Expects m_pos on the opening quote and leaves it just past the closing one.
    bool ParseString(std::string& out) {
        ++m_pos; // opening quote
        out.clear();
        while (m_pos < m_text.size()) {
            const char c = m_text[m_pos];
            if (c == '"') {
                ++m_pos;
                return true;
            }
            if (c == '\\') {
                ++m_pos;
                if (!ParseEscape(out)) {
                    return false;
                }
            } else if (static_cast<unsigned char>(c) < 0x20U) {
                return Fail("control character in string");
            } else {
                const std::size_t start = m_pos;
                // Decoding serves only as a check and to find the end of the character; its bytes
                // are then copied unchanged.
                if (!DecodeUtf8Strict(m_text, m_pos)) {
                    return Fail("invalid UTF-8");
                }
                out.append(m_text.substr(start, m_pos - start));
            }
        }
        return Fail("unterminated string");
    }

    bool ParseObject(JsonValue& out, int depth) {
        out.kind = JsonValue::Kind::Object;
        ++m_pos;
        SkipSpace();
        // The empty object is handled before the loop, because after a comma the loop insists on a
        // key. That is why {"a":1,} is refused.
        if (Consume("}")) {
            return true;
        }
        while (true) {
            SkipSpace();
            if (m_pos >= m_text.size() || m_text[m_pos] != '"') {
                return Fail("expected a key in quotes");
            }
            std::string key;
            if (!ParseString(key)) {
                return false;
            }
            SkipSpace();
            if (!Consume(":")) {
                return Fail("expected ':'");
            }
            SkipSpace();
            JsonValue member;
            if (!ParseValue(member, depth)) {
                return false;
            }
            // A repeated key is not an error here: both members are kept, in the order of the
            // text.
            out.members.emplace_back(std::move(key), std::move(member));
            SkipSpace();
            if (Consume("}")) {
                return true;
            }
            if (!Consume(",")) {
                return Fail("expected ',' or '}'");
            }
        }
    }

    bool ParseArray(JsonValue& out, int depth) {
        out.kind = JsonValue::Kind::Array;
        ++m_pos;
        SkipSpace();
        if (Consume("]")) {
            return true;
        }
        while (true) {
            SkipSpace();
            JsonValue item;
            // After a comma a value must follow, so [1,] fails here on the closing bracket.
            if (!ParseValue(item, depth)) {
                return false;
            }
            out.items.push_back(std::move(item));
            SkipSpace();
            if (Consume("]")) {
                return true;
            }
            if (!Consume(",")) {
                return Fail("expected ',' or ']'");
            }
        }
    }

    std::string_view m_text;
    std::size_t m_pos = 0;
    std::string m_error;
};

} // namespace

JsonParseResult ParseJson(std::string_view text) {
    return JsonReader(text).Run();
}
