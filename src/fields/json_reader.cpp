#include "fields/json_reader.h"

#include "words/words.h"

#include <QString>
#include <QtGlobal>
#include <algorithm>
#include <array>
#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace {

using Json = nlohmann::json;

struct Rewording {
    std::string_view library; // a fragment of the library's message
    std::string_view ours;    // marked for the catalogue
};

constexpr std::string_view kExpectedValue = QT_TRANSLATE_NOOP("Calvaro", "此处应为一个值");

// The library's syntax errors in the words this tool has always used; first match wins,
// so the more specific fragments come first. Anything unlisted keeps the library's text.
constexpr std::array kRewordings{
    Rewording{"; expected end of input", QT_TRANSLATE_NOOP("Calvaro", "JSON 值之后还有多余的文字")},
    Rewording{"missing closing quote", QT_TRANSLATE_NOOP("Calvaro", "字符串缺少结尾的引号")},
    Rewording{"control character", QT_TRANSLATE_NOOP("Calvaro", "字符串中有控制字符")},
    Rewording{"forbidden character after backslash",
              QT_TRANSLATE_NOOP("Calvaro", "未知的转义序列")},
    Rewording{"must be followed by 4 hex digits",
              QT_TRANSLATE_NOOP("Calvaro", "\\u 转义中有无效的十六进制数字")},
    Rewording{"U+D800..U+DBFF must be followed",
              QT_TRANSLATE_NOOP("Calvaro", "高位代理项之后缺少低位代理项")},
    Rewording{"U+DC00..U+DFFF must follow",
              QT_TRANSLATE_NOOP("Calvaro", "\\u 转义中有孤立的低位代理项")},
    Rewording{"ill-formed UTF-8", QT_TRANSLATE_NOOP("Calvaro", "无效的 UTF-8")},
    Rewording{"invalid number", QT_TRANSLATE_NOOP("Calvaro", "数字格式有误")},
    Rewording{"unexpected end of input", QT_TRANSLATE_NOOP("Calvaro", "文本意外结束")},
    Rewording{"expected string literal", QT_TRANSLATE_NOOP("Calvaro", "此处应为带引号的键")},
    Rewording{"expected ':'", QT_TRANSLATE_NOOP("Calvaro", "此处应为 ':'")},
    Rewording{"expected '}'", QT_TRANSLATE_NOOP("Calvaro", "此处应为 ',' 或 '}'")},
    Rewording{"expected ']'", QT_TRANSLATE_NOOP("Calvaro", "此处应为 ',' 或 ']'")},
    Rewording{"invalid literal", kExpectedValue},
    Rewording{"unexpected", kExpectedValue},
};

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The library refuses a number beyond double's range; its literal is handed over like any
// other, so that the field it is meant for can say why it does not fit. Each one costs a
// second pass, hence a bound.
constexpr std::size_t kMaxOutOfRangeNumbers = 64;
constexpr int kNumberOutOfRange = 406; // the library's out_of_range.406
constexpr std::string_view kOutOfRangeStandIn = "0";

struct OutOfRangeNumber {
    std::size_t ordinal; // among the numbers of the document, counting from 0
    std::string literal;
};

std::string_view Reword(std::string_view message) {
    for (const Rewording& r : kRewordings) {
        if (message.find(r.library) != std::string_view::npos) {
            return r.ours;
        }
    }
    // "[json.exception.parse_error.101] parse error at line 1, column 2: what"
    const std::size_t colon = message.find(": ");
    return colon == std::string_view::npos ? message : message.substr(colon + 2);
}

std::string MalformedAt(std::string_view text, std::size_t offset, std::string_view what) {
    offset = std::min(offset, text.size());
    const std::string_view before = text.substr(0, offset);
    const std::size_t lineStart = before.rfind('\n') + 1; // npos + 1 == 0
    const auto line = std::count(before.begin(), before.end(), '\n') + 1;
    // Said in the language chosen; a library message no rewording lists stays as it is.
    return Words(QT_TRANSLATE_NOOP("Calvaro", "JSON 格式有误，位于第 %1 行第 %2 列：%3"))
        .arg(QString::number(line), QString::number(offset - lineStart + 1), Words(what))
        .toStdString();
}

// Where the first bracket nested deeper than the limit opens.
std::size_t OffsetBeyondDepth(std::string_view text) {
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') {
                ++i;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > kMaxJsonDepth) {
                return i;
            }
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return text.size();
}

// Builds the value tree from the parser's events without recursion; members keep
// document order and duplicates, numbers their literal.
class CTreeBuilder : public nlohmann::json_sax<Json> {
public:
    CTreeBuilder(std::string_view text, std::span<const OutOfRangeNumber> outOfRange)
        : m_text(text), m_outOfRange(outOfRange) {}

    JsonValue& Root() { return m_root; }
    const std::string& Error() const { return m_error; }
    bool TooDeep() const { return m_tooDeep; }
    // The number the library refused as out of range, where it stands in the text.
    const std::optional<std::pair<std::size_t, OutOfRangeNumber>>& OutOfRange() const {
        return m_newOutOfRange;
    }

    bool null() override { return Add(JsonValue{}); }
    bool boolean(bool value) override { return Add(JsonValue::Bool(value)); }
    // Integers come as values only; their decimal form is the literal JSON allows for them.
    bool number_integer(number_integer_t value) override {
        return AddNumber(std::to_string(value));
    }
    bool number_unsigned(number_unsigned_t value) override {
        return AddNumber(std::to_string(value));
    }
    bool number_float(number_float_t /*value*/, const string_t& literal) override {
        return AddNumber(literal);
    }
    bool string(string_t& value) override { return Add(JsonValue::String(std::move(value))); }
    bool binary(binary_t& /*value*/) override { return false; } // not in JSON text
    bool key(string_t& name) override {
        m_keys.back() = std::move(name);
        return true;
    }
    bool start_object(std::size_t /*size*/) override { return Open(JsonValue::Kind::Object); }
    bool start_array(std::size_t /*size*/) override { return Open(JsonValue::Kind::Array); }
    bool end_object() override { return Close(); }
    bool end_array() override { return Close(); }

    bool parse_error(std::size_t position, const std::string& lastToken,
                     const nlohmann::detail::exception& error) override {
        if (error.id == kNumberOutOfRange && position >= lastToken.size() &&
            m_text.substr(position - lastToken.size(), lastToken.size()) == lastToken) {
            m_newOutOfRange.emplace(position - lastToken.size(),
                                    OutOfRangeNumber{m_numbers, lastToken});
            return false;
        }
        // position counts the characters read, the offending one included.
        m_error = MalformedAt(m_text, position == 0 ? 0 : position - 1, Reword(error.what()));
        return false;
    }

private:
    bool AddNumber(std::string literal) {
        for (const OutOfRangeNumber& number : m_outOfRange) {
            if (number.ordinal == m_numbers) {
                literal = number.literal;
            }
        }
        ++m_numbers;
        return Add(JsonValue::Number(std::move(literal)));
    }

    bool Open(JsonValue::Kind kind) {
        if (m_open.size() >= static_cast<std::size_t>(kMaxJsonDepth)) {
            m_tooDeep = true;
            return false;
        }
        JsonValue value;
        value.kind = kind;
        m_open.push_back(std::move(value));
        m_keys.emplace_back();
        return true;
    }

    bool Close() {
        JsonValue done = std::move(m_open.back());
        m_open.pop_back();
        m_keys.pop_back();
        return Add(std::move(done));
    }

    bool Add(JsonValue value) {
        if (m_open.empty()) {
            m_root = std::move(value);
        } else if (JsonValue& parent = m_open.back(); parent.kind == JsonValue::Kind::Array) {
            parent.items.push_back(std::move(value));
        } else {
            parent.members.push_back(JsonMember{std::move(m_keys.back()), std::move(value)});
        }
        return true;
    }

    std::string_view m_text;
    std::span<const OutOfRangeNumber> m_outOfRange; // found by earlier passes
    std::optional<std::pair<std::size_t, OutOfRangeNumber>> m_newOutOfRange;
    std::size_t m_numbers = 0;
    JsonValue m_root;
    std::vector<JsonValue> m_open;   // the objects and arrays not yet closed, outermost first
    std::vector<std::string> m_keys; // per open object, the key of the value to come
    std::string m_error;
    bool m_tooDeep = false;
};

} // namespace

JsonParseResult ParseJson(std::string_view text) {
    JsonParseResult result;
    // The library skips a byte order mark; RFC 8259 forbids sending one.
    if (text.starts_with(kByteOrderMark)) {
        result.error = MalformedAt(text, 0, kExpectedValue);
        return result;
    }
    // The library takes U+0000 for the end of its input and would ignore what follows;
    // JSON allows it nowhere, not even in a string.
    if (const std::size_t nul = text.find('\0'); nul != std::string_view::npos) {
        result.error = MalformedAt(text, nul, QT_TRANSLATE_NOOP("Calvaro", "意外的 U+0000"));
        return result;
    }
    std::string patched; // the text with stand-ins for out-of-range numbers
    std::string_view parsed = text;
    std::vector<OutOfRangeNumber> outOfRange;
    while (true) {
        CTreeBuilder builder(parsed, outOfRange);
        if (Json::sax_parse(parsed, &builder)) {
            result.value = std::move(builder.Root());
        } else if (builder.TooDeep()) {
            result.error = MalformedAt(text, OffsetBeyondDepth(text),
                                       QT_TRANSLATE_NOOP("Calvaro", "嵌套过深"));
        } else if (const auto& number = builder.OutOfRange(); !number) {
            result.error = builder.Error();
        } else if (outOfRange.size() == kMaxOutOfRangeNumbers) {
            result.error = MalformedAt(text, number->first,
                                       QT_TRANSLATE_NOOP("Calvaro", "超出范围的数字过多"));
        } else {
            // Same length, so that later positions in messages stay true.
            if (patched.empty()) {
                patched = text;
            }
            const std::size_t length = number->second.literal.size();
            patched.replace(number->first, length,
                            std::string(kOutOfRangeStandIn) +
                                std::string(length - kOutOfRangeStandIn.size(), ' '));
            parsed = patched;
            outOfRange.push_back(number->second);
            continue;
        }
        return result;
    }
}
