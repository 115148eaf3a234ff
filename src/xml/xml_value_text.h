#pragma once

#include "fs/number_text.h"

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

// How element text holds a number: white space around it and a "+" allowed, nothing
// beside it, nothing beyond the type's range ("29,97", "0x10", "inf" and "" are none).
inline constexpr number_text::Strictness kWholeNumber{.extent = number_text::Extent::Whole,
                                                      .blanks = number_text::Blanks::Allowed,
                                                      .range = number_text::Range::Refused,
                                                      .plus = number_text::Plus::Taken};
// A real's element text is read as far as it is a number, the rest ignored ("25fps" gives
// 25, "29,97" gives 29), as ever.
inline constexpr number_text::Strictness kLeadingReal{.extent = number_text::Extent::Leading,
                                                      .blanks = number_text::Blanks::Allowed,
                                                      .range = number_text::Range::Refused,
                                                      .plus = number_text::Plus::Taken};
// "true" or "false" in any letter case, or a text that is wholly a real number as
// kWholeNumber reads it (zero is false, any other number true); white space around either
// is allowed.
std::optional<bool> ParseBool(std::string_view text);

// Plain decimal digits.
std::string FormatUInt(std::uint32_t value);
// At most 15 significant digits, positional unless the decimal exponent is below -4 or
// 15 and more; no text for infinities and NaN, which element text cannot hold.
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
