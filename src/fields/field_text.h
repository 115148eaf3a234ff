#pragma once

#include "fields/json_value.h"
#include "profile/profile_format.h"

#include <optional>
#include <string>
#include <string_view>

// A profile's fields as the command-line tool reads and prints them, by the field table.

// The value as show prints it: JSON text (strings quoted, frame rate shortest).
std::string FormatFieldValue(const profile_format::FieldValue& value);
// The field as show --names prints it: a list field's entry text, quoted, where the
// value has one; otherwise as FormatFieldValue.
std::string FormatFieldName(const profile_format::Element& field, const ProfileSettings& profile);
// The field as diff prints it: "5 (medium(default))" for a list field, else the value.
std::string FormatFieldForDiff(const profile_format::Element& field,
                               const ProfileSettings& profile);

struct FieldConversion {
    std::optional<profile_format::FieldValue> value;
    std::string error; // names the key, e.g. "h264.bitrate: expected an integer, got 1.5"

    explicit operator bool() const { return value.has_value(); }
};

// A refusal of what key names, in the chosen language: "h264.bitrate: words".
std::string FieldRefusal(std::string_view key, const std::string& words);
// "expected what, got got" in the chosen language; what is worded already, got is data.
std::string ExpectedGot(const std::string& what, const std::string& got);

// A JSON value for the field, refused when its type is wrong or it does not fit. A list
// field also takes a string naming one of its entries.
FieldConversion ConvertJson(const profile_format::Element& field, const JsonValue& value);

// A set argument's value: strings are taken literally, booleans are true or false,
// numbers are JSON numbers; a list field also takes the name of one of its entries.
FieldConversion ConvertArgument(const profile_format::Element& field, std::string_view text);

// One line of the fields command: key, type, unit, range and names.
std::string DescribeField(const profile_format::Element& field);
