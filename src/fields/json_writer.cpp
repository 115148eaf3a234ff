#include "fields/json_writer.h"

#include <nlohmann/json.hpp>

namespace {

using Json = nlohmann::json;

// The value tree is at most as deep as the reader allows, so recursion is bounded.
Json ToLibrary(const JsonValue& value) {
    switch (value.kind) {
    case JsonValue::Kind::Null:
        return nullptr;
    case JsonValue::Kind::Bool:
        return value.boolean;
    case JsonValue::Kind::Number: {
        Json number = Json::parse(value.text, nullptr, false);
        // A literal beyond double's range has no value the library holds.
        return number.is_discarded() ? Json(*value.NumberValue()) : number;
    }
    case JsonValue::Kind::String:
        return value.text;
    case JsonValue::Kind::Array: {
        Json array = Json::array();
        for (const JsonValue& item : value.items) {
            array.push_back(ToLibrary(item));
        }
        return array;
    }
    case JsonValue::Kind::Object: {
        Json object = Json::object();
        for (const JsonMember& member : value.members) {
            object[member.first] = ToLibrary(member.second);
        }
        return object;
    }
    }
    return nullptr;
}

} // namespace

std::string WriteJson(const JsonValue& value, int indent) {
    return ToLibrary(value).dump(indent, ' ', false, Json::error_handler_t::replace);
}
