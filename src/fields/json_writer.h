#pragma once

#include "fields/json_value.h"

#include <string>

// JSON text of a value: indent < 0 on one line, otherwise one member or item per line,
// indented by that many spaces a level. Object members come in the order of their keys
// (the last of a repeated key counts), numbers as their value, and a string's ill-formed
// UTF-8 as U+FFFD.
std::string WriteJson(const JsonValue& value, int indent);
