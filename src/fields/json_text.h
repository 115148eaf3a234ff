#pragma once

#include <string>
#include <string_view>

namespace json_text {

// A JSON string literal. Valid UTF-8 passes through; control characters become
// \u00XX (or their short escapes); each ill-formed byte becomes \ufffd so the output
// is always valid JSON.
std::string Quote(std::string_view utf8);

// The shortest text that reads back to the same double, in JSON number form
// (25, 29.97, 1e+300). JSON has no infinities or NaN: those give null.
std::string Number(double value);

// Whether text is exactly one JSON number (RFC 8259 grammar, no surrounding space).
bool IsNumber(std::string_view text);

} // namespace json_text
