/*
 * Builds, searches, changes and compares JSON values, and words their kinds for messages. A number
 * stays literal text from construction on and becomes a double only when NumberValue is called,
 * which SameJson does to compare two of them. Integer and Real both end in Number, so they differ
 * only in how they write the literal. Object access rests on Find: Set uses it to choose between
 * replacing and inserting, and SameJson to match members by key.
 */
#include "fields/json_value.h"

#include "fs/number_text.h"
#include "words/words.h"

#include <QtGlobal>
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <utility>

namespace {

// A number's literal: all of it, as the parser took it, or as Real wrote a double, which
// keeps an infinity or NaN as std::to_chars writes it.
constexpr number_text::Strictness kLiteral{.extent = number_text::Extent::Whole,
                                           .blanks = number_text::Blanks::Refused,
                                           .range = number_text::Range::Saturates,
                                           .plus = number_text::Plus::Refused,
                                           .nonFinite = number_text::NonFinite::Taken};

} // namespace

JsonValue JsonValue::String(std::string value) {
    JsonValue v;
    v.kind = Kind::String;
    v.text = std::move(value);
    return v;
}

JsonValue JsonValue::Number(std::string literal) {
    JsonValue v;
    v.kind = Kind::Number;
    v.text = std::move(literal);
    return v;
}

JsonValue JsonValue::Integer(std::int64_t value) {
    return Number(std::to_string(value));
}

JsonValue JsonValue::Real(double value) {
    // The shortest form of a double takes at most 24 characters, so 32 suffice and the result's
    // error code needs no check.
    std::array<char, 32> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    std::string literal(buffer.data(), result.ptr);
    // 23 becomes "23.0", while 0.5 and 1e+300 already read as fractions. Infinity and NaN must
    // stay out, or they would turn into "inf.0" and "nan.0".
    if (std::isfinite(value) && literal.find_first_of(".e") == std::string::npos) {
        literal += ".0";
    }
    return Number(std::move(literal));
}

JsonValue JsonValue::Bool(bool value) {
    JsonValue v;
    v.kind = Kind::Bool;
    v.boolean = value;
    return v;
}

JsonValue JsonValue::Array() {
    JsonValue v;
    v.kind = Kind::Array;
    return v;
}

const JsonValue* JsonValue::Find(std::string_view key) const {
    // Searching from the back lets the last duplicate win: with a key given as 1 and then 2, the
    // result holds 2. The pointer leads into members, so a later insertion by Set can invalidate
    // it.
    const auto found = std::find_if(members.rbegin(), members.rend(),
                                    [key](const JsonMember& m) { return m.first == key; });
    return found == members.rend() ? nullptr : &found->second;
}

JsonValue* JsonValue::Find(std::string_view key) {
    // Casting const away is allowed because this overload runs only on a non-const object.
    return const_cast<JsonValue*>(std::as_const(*this).Find(key));
}

void JsonValue::Set(std::string_view key, JsonValue value) {
    if (JsonValue* existing = Find(key)) {
        *existing = std::move(value);
        return;
    }
    // Inserts before the first greater key, or at the end if there is none: b goes between a and
    // c. Existing members are not sorted, so among c, a it lands before c.
    const auto at = std::find_if(members.begin(), members.end(),
                                 [key](const JsonMember& m) { return m.first > key; });
    members.insert(at, JsonMember{std::string(key), std::move(value)});
}

std::optional<double> JsonValue::NumberValue() const {
    if (kind != Kind::Number) {
        return std::nullopt;
    }
    // Beyond double's range a literal is an infinity (a tiny one reads as zero).
    return number_text::ReadNumber<double>(text, kLiteral);
}

bool SameJson(const JsonValue& a, const JsonValue& b) {
    if (a.kind != b.kind) {
        return false;
    }
    switch (a.kind) {
    case JsonValue::Kind::Null:
        return true;
    case JsonValue::Kind::Bool:
        return a.boolean == b.boolean;
    case JsonValue::Kind::Number:
        // Compared as doubles, so 1.50 equals 1.5, and a NaN equals nothing, itself included.
        return a.NumberValue() == b.NumberValue();
    case JsonValue::Kind::String:
        return a.text == b.text;
    case JsonValue::Kind::Array:
        return std::ranges::equal(a.items, b.items, SameJson);
    case JsonValue::Kind::Object:
        // Where the keys of a are unique, equal counts and a match for each of them leave no room
        // for extra members in b.
        return a.members.size() == b.members.size() &&
               std::ranges::all_of(a.members, [&b](const JsonMember& m) {
                   const JsonValue* other = b.Find(m.first);
                   return other != nullptr && SameJson(m.second, *other);
               });
    }
    return false;
}

// The macro only marks the text for translation; callers pass the result through WordsWith, and
// must handle the null pointer first.
const char* KindWording(JsonValue::Kind kind) {
    switch (kind) {
    case JsonValue::Kind::Null:
        break;
    case JsonValue::Kind::Bool:
        return QT_TRANSLATE_NOOP("Calvaro", "布尔值");
    case JsonValue::Kind::Number:
        return QT_TRANSLATE_NOOP("Calvaro", "数字");
    case JsonValue::Kind::String:
        return QT_TRANSLATE_NOOP("Calvaro", "字符串");
    case JsonValue::Kind::Object:
        return QT_TRANSLATE_NOOP("Calvaro", "对象");
    case JsonValue::Kind::Array:
        return QT_TRANSLATE_NOOP("Calvaro", "数组");
    }
    return nullptr;
}

std::string DescribeKind(JsonValue::Kind kind) {
    const char* wording = KindWording(kind);
    return wording == nullptr ? std::string("null") : WordsWith({wording});
}
