#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// The text forms of element values, and how element text converts back to values.
// Locale-independent: the decimal point is "." whatever the process locale says.
// "White space" is XML's: space, tab, carriage return and line feed.
namespace xml_value_text {

// A decimal whole number 0..4294967295 with optional surrounding white space and an
// optional leading "+"; no "-", fraction, digit grouping or hexadecimal form.
std::optional<std::uint32_t> ParseUInt(std::string_view text);
// As ParseUInt with an optional sign, in the range of a signed 32-bit integer.
std::optional<std::int32_t> ParseInt(std::string_view text);
// A decimal floating-point number at the start of the text after white space: optional
// sign, digits with optional "." and fraction, optional exponent; the rest of the text is
// ignored ("25fps" gives 25). Infinities, NaN, hexadecimal forms and values beyond the
// range of a double do not convert, so every result is finite; a value too small for a
// double gives zero.
std::optional<double> ParseDouble(std::string_view text);
struct DoublePrefix {
    double value;       // ±infinity beyond the range of a double; 0 below it
    std::size_t length; // characters of text taken, white space included
};
// The decimal number ParseDouble reads, and how much of the text it took; nothing when
// no number starts the text. The one lenient number reader: the pages' edits use it too.
std::optional<DoublePrefix> ParseDoublePrefix(std::string_view text);
// "true" or "false" in any letter case, or a text that is wholly a number as ParseDouble
// reads it (zero is false, any other number true); white space around either is allowed.
std::optional<bool> ParseBool(std::string_view text);

// Plain decimal digits.
std::string FormatUInt(std::uint32_t value);
// At most 15 significant digits, positional unless the decimal exponent is below -4 or
// 15 and more; no text for infinities and NaN, which ParseDouble could not read back.
// The few doubles above 1.79769313486231e+308 are written as that, since their rounded
// form lies beyond the range of a double.
std::optional<std::string> FormatDouble(double value);
// Room for any text FormatUInt or FormatDouble gives.
inline constexpr std::size_t kNumberTextSize = 32;
using NumberBuffer = std::span<char, kNumberTextSize>;
// FormatUInt and FormatDouble into a caller's buffer, which the result views; for a writer
// that copies the text on at once and need not allocate.
std::string_view FormatUIntInto(std::uint32_t value, NumberBuffer buffer);
std::optional<std::string_view> FormatDoubleInto(double value, NumberBuffer buffer);
// "-1" for true, "0" for false.
std::string_view FormatBool(bool value);

// The text a UTF-8 string is stored as, so that every document written is XML 1.0:
// itself when it holds only characters XML allows, else a copy in storage, which the
// result then views, with each ill-formed sequence and each character XML forbids (the C0
// controls but tab, line feed and carriage return; U+FFFE, U+FFFF) replaced by U+FFFD.
// Nothing for text holding U+0000, which XML cannot carry.
std::optional<std::string_view> StoredText(std::string_view utf8, std::string& storage);

} // namespace xml_value_text
