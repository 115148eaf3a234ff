#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

// The one reader of decimal numbers in texts, with the strictness its caller names.
// Locale-independent (std::from_chars): the decimal point is "." and digits are ASCII.
// Never taken: a second sign, hexadecimal forms, digit grouping; "inf" and "nan" only where
// asked.
// It stands in the file layer because every layer reaches it from there, the file layer's
// own names of folders included.
namespace number_text {

// How much of the text the number is.
enum class Extent : unsigned char {
    Whole,   // all of the text ("25abc" is no number)
    Leading, // the number that starts it; the rest is the caller's (ReadNumberAt says where)
};
// White space as XML has it (space, tab, carriage return, line feed) before the number,
// and after it for a whole text.
enum class Blanks : unsigned char { Refused, Allowed };
// A number beyond the type's range: no number, or the type's limit (±infinity for a
// real). A real too small for a double is zero either way, keeping its sign.
enum class Range : unsigned char { Refused, Saturates };
// A "+" before the digits; "-" is always taken by signed types and reals.
enum class Plus : unsigned char { Refused, Taken };
// For a real: "inf", "-inf", "nan" and "-nan", the words printf and std::to_chars write
// for an infinity or NaN (in those letters exactly).
enum class NonFinite : unsigned char { Refused, Taken };

struct Strictness {
    Extent extent = Extent::Whole;
    Blanks blanks = Blanks::Refused;
    Range range = Range::Refused;
    Plus plus = Plus::Refused;
    NonFinite nonFinite = NonFinite::Refused;
};
// The whole text and nothing beside it: no blanks, no "+", nothing beyond the type's
// range; what std::to_chars writes for an integer or a finite real.
inline constexpr Strictness kPlain{};
// As kPlain, and a real's infinity or NaN as printf writes it: a number a program printed.
inline constexpr Strictness kPrinted{.nonFinite = NonFinite::Taken};

template <class Number> struct NumberRead {
    Number value;
    std::size_t length; // characters taken, blanks before the number included
};

// An integer (digits) or a double (digits with an optional "." and fraction, ".5" and "5."
// included, and an optional exponent); nothing when the text holds none as strictly as
// asked. Defined for the integer types and double.
template <class Number>
std::optional<NumberRead<Number>> ReadNumberAt(std::string_view text, Strictness how);

template <class Number> std::optional<Number> ReadNumber(std::string_view text, Strictness how) {
    const auto read = ReadNumberAt<Number>(text, how);
    return read ? std::optional<Number>(read->value) : std::nullopt;
}

} // namespace number_text
