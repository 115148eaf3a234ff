/*
 * Runs ReadNumber and ReadNumberAt on fixed texts and compares each result with one worked out by
 * hand. Tables carry most of the cases: a row holds a text and one expected result per Strictness,
 * and a loop reads the text under each of them, so one row shows which strictness accepts it and
 * with what value. Separate tests cover what a table cannot show, such as the sign of zero, NaN,
 * combined strictnesses and the number of characters taken. A last kind feeds seeded random values
 * through std::to_chars and back. The tests share only constants, so they can run in any order.
 */
#include "fs/number_text.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <string_view>

// Each strictness on its own, against the plain reading, on the texts where they differ.
namespace {

using number_text::Blanks;
using number_text::Extent;
using number_text::kPlain;
using number_text::Plus;
using number_text::Range;
using number_text::ReadNumber;
using number_text::ReadNumberAt;
using number_text::Strictness;

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
// Stands for a refused text, both as a table cell and as the right side of a comparison. A refusal
// is an empty optional, so it never compares equal to a value of zero.
constexpr std::nullopt_t no = std::nullopt;

// Each of these four sets one field and leaves the others at their defaults, so a result that
// differs from the plain column comes from that field alone. Designated initializers must follow
// the order in which Strictness declares its fields.
constexpr Strictness kLeading{.extent = Extent::Leading};
constexpr Strictness kBlanks{.blanks = Blanks::Allowed};
constexpr Strictness kSaturating{.range = Range::Saturates};
constexpr Strictness kPlusTaken{.plus = Plus::Taken};

// Rows are filled by position, so the order of these members must match the column heading in the
// table and the constants used in the loop.
struct IntegerCase {
    std::string_view text;
    std::optional<std::int32_t> plain, leading, blanks, saturating, plus;
};

// clang-format off
const IntegerCase kIntegerCases[] = {
    // text                    plain  leading  blanks  saturating  plus
    {"25",                     25,    25,      25,     25,         25},
    {"-25",                    -25,   -25,     -25,    -25,        -25},
    {"007",                    7,     7,       7,      7,          7},
    {"25abc",                  no,    25,      no,     no,         no},
    {" 25",                    no,    no,      25,     no,         no},
    {"25 ",                    no,    25,      25,     no,         no},
    {"\t25\r\n",               no,    no,      25,     no,         no},
    {"2 5",                    no,    2,       no,     no,         no},
    {"\xC2\xA0" "25",          no,    no,      no,     no,         no}, // no-break space
    {"+5",                     no,    no,      no,     no,         5},
    {"+-5",                    no,    no,      no,     no,         no},
    {"-+5",                    no,    no,      no,     no,         no},
    {"--5",                    no,    no,      no,     no,         no},
    {"-",                      no,    no,      no,     no,         no},
    {"+",                      no,    no,      no,     no,         no},
    {"-0",                     0,     0,       0,      0,          0},
    {"2147483647",             kMax,  kMax,    kMax,   kMax,       kMax},
    {"2147483648",             no,    no,      no,     kMax,       no},
    {"-2147483648",            kMin,  kMin,    kMin,   kMin,       kMin},
    {"-99999999999999999999",  no,    no,      no,     kMin,       no},
    {"99999999999999999999x",  no,    no,      no,     no,         no},
    {"1e3",                    no,    1,       no,     no,         no},
    {"1.5",                    no,    1,       no,     no,         no},
    {"0x10",                   no,    no,      no,     no,         no},
    {"inf",                    no,    no,      no,     no,         no},
    {"",                       no,    no,      no,     no,         no},
    {"1,5",                    no,    1,       no,     no,         no},
    {"\xEF\xBC\x92\xEF\xBC\x95", no,  no,      no,     no,         no}, // full-width 25
};
// clang-format on

TEST(NumberTextTest, ReadsIntegersAsStrictlyAsAsked) {
    for (const IntegerCase& c : kIntegerCases) {
        // Quoted so that an empty text or one with blanks at its ends can still be recognised in a
        // failure message.
        const std::string shown = '"' + std::string(c.text) + '"';
        EXPECT_EQ(ReadNumber<std::int32_t>(c.text, kPlain), c.plain) << shown;
        // Leading forgives what follows the number, not what precedes it: "25 " gives 25 but " 25"
        // is refused. An integer ends where its digits end, so "1e3" gives 1. Digits that overflow
        // are refused rather than cut to a shorter number that fits.
        EXPECT_EQ(ReadNumber<std::int32_t>(c.text, kLeading), c.leading) << shown;
        // Blanks count only at the two ends, so "2 5" is refused, and the no-break space is not
        // among them.
        EXPECT_EQ(ReadNumber<std::int32_t>(c.text, kBlanks), c.blanks) << shown;
        // Saturating changes the value, not the syntax: "2147483648" becomes kMax, but
        // "99999999999999999999x" is still refused for its trailing letter.
        EXPECT_EQ(ReadNumber<std::int32_t>(c.text, kSaturating), c.saturating) << shown;
        EXPECT_EQ(ReadNumber<std::int32_t>(c.text, kPlusTaken), c.plus) << shown;
    }
}

// The minus itself is refused, whatever the value: "-0" fails although zero would fit.
TEST(NumberTextTest, UnsignedTypesTakeNoMinus) {
    EXPECT_EQ(ReadNumber<std::uint32_t>("4294967295", kPlain), 4294967295u);
    EXPECT_EQ(ReadNumber<std::uint32_t>("4294967296", kPlain), no);
    // One above the largest 32-bit value, so it is clamped to that value.
    EXPECT_EQ(ReadNumber<std::uint32_t>("4294967296", kSaturating), 4294967295u);
    EXPECT_EQ(ReadNumber<std::uint32_t>("-0", kPlain), no);
    // Not clamped to 0: a minus here is a matter of syntax, which saturating does not loosen.
    EXPECT_EQ(ReadNumber<std::uint32_t>("-1", kSaturating), no);
    // The largest 64-bit value. A reader that went through double would round it up to 2 to the
    // power 64 and miss it.
    EXPECT_EQ(ReadNumber<std::uint64_t>("18446744073709551615", kPlain), 18446744073709551615u);
}

// Has no columns for blanks and plus; reals are read with those in the combined tests further
// down.
struct RealCase {
    std::string_view text;
    std::optional<double> plain, leading, saturating;
};

// clang-format off
const RealCase kRealCases[] = {
    // text              plain    leading  saturating
    {"2.5",              2.5,     2.5,     2.5},
    {"-2.5e1",           -25.0,   -25.0,   -25.0},
    {"1E+2",             100.0,   100.0,   100.0},
    {".5",               0.5,     0.5,     0.5},
    {"5.",               5.0,     5.0,     5.0},
    {"-.5",              -0.5,    -0.5,    -0.5},
    {".",                no,      no,      no},
    {"-.",               no,      no,      no},
    {"1e",               no,      1.0,     no},
    {"3ex",              no,      3.0,     no},
    {"1.2.3",            no,      1.2,     no},
    {"1,5",              no,      1.0,     no},
    {"25fps",            no,      25.0,    no},
    {"1e400",            no,      no,      kInf},
    {"-1e400",           no,      no,      -kInf},
    {"1e99999999999999999999", no, no,     kInf},
    {"1e-400",           0.0,     0.0,     0.0},
    {"0.00001e-999",     0.0,     0.0,     0.0},
    {"99999999999999999999", 1e20, 1e20,   1e20},
    {"0x10",             no,      no,      no},
    {"0X1p3",            no,      no,      no},
    {"inf",              no,      no,      no},
    {"-inf",             no,      no,      no},
    {"infinity",         no,      no,      no},
    {"nan",              no,      no,      no},
    {"",                 no,      no,      no},
    {"+5",               no,      no,      no},
};
// clang-format on

TEST(NumberTextTest, ReadsRealsAsStrictlyAsAsked) {
    for (const RealCase& c : kRealCases) {
        const std::string shown = '"' + std::string(c.text) + '"';
        // Too small is not out of range: "1e-400" reads as 0.0 under all three, while "1e400" is
        // refused unless saturating.
        EXPECT_EQ(ReadNumber<double>(c.text, kPlain), c.plain) << shown;
        // An exponent without digits is left unread, so "1e" gives 1.0. "0x10" is refused outright
        // instead of yielding its leading 0.
        EXPECT_EQ(ReadNumber<double>(c.text, kLeading), c.leading) << shown;
        // An infinity comes only from overflow here; the word "inf" stays refused.
        EXPECT_EQ(ReadNumber<double>(c.text, kSaturating), c.saturating) << shown;
    }
}

// -0.0 == 0.0 holds, so the equality checks of the table above would pass with the sign lost.
// signbit sees it, also where "-1e-400" underflows to zero.
TEST(NumberTextTest, ZeroKeepsItsSign) {
    for (const std::string_view text : {"-0", "-0.0", "-1e-400"}) {
        const auto value = ReadNumber<double>(text, kPlain);
        ASSERT_TRUE(value) << text;
        EXPECT_EQ(*value, 0.0) << text;
        EXPECT_TRUE(std::signbit(*value)) << text;
    }
    EXPECT_FALSE(std::signbit(*ReadNumber<double>("1e-400", kPlain)));
}

// Blanks and "+" together, as element text is read.
TEST(NumberTextTest, StrictnessesCombine) {
    constexpr Strictness kElement{.blanks = Blanks::Allowed, .plus = Plus::Taken};
    EXPECT_EQ(ReadNumber<double>("\n +2.5\t", kElement), 2.5);
    // Blanks are taken outside the number only; one between the sign and the digits refuses the
    // text.
    EXPECT_EQ(ReadNumber<double>(" + 2.5", kElement), no);
    EXPECT_EQ(ReadNumber<double>(" 2.5 x", kElement), no);
    constexpr Strictness kLeadingBlanks{.extent = Extent::Leading, .blanks = Blanks::Allowed};
    // The same text as just above: with Leading the reading ends after 2.5, so the "x" no longer
    // matters.
    EXPECT_EQ(ReadNumber<double>(" 2.5 x", kLeadingBlanks), 2.5);
}

// The lenient pair that element text and the pages' edits name: a leading real is the
// number that starts the text, beyond the range an infinity; a whole one is one finite
// number with nothing but white space beside it.
struct LenientCase {
    std::string_view text;
    std::optional<double> leading;
    std::optional<double> whole;
};

TEST(NumberTextTest, ALenientRealIsReadToTheExtentAsked) {
    constexpr Strictness kLenientLeading{.extent = Extent::Leading,
                                         .blanks = Blanks::Allowed,
                                         .range = Range::Saturates,
                                         .plus = Plus::Taken};
    // Range is left at its default, so an overflowing text is refused here where the leading form
    // gives an infinity.
    constexpr Strictness kLenientWhole{.blanks = Blanks::Allowed, .plus = Plus::Taken};
    // A huge exponent alone does not mean overflow: "0e999999" is 0.0, while
    // "123456789e99999999999" is beyond the range. A text of blanks alone holds no number and is
    // refused by both.
    const LenientCase cases[] = {
        {"25", 25.0, 25.0},
        {" \t29.97fps", 29.97, no},
        {" \t29.97\r\n", 29.97, 29.97},
        {"-12.5", -12.5, -12.5},
        {"+.5", 0.5, 0.5},
        {"1e+", 1.0, no},
        {"2.5E-1x", 0.25, no},
        {"123456789e99999999999", kInf, no},
        {"1e-999", 0.0, 0.0},
        {"0e999999", 0.0, 0.0},
        {" ", no, no},
        {"-", no, no},
        {"- 5", no, no},
        {"+-5", no, no},
        {"x1", no, no},
        {"5 5", 5.0, no},
    };
    for (const LenientCase& c : cases) {
        EXPECT_EQ(ReadNumber<double>(c.text, kLenientLeading), c.leading) << '"' << c.text << '"';
        EXPECT_EQ(ReadNumber<double>(c.text, kLenientWhole), c.whole) << '"' << c.text << '"';
    }
}

// A number a program printed: printf's and to_chars' words for an infinity or NaN, in
// those letters and nothing else.
TEST(NumberTextTest, APrintedRealMayBeInfiniteOrNaN) {
    using number_text::kPrinted;
    EXPECT_EQ(ReadNumber<double>("inf", kPrinted), kInf);
    EXPECT_EQ(ReadNumber<double>("-inf", kPrinted), -kInf);
    // NaN is unequal even to itself, so it cannot be compared with EXPECT_EQ and is tested with
    // isnan once a value is known to be there.
    const auto nan = ReadNumber<double>("nan", kPrinted);
    ASSERT_TRUE(nan);
    EXPECT_TRUE(std::isnan(*nan));
    const auto negativeNaN = ReadNumber<double>("-nan", kPrinted);
    ASSERT_TRUE(negativeNaN);
    EXPECT_TRUE(std::isnan(*negativeNaN));
    EXPECT_TRUE(std::signbit(*negativeNaN));
    EXPECT_EQ(ReadNumber<double>("2.5", kPrinted), 2.5);
    // Accepting the words loosens nothing else: case, blanks, a plus and the longer spelling are
    // still refused, and "1e400" does not turn into an infinity.
    for (const std::string_view text :
         {"INF", "Inf", "infinity", "+inf", "inf ", " inf", "nan(1)", "NaN", "in", "-", "1e400"}) {
        EXPECT_EQ(ReadNumber<double>(text, kPrinted), no) << text;
    }
    // An int has no infinity, so the word is refused even where non-finite values are taken.
    EXPECT_EQ(ReadNumber<int>("inf", kPrinted), no);
    constexpr Strictness kLeadingPrinted{.extent = Extent::Leading,
                                         .nonFinite = number_text::NonFinite::Taken};
    // Three characters belong to the word; the bracket is left for the caller.
    EXPECT_EQ(ReadNumberAt<double>("inf)", kLeadingPrinted)->length, 3u);
}

// Whatever std::to_chars writes reads back as the same number: seeded random doubles
// (any bit pattern but the non-finite ones) and 64-bit integers.
TEST(NumberTextTest, WhatToCharsWritesReadsBack) {
    // The fixed seed gives the same sequence on every run, so a failure can be repeated.
    std::mt19937_64 random(28);
    // Ample room: the shortest form of a double needs at most 24 characters and a 64-bit integer
    // at most 20.
    std::array<char, 64> buffer{};
    for (int i = 0; i < 20000; ++i) {
        const std::uint64_t bits = random();
        double real = 0.0;
        // Copies the bits instead of converting the value, so the doubles spread over all
        // exponents, subnormals included.
        std::memcpy(&real, &bits, sizeof real);
        if (std::isfinite(real)) {
            const auto written = std::to_chars(buffer.data(), buffer.data() + buffer.size(), real);
            // std::to_chars writes no terminating null, so the end has to come from the returned
            // pointer.
            const std::string_view text(buffer.data(), written.ptr);
            const auto read = ReadNumber<double>(text, kPlain);
            ASSERT_TRUE(read) << text;
            // Compares bits rather than values, which also tells -0.0 from 0.0.
            EXPECT_EQ(std::memcmp(&*read, &real, sizeof real), 0) << text;
        }
        // The same 64 bits serve again as a signed integer, so about half of these are negative.
        const auto integer = static_cast<std::int64_t>(bits);
        const auto written = std::to_chars(buffer.data(), buffer.data() + buffer.size(), integer);
        const std::string_view text(buffer.data(), written.ptr);
        EXPECT_EQ(ReadNumber<std::int64_t>(text, kPlain), integer) << text;
    }
}

// The length counts from the start of the text, leading blanks included: "  25 fps" gives 2 blanks
// + 2 digits = 4.
struct LengthCase {
    std::string_view text;
    std::size_t length;
};

// What a leading number leaves: blanks before it are taken, blanks after it are not.
TEST(NumberTextTest, ALeadingNumberSaysHowMuchItTook) {
    constexpr Strictness kLeadingBlanks{.extent = Extent::Leading, .blanks = Blanks::Allowed};
    const LengthCase cases[] = {
        {"25", 2}, {"  25 fps", 4}, {"-1.5e3x", 6}, {"1e", 1}, {"7-abcdef", 1}, {"1e400 ", 5},
    };
    for (const LengthCase& c : cases) {
        // Saturates is needed for "1e400 ", which would otherwise be refused and have no length;
        // with it all 5 characters of the number count and the blank after them does not.
        const auto read = ReadNumberAt<double>(
            c.text,
            {.extent = Extent::Leading, .blanks = Blanks::Allowed, .range = Range::Saturates});
        ASSERT_TRUE(read) << c.text;
        EXPECT_EQ(read->length, c.length) << c.text;
    }
    EXPECT_EQ(ReadNumberAt<int>("  25", kLeadingBlanks)->length, 4u);
    // Without Leading the whole text must be used up, so the trailing blank counts too: 1 + 2 + 1
    // = 4.
    EXPECT_EQ(ReadNumberAt<int>(" 25 ", {.blanks = Blanks::Allowed})->length, 4u);
}

} // namespace
