#pragma once

#include "fields/json_value.h"

#include <optional>
#include <string>
#include <string_view>

struct JsonParseResult {
    std::optional<JsonValue> value;
    std::string error; // with line and column, empty on success

    explicit operator bool() const { return value.has_value(); }
};

// RFC 8259, strictly: one value, surrounding white space only, UTF-8 only, no lone
// surrogate escapes, nesting at most kMaxJsonDepth deep.
inline constexpr int kMaxJsonDepth = 64;
JsonParseResult ParseJson(std::string_view text);
