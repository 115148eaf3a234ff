/*
 * Reads a number from the start of a text, with a Strictness value choosing what is tolerated:
 * blanks, a plus sign, non-finite words, values beyond the range and text after the number.
 * ReadNumberAt steps over blanks, tries the non-finite words, takes the sign and checks the first
 * characters before std::from_chars does the conversion. A value out of range goes through
 * OutOfRange, and Taken has the last word on whether the end reached is acceptable. The functions
 * share no state, and a refusal is an empty optional without a reason.
 */
#include "fs/number_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <limits>
#include <system_error>
#include <type_traits>

namespace number_text {
namespace {

constexpr bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Compared by hand rather than with isspace, so the locale has no say and negative char values are
// harmless.
constexpr bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Returns text.size() when only blanks remain, which is still a valid position for substr.
std::size_t SkipBlanks(std::string_view text, std::size_t pos) {
    while (pos < text.size() && IsBlank(text[pos])) {
        ++pos;
    }
    return pos;
}

// from_chars would read "inf" and "nan" as reals, and "0x10" as 0 followed by more.
template <class Number> bool StartsNumber(std::string_view digits) {
    if (digits.size() > 1 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
        return false;
    }
    if (!digits.empty() && IsDigit(digits[0])) {
        return true;
    }
    // A real may begin with its point if a digit follows: ".5" passes, "." doesn't. An integer
    // must begin with a digit.
    if constexpr (std::is_floating_point_v<Number>) {
        return digits.size() > 1 && digits[0] == '.' && IsDigit(digits[1]);
    }
    return false;
}

// Whether a decimal number text that from_chars reported as out of range was too small
// rather than too large: the power of ten of its first significant digit is negative.
bool IsUnderflow(std::string_view number) {
    // The exponent is held at this bound while its digits are read, so "1e99999999999" can't
    // overflow the sum; one more step from the bound stays far inside long long.
    constexpr long long kExponentLimit = 1'000'000'000;
    long long integerDigits = 0;
    long long fractionDigits = 0;
    std::optional<long long> firstInInteger; // index of the first non-zero digit
    std::optional<long long> firstInFraction;
    bool afterPoint = false;
    std::size_t pos = 0;
    for (; pos < number.size(); ++pos) {
        const char c = number[pos];
        if (c == '.' && !afterPoint) {
            afterPoint = true;
            continue;
        }
        if (!IsDigit(c)) {
            break;
        }
        long long& count = afterPoint ? fractionDigits : integerDigits;
        std::optional<long long>& first = afterPoint ? firstInFraction : firstInInteger;
        // Only the first non-zero digit counts, and one found before the point rules out any after
        // it.
        if (c != '0' && !firstInInteger && !first) {
            first = count;
        }
        ++count;
    }
    long long leading = 0;
    if (firstInInteger) {
        // "123" has three integer digits with the first non-zero at index 0, giving 2, the power
        // of ten of the 1.
        leading = integerDigits - 1 - *firstInInteger;
    } else if (firstInFraction) {
        // "0.00012" has its first non-zero fraction digit at index 3, giving -4. With "e2" behind
        // it the sum is -2, so it counts as too small.
        leading = -1 - *firstInFraction;
    } else {
        // With no digit but zeros the value can't be too large.
        return true;
    }
    long long exponent = 0;
    if (pos < number.size() && (number[pos] == 'e' || number[pos] == 'E')) {
        std::string_view digits = number.substr(pos + 1);
        const bool negative = !digits.empty() && digits.front() == '-';
        if (!digits.empty() && (digits.front() == '-' || digits.front() == '+')) {
            digits.remove_prefix(1);
        }
        for (const char c : digits) {
            if (!IsDigit(c)) {
                break;
            }
            exponent = std::min(exponent * 10 + (c - '0'), kExponentLimit);
        }
        exponent = negative ? -exponent : exponent;
    }
    return leading + exponent < 0;
}

struct Word {
    std::string_view text;
    double value;
};

constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr std::array<Word, 4> kNonFiniteWords{{
    {"inf", kInfinity},
    {"-inf", -kInfinity},
    {"nan", kNaN},
    {"-nan", -kNaN},
}};

// Matches a prefix in lower case only, so "infinity" matches "inf" and Taken decides about the
// rest. No word is a prefix of another, so their order in the table doesn't matter.
const Word* NonFiniteWordAt(std::string_view text) {
    const auto word = std::find_if(kNonFiniteWords.begin(), kNonFiniteWords.end(),
                                   [text](const Word& w) { return text.starts_with(w.text); });
    return word == kNonFiniteWords.end() ? nullptr : &*word;
}

// The extent asked of a number that ends at end: the length taken, or nothing.
std::optional<std::size_t> Taken(std::string_view text, std::size_t end, Strictness how) {
    // For "12 x" this gives 2, leaving the blank untaken. When the whole text is wanted, blanks
    // are skipped to 3, which isn't the size 4, so the number is refused.
    if (how.extent == Extent::Leading) {
        return end;
    }
    end = how.blanks == Blanks::Allowed ? SkipBlanks(text, end) : end;
    return end == text.size() ? std::optional(end) : std::nullopt;
}

template <class Number>
std::from_chars_result FromChars(const char* first, const char* last, Number& value) {
    // The overloads differ: reals take a format and integers a base, so the choice has to be made
    // at compile time.
    if constexpr (std::is_floating_point_v<Number>) {
        return std::from_chars(first, last, value, std::chars_format::general);
    } else {
        return std::from_chars(first, last, value, 10);
    }
}

// The value a number beyond the range stands for; nothing where that is refused.
template <class Number>
std::optional<Number> OutOfRange(std::string_view digits, bool negative, Range range) {
    using Limits = std::numeric_limits<Number>;
    if constexpr (std::is_floating_point_v<Number>) {
        // Tested before the range setting, so a real too small to hold reads as zero even where
        // Range::Refused is set; "-1e-400" gives negative zero.
        if (IsUnderflow(digits)) {
            return negative ? -Number(0) : Number(0);
        }
        if (range == Range::Refused) {
            return std::nullopt;
        }
        return negative ? -Limits::infinity() : Limits::infinity();
    } else {
        if (range == Range::Refused) {
            return std::nullopt;
        }
        // Integers are clamped to the nearest end of their type. negative is never set for
        // unsigned types, whose minus sign ReadNumberAt refuses.
        return negative ? Limits::min() : Limits::max();
    }
}

} // namespace

// The returned length counts from the start of text, leading blanks and sign included.
template <class Number>
std::optional<NumberRead<Number>> ReadNumberAt(std::string_view text, Strictness how) {
    std::size_t pos = how.blanks == Blanks::Allowed ? SkipBlanks(text, 0) : 0;
    if constexpr (std::is_floating_point_v<Number>) {
        // The words come before the sign because they carry their own minus. "+inf" therefore
        // matches none, and StartsNumber later refuses it.
        const Word* word =
            how.nonFinite == NonFinite::Taken ? NonFiniteWordAt(text.substr(pos)) : nullptr;
        if (word != nullptr) {
            const auto length = Taken(text, pos + word->text.size(), how);
            return length ? std::optional(NumberRead<Number>{word->value, *length}) : std::nullopt;
        }
    }
    bool negative = false;
    if (pos < text.size() && text[pos] == '+') {
        if (how.plus == Plus::Refused) {
            return std::nullopt;
        }
        ++pos;
    } else if (pos < text.size() && text[pos] == '-') {
        if constexpr (std::is_unsigned_v<Number>) {
            return std::nullopt;
        }
        negative = true;
        ++pos;
    }
    // The sign is already behind pos, so a second one, as in "+-5" or "--5", is refused here.
    if (!StartsNumber<Number>(text.substr(pos))) {
        return std::nullopt;
    }
    // from_chars takes the "-" itself, so that the most negative integer reads.
    const char* const first = text.data() + pos - (negative ? 1 : 0);
    const char* const last = text.data() + text.size();
    Number value{};
    const auto [ptr, error] = FromChars(first, last, value);
    if (error == std::errc::result_out_of_range) {
        // On this error ptr still points past the whole number while value is left unset. For
        // "-1e400", pos is 1 and ptr - first is 6, so taking off the minus leaves the five
        // characters "1e400".
        const std::string_view digits =
            text.substr(pos, static_cast<std::size_t>(ptr - first) - (negative ? 1 : 0));
        const std::optional<Number> limit = OutOfRange<Number>(digits, negative, how.range);
        if (!limit) {
            return std::nullopt;
        }
        value = *limit;
    } else if (error != std::errc()) {
        return std::nullopt;
    }
    const auto length = Taken(text, static_cast<std::size_t>(ptr - text.data()), how);
    return length ? std::optional(NumberRead<Number>{value, *length}) : std::nullopt;
}

// The template's body is in this source file, so another number type needs its own line here
// before other sources can link to it.
template std::optional<NumberRead<int>> ReadNumberAt(std::string_view, Strictness);
template std::optional<NumberRead<long>> ReadNumberAt(std::string_view, Strictness);
template std::optional<NumberRead<long long>> ReadNumberAt(std::string_view, Strictness);
template std::optional<NumberRead<unsigned>> ReadNumberAt(std::string_view, Strictness);
template std::optional<NumberRead<unsigned long>> ReadNumberAt(std::string_view, Strictness);
template std::optional<NumberRead<unsigned long long>> ReadNumberAt(std::string_view, Strictness);
template std::optional<NumberRead<double>> ReadNumberAt(std::string_view, Strictness);

} // namespace number_text
