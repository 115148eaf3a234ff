#pragma once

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
    static JsonValue Bool(bool value);
};

// An object member; a struct rather than a std::pair, which needs JsonValue complete.
struct JsonMember {
    std::string first; // the key
    JsonValue second;
};

// "a string", "a number", ... for messages.
std::string_view DescribeKind(JsonValue::Kind kind);
