/*
 * Converts between a profile field's typed value and its text. ConvertJson and ConvertArgument
 * choose a path by the field's type, then share the same converters for strings, numbers and list
 * names, so both kinds of input follow the same storage rules. A conversion yields either a value
 * or a refusal that names the field's key; neither function writes to a profile. In the other
 * direction, the Format functions show a value, and DescribeField tells a user what a field takes.
 */
#include "fields/field_text.h"

#include "fields/json_text.h"
#include "fs/number_text.h"
#include "words/words.h"
#include "xml/utf_transcode.h"

#include <QtGlobal>
#include <limits>

namespace {

using profile_format::Element;
using profile_format::FieldType;
using profile_format::FieldValue;

// Shared by ExpectedKind and ConvertNumber, so that both name an integer in the same words.
constexpr const char* kAnInteger = QT_TRANSLATE_NOOP("Calvaro", "整数");

// The words fill %1, %2 and so on in the wording; FieldRefusal then puts the field's key in front.
FieldConversion Refused(const Element& field, const char* wording,
                        const std::vector<std::string>& words) {
    return {std::nullopt, FieldRefusal(field.info.key, WordsWith({wording}, words))};
}

// True where a name may stand for a number. A string field's texts are left out because its value
// is the text itself, and a list of bare numbers because it has no names to look up.
bool IsList(const Element& field) {
    return !field.info.list.texts.empty() && field.Type() != FieldType::String;
}

std::string ExpectedKind(const Element& field) {
    switch (field.Type()) {
    case FieldType::String:
        return Words(KindWording(JsonValue::Kind::String)).toStdString();
    case FieldType::Bool:
        return Words(QT_TRANSLATE_NOOP("Calvaro", "true 或 false")).toStdString();
    case FieldType::Int32:
    case FieldType::Byte:
        return Words(IsList(field) ? QT_TRANSLATE_NOOP("Calvaro", "整数或名称") : kAnInteger)
            .toStdString();
    case FieldType::Double:
        return Words(KindWording(JsonValue::Kind::Number)).toStdString();
    }
    return Words(QT_TRANSLATE_NOOP("Calvaro", "一个值")).toStdString();
}

// Int32, Byte and Double all arrive as a JSON number; ConvertNumber later settles fractions and
// ranges.
constexpr JsonValue::Kind JsonKindOf(FieldType type) {
    switch (type) {
    case FieldType::String:
        return JsonValue::Kind::String;
    case FieldType::Bool:
        return JsonValue::Kind::Bool;
    default:
        return JsonValue::Kind::Number;
    }
}

// A NUL would cut the text short on reading, so a profile file cannot hold it. The other
// characters XML 1.0 forbids are taken: the save stores them as U+FFFD and says so.
std::optional<char32_t> FirstUnstorable(std::string_view utf8Text) {
    if (utf8Text.find('\0') != std::string_view::npos) {
        return U'\0';
    }
    return std::nullopt;
}

// Writes exactly four digits, from shifts 12, 8, 4 and 0, so c must not exceed U+FFFF. NUL gives
// "U+0000", and 0x1F gives "U+001F".
std::string CodePointName(char32_t c) {
    constexpr std::string_view kHex = "0123456789ABCDEF";
    std::string name = "U+";
    for (int shift = 12; shift >= 0; shift -= 4) {
        name.push_back(kHex[(c >> static_cast<unsigned>(shift)) & 0xFU]);
    }
    return name;
}

FieldConversion ConvertString(const Element& field, std::string text) {
    if (!utf_transcode::IsValidUtf8(text)) {
        return Refused(field, QT_TRANSLATE_NOOP("Calvaro", "不是有效的 UTF-8"), {});
    }
    if (const std::optional<char32_t> c = FirstUnstorable(text)) {
        return Refused(field, QT_TRANSLATE_NOOP("Calvaro", "%1 不能存入配置文件"),
                       {CodePointName(*c)});
    }
    return {FieldValue(std::in_place_type<std::string>, std::move(text)), {}};
}

// An integer of the field's type; the caller has checked that it fits.
FieldValue IntegerValue(const Element& field, std::int64_t value) {
    // The variant's alternative must match the field's type, so it is named outright. The casts do
    // not check: 300 would become 44 in a byte.
    if (field.Type() == FieldType::Byte) {
        return FieldValue(std::in_place_type<std::uint8_t>, static_cast<std::uint8_t>(value));
    }
    return FieldValue(std::in_place_type<std::int32_t>, static_cast<std::int32_t>(value));
}

// Takes a literal already known to be a number, because a failed read is reported as out of range,
// not as malformed. Only the type's own range is enforced here: an integer outside the field's
// list or limits still converts.
FieldConversion ConvertNumber(const Element& field, std::string_view literal) {
    if (field.Type() == FieldType::Double) {
        const auto value = number_text::ReadNumber<double>(literal, number_text::kPlain);
        if (!value) {
            return Refused(field, QT_TRANSLATE_NOOP("Calvaro", "%1 超出了有限双精度数的范围"),
                           {std::string(literal)});
        }
        return {FieldValue(*value), {}};
    }
    // Refuses any fraction or exponent in an integer field, even a whole value such as 1.0 or 1e3.
    // It comes before the reads below, whose refusals speak only of range.
    if (literal.find_first_of(".eE") != std::string_view::npos) {
        return {std::nullopt,
                FieldRefusal(field.info.key,
                             ExpectedGot(Words(kAnInteger).toStdString(), std::string(literal)))};
    }
    if (field.Type() == FieldType::Int32) {
        const auto value = number_text::ReadNumber<std::int32_t>(literal, number_text::kPlain);
        if (!value) {
            return Refused(field,
                           QT_TRANSLATE_NOOP("Calvaro", "%1 超出了 32 位有符号整数的范围"
                                                        "（-2147483648–2147483647）"),
                           {std::string(literal)});
        }
        return {IntegerValue(field, *value), {}};
    }
    constexpr int kByteMax = std::numeric_limits<std::uint8_t>::max();
    // Read as an int so that 256 or -1 can be compared with the byte's range; a literal too large
    // even for an int gets the same refusal.
    const auto value = number_text::ReadNumber<int>(literal, number_text::kPlain);
    if (!value || *value < 0 || *value > kByteMax) {
        return Refused(field, QT_TRANSLATE_NOOP("Calvaro", "%1 超出了整数的范围（0–255）"),
                       {std::string(literal)});
    }
    return {IntegerValue(field, *value), {}};
}

std::string JoinedNames(const ValueList& list) {
    std::string names;
    for (const std::string_view text : list.texts) {
        names += (names.empty() ? "" : ", ") + std::string(text);
    }
    return names;
}

// Looks up the name's entry and stores that entry's number, so "superfast" in a list reading "0
// ultrafast, 1 superfast" becomes 1. The list must belong to an Int32 or Byte field and its
// numbers must fit, since IntegerValue builds no other type and does not check.
FieldConversion ConvertName(const Element& field, std::string_view name) {
    const ValueList& list = field.info.list;
    const std::optional<std::size_t> entry = list.EntryNamed(name);
    if (!entry) {
        return Refused(field, QT_TRANSLATE_NOOP("Calvaro", "未知的名称 %1；可用的名称：%2"),
                       {json_text::Quote(name), JoinedNames(list)});
    }
    return {IntegerValue(field, list.ValueAt(*entry)), {}};
}

// "0 ultrafast, 1 superfast, …", or "10000, 16000, …" for a list of numbers.
std::string DescribeEntries(const Element& field) {
    const ValueList& list = field.info.list;
    std::string entries;
    for (std::size_t position = 0; position < list.Size(); ++position) {
        entries += position == 0 ? "" : ", ";
        // A string field's entries are its values, so they are shown without a number.
        if (field.Type() == FieldType::String) {
            entries += list.texts[position];
            continue;
        }
        entries += std::to_string(list.ValueAt(position));
        if (!list.texts.empty()) {
            entries += " " + std::string(list.texts[position]);
        }
    }
    return entries;
}

// Unlike ExpectedKind, these words do not go through Words, and neither does the rest of
// DescribeField's line.
std::string TypeWord(FieldType type) {
    switch (type) {
    case FieldType::String:
        return "string";
    case FieldType::Bool:
        return "boolean";
    case FieldType::Double:
        return "number";
    case FieldType::Byte:
        return "integer (0–255)";
    case FieldType::Int32:
        return "integer";
    }
    return "value";
}

} // namespace

// The separator is part of the translatable text, so a language can choose its own.
// QT_TRANSLATE_NOOP3 expands to a braced pair of text and disambiguation, which is why it has no
// braces around it here, unlike the single text in ExpectedGot.
std::string FieldRefusal(std::string_view key, const std::string& words) {
    return WordsWith(QT_TRANSLATE_NOOP3("Calvaro", "%1：%2", "a field's key and its refusal"),
                     {std::string(key), words});
}

std::string ExpectedGot(const std::string& what, const std::string& got) {
    return WordsWith({QT_TRANSLATE_NOOP("Calvaro", "应为%1，实际为 %2")}, {what, got});
}

// Each alternative has an exact overload so that none is converted on the way: without the bool
// one, true would promote to int and print as 1.
std::string FormatFieldValue(const FieldValue& value) {
    struct Formatter {
        std::string operator()(const std::string& text) const { return json_text::Quote(text); }
        std::string operator()(bool flag) const { return flag ? "true" : "false"; }
        std::string operator()(std::int32_t number) const { return std::to_string(number); }
        std::string operator()(std::uint8_t number) const {
            return std::to_string(static_cast<unsigned>(number));
        }
        std::string operator()(double number) const { return json_text::Number(number); }
    };
    return std::visit(Formatter{}, value);
}

// Gives a list field's name as quoted JSON text, such as "superfast". Where the current value has
// no entry text, the plain value is given instead.
std::string FormatFieldName(const Element& field, const ProfileSettings& profile) {
    if (IsList(field)) {
        if (const auto text = profile_format::EntryTextOf(field, profile)) {
            return json_text::Quote(*text);
        }
    }
    return FormatFieldValue(profile_format::ValueOf(field, profile));
}

// Keeps the number in front of the name, as in 1 (superfast), so a value without a name still
// shows.
std::string FormatFieldForDiff(const Element& field, const ProfileSettings& profile) {
    std::string shown = FormatFieldValue(profile_format::ValueOf(field, profile));
    if (IsList(field)) {
        if (const auto text = profile_format::EntryTextOf(field, profile)) {
            shown += " (" + std::string(*text) + ")";
        }
    }
    return shown;
}

FieldConversion ConvertJson(const Element& field, const JsonValue& value) {
    // Must precede the kind check: a list field's own kind is Number, so a name given as a string
    // would be refused there.
    if (IsList(field) && value.kind == JsonValue::Kind::String) {
        return ConvertName(field, value.text);
    }
    if (value.kind != JsonKindOf(field.Type())) {
        return {std::nullopt, FieldRefusal(field.info.key, ExpectedGot(ExpectedKind(field),
                                                                       DescribeKind(value.kind)))};
    }
    switch (field.Type()) {
    case FieldType::String:
        return ConvertString(field, value.text);
    case FieldType::Bool:
        return {FieldValue(value.boolean), {}};
    // Only the numeric types get here, and the kind check has made sure that value.text is a
    // number's literal.
    default:
        return ConvertNumber(field, value.text);
    }
}

// An argument carries no kind, so the field's type decides how to read it: 123 stays text for a
// string field and becomes a number for an Int32 one. Strings are taken as they are, without JSON
// quotes.
FieldConversion ConvertArgument(const Element& field, std::string_view text) {
    switch (field.Type()) {
    case FieldType::String:
        return ConvertString(field, std::string(text));
    case FieldType::Bool:
        // Only these exact spellings count; True or 1 falls through to the refusal at the end.
        if (text == "true" || text == "false") {
            return {FieldValue(text == "true"), {}};
        }
        break;
    default:
        // Numbers are tried before names, so an argument of 1 means the value 1 even if an entry
        // were named "1". ConvertJson can tell the two apart by the string's kind.
        if (json_text::IsNumber(text)) {
            return ConvertNumber(field, text);
        }
        if (IsList(field)) {
            return ConvertName(field, text);
        }
        break;
    }
    return {std::nullopt,
            FieldRefusal(field.info.key, ExpectedGot(ExpectedKind(field), json_text::Quote(text)))};
}

// Builds one line such as "key: integer, range 1–9; names: 0 ultrafast, 1 superfast", leaving out
// the unit, range or list when the field has none.
std::string DescribeField(const Element& field) {
    const profile_format::FieldInfo& info = field.info;
    std::string line = std::string(info.key) + ": " + TypeWord(field.Type());
    if (!info.unit.empty()) {
        line += ", " + std::string(info.unit);
    }
    // The range is only described here; ConvertNumber does not apply it.
    if (info.limits) {
        line += ", range " + std::to_string(info.limits->minimum) + "–" +
                std::to_string(info.limits->maximum);
    }
    if (!info.list.Empty()) {
        line += (info.list.texts.empty() ? "; values: " : "; names: ") + DescribeEntries(field);
    }
    return line;
}
