#pragma once

#include "fields/json_value.h"

#include <string>
#include <string_view>

namespace json_text {

// A JSON string literal. Valid UTF-8 passes through; control characters become
// \u00XX (or their short escapes); each ill-formed byte becomes \ufffd so the output
// is always valid JSON.
std::string Quote(std::string_view utf8);

// The shortest text that reads back to the same double, in JSON number form
// (25, 29.97, 1e+300, -0.0 since a reader takes -0 as the integer 0). JSON has no
// infinities or NaN: those give null.
std::string Number(double value);

// Whether text is exactly one JSON number (RFC 8259 grammar, no surrounding space).
bool IsNumber(std::string_view text);

// A value as a message shows it: a number's literal, a quoted string, true, false or
// null; an array or an object by its kind alone, since it may be huge or deeply nested.
std::string Brief(const JsonValue& value);

} // namespace json_text
