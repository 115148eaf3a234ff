#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct JsonMember;

// A parsed JSON value. Numbers keep their literal text so that each field can decide
// what fits it (QJsonDocument would turn 2147483648 and 1.5 into doubles alike).
struct JsonValue {
    enum class Kind { Null, Bool, Number, String, Object, Array };

    Kind kind = Kind::Null;
    bool boolean = false;
    std::string text; // Number: the literal; String: the decoded UTF-8
    // Object members in document order; duplicates are kept for the caller to judge.
    std::vector<JsonMember> members;
    std::vector<JsonValue> items;

    static JsonValue String(std::string value);
    static JsonValue Number(std::string literal);
    static JsonValue Integer(std::int64_t value);
    // A number as a fraction, written with ".0" when it is whole ("23.0").
    static JsonValue Real(double value);
    static JsonValue Bool(bool value);
    static JsonValue Array();

    // The last member named key, as readers that keep one member per key take it; null
    // when there is none or this is not an object.
    const JsonValue* Find(std::string_view key) const;
    JsonValue* Find(std::string_view key);
    // Replaces the member named key, or adds it where the order of keys puts it.
    void Set(std::string_view key, JsonValue value);
    // A number's value, +-infinity beyond double's range; nothing for other kinds.
    std::optional<double> NumberValue() const;
};

// An object member; a struct rather than a std::pair, which needs JsonValue complete.
struct JsonMember {
    std::string first; // the key
    JsonValue second;
};

// Whether two values are the same JSON: numbers by value (0 and 0.0 alike), objects by
// their members whatever their order.
bool SameJson(const JsonValue& a, const JsonValue& b);

// What a value is, as people are told where another kind is wanted ("a string"): the
// catalogue's source, written in Chinese; none for null, which is said as JSON writes it.
const char* KindWording(JsonValue::Kind kind);
// KindWording in the chosen language, "null" for null.
std::string DescribeKind(JsonValue::Kind kind);
