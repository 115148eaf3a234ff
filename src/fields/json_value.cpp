#include "fields/json_value.h"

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

JsonValue JsonValue::Bool(bool value) {
    JsonValue v;
    v.kind = Kind::Bool;
    v.boolean = value;
    return v;
}

std::string_view DescribeKind(JsonValue::Kind kind) {
    switch (kind) {
    case JsonValue::Kind::Null:
        return "null";
    case JsonValue::Kind::Bool:
        return "a boolean";
    case JsonValue::Kind::Number:
        return "a number";
    case JsonValue::Kind::String:
        return "a string";
    case JsonValue::Kind::Object:
        return "an object";
    case JsonValue::Kind::Array:
        return "an array";
    }
    return "a value";
}
