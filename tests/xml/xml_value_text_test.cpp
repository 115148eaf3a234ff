/*
 * Checks the conversions between XML element text and numbers or flags in both directions. Each
 * table pairs an input with an optional result, and its loop compares the whole optional, so a
 * text wrongly refused and a text wrongly converted both fail. The Element helpers tie the shared
 * number reader to one of two option sets, while ParseBool and the Format functions are called
 * directly. The last test switches the process locale and restores it, because that state is
 * shared with every other test in the process.
 */
#include "xml/xml_value_text.h"

#include <clocale>
#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace {

using namespace xml_value_text;

// Element text as the XML layer reads its numbers.
std::optional<std::uint32_t> ElementUInt(std::string_view text) {
    return number_text::ReadNumber<std::uint32_t>(text, kWholeNumber);
}
std::optional<std::int32_t> ElementInt(std::string_view text) {
    return number_text::ReadNumber<std::int32_t>(text, kWholeNumber);
}
// Unlike the whole-number readers, this one accepts text after the number: "25fps" gives 25, while
// ElementUInt refuses "12abc".
std::optional<double> ElementReal(std::string_view text) {
    return number_text::ReadNumber<double>(text, kLeadingReal);
}

template <class T> struct ParseCase {
    std::string_view text;
    std::optional<T> expected; // nullopt: does not convert
};

constexpr std::uint32_t kUIntMax = std::numeric_limits<std::uint32_t>::max();
constexpr std::int32_t kIntMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kIntMax = std::numeric_limits<std::int32_t>::max();
// This is 1e400 written without an exponent, so the overflow comes from the digit count alone.
// Both strings must stay above kDoubleCases, which holds views into them: objects here are
// initialised in order of definition, and the views need strings that already exist.
const std::string kOverflowingDigits = "1" + std::string(400, '0');
// This equals 1e-401, below the smallest denormal of about 4.9e-324. Underflow is expected to give
// zero, whereas overflow gives nullopt.
const std::string kUnderflowingDigits = "0." + std::string(400, '0') + "1";

// Only space, tab, carriage return and line feed may surround the digits. A plus sign is accepted
// but a minus is not, even in "-0". 4294967296 is one past the maximum and must be refused, not
// wrapped to 0.
const ParseCase<std::uint32_t> kUIntCases[] = {
    {"0", 0u},
    {"42", 42u},
    {"007", 7u},
    {" 7 ", 7u},
    {"\t\r\n12\r\n", 12u},
    {"+5", 5u},
    {"4294967295", kUIntMax},
    {"4294967291", 4294967291u},
    {"", std::nullopt},
    {"   ", std::nullopt},
    {"-1", std::nullopt},
    {"-0", std::nullopt},
    {"4294967296", std::nullopt},
    {"99999999999999999999", std::nullopt},
    {"1.5", std::nullopt},
    {"1.0", std::nullopt},
    {"1,000", std::nullopt},
    {"1 000", std::nullopt},
    {"0x10", std::nullopt},
    {"1e3", std::nullopt},
    {"abc", std::nullopt},
    {"12abc", std::nullopt},
    {"+", std::nullopt},
    {"++5", std::nullopt},
    {"+-5", std::nullopt},
    {"\v5", std::nullopt},          // not XML white space
    {"\xEF\xBC\x91", std::nullopt}, // fullwidth digit one
};

TEST(XmlValueTextTest, UnsignedElementText) {
    for (const auto& c : kUIntCases) {
        EXPECT_EQ(ElementUInt(c.text), c.expected) << '"' << c.text << '"';
    }
}

// kIntMin has no positive counterpart in 32 bits, so reading the digits first and negating
// afterwards would lose "-2147483648". "4294967295" must be refused rather than wrapped to -1.
const ParseCase<std::int32_t> kIntCases[] = {
    {"0", 0},
    {"-0", 0},
    {" -5 ", -5},
    {"+5", 5},
    {"-2147483648", kIntMin},
    {"2147483647", kIntMax},
    {"2147483648", std::nullopt},
    {"-2147483649", std::nullopt},
    {"4294967295", std::nullopt},
    {"--5", std::nullopt},
    {"-+5", std::nullopt},
    {"+-5", std::nullopt},
    {"-", std::nullopt},
    {"- 5", std::nullopt},
    {"1.0", std::nullopt},
    {"five", std::nullopt},
};

TEST(XmlValueTextTest, SignedElementText) {
    for (const auto& c : kIntCases) {
        EXPECT_EQ(ElementInt(c.text), c.expected) << '"' << c.text << '"';
    }
}

// The longest valid number at the start counts: in "1e+" the exponent has no digits, so the result
// is 1 and "e+" is trailing text. Hexadecimal is refused outright; by the prefix rule alone
// "0x1p3" would read as 0. "1000e306" is 1e309, which overflows although its exponent looks in
// range.
const ParseCase<double> kDoubleCases[] = {
    {"29.97", 29.97},
    {"23.976", 23.976},
    {"25fps", 25.0},
    {"29.97 fps", 29.97},
    {"  \n-1.5e3x", -1500.0},
    {"+.5", 0.5},
    {"5.", 5.0},
    {"1e", 1.0},
    {"1e+", 1.0},
    {"1.5E2", 150.0},
    {"00012", 12.0},
    {"1e-5", 1e-5},
    {"4.9e-324", std::numeric_limits<double>::denorm_min()},
    {"1.7976931348623157e308", std::numeric_limits<double>::max()},
    {"1e-400", 0.0},
    {kUnderflowingDigits, 0.0},
    {"0.0001e-400", 0.0},
    {"", std::nullopt},
    {"  ", std::nullopt},
    {"fps25", std::nullopt},
    {".", std::nullopt},
    {"-.", std::nullopt},
    {"+", std::nullopt},
    {"e5", std::nullopt},
    {".e5", std::nullopt},
    {"inf", std::nullopt},
    {"-inf", std::nullopt},
    {"Infinity", std::nullopt},
    {"nan", std::nullopt},
    {"NaN", std::nullopt},
    {"0x1p3", std::nullopt},
    {"0X10", std::nullopt},
    {"-0x1", std::nullopt},
    {"1e309", std::nullopt},
    {"-1e400", std::nullopt},
    {kOverflowingDigits, std::nullopt},
    {"1000e306", std::nullopt},
};

TEST(XmlValueTextTest, RealElementText) {
    for (const auto& c : kDoubleCases) {
        EXPECT_EQ(ElementReal(c.text), c.expected) << '"' << c.text << '"';
    }
}

// Zero and negative zero compare equal, so the table above cannot tell them apart; only signbit
// shows that the sign survives, also through underflow.
TEST(XmlValueTextTest, RealElementTextKeepsTheSignOfZero) {
    const auto negativeZero = ElementReal("-0");
    ASSERT_TRUE(negativeZero.has_value());
    EXPECT_TRUE(std::signbit(*negativeZero));
    const auto tinyNegative = ElementReal("-1e-400");
    ASSERT_TRUE(tinyNegative.has_value());
    EXPECT_TRUE(std::signbit(*tinyNegative));
}

// A text is either the word true or false in any case, or a complete number that is true when
// non-zero. "0.5" is true, so the number is not cut to an integer first, and "1x" is refused
// although ElementReal would take it.
const ParseCase<bool> kBoolCases[] = {
    {"true", true},        {"TRUE", true},        {"True", true},
    {"tRuE", true},        {" true\n", true},     {"false", false},
    {"FALSE", false},      {"-1", true},          {"1", true},
    {"2", true},           {"0.5", true},         {"1e3", true},
    {" 1 ", true},         {"0", false},          {"-0", false},
    {"0.0", false},        {"", std::nullopt},    {"yes", std::nullopt},
    {"on", std::nullopt},  {"t", std::nullopt},   {"truex", std::nullopt},
    {"1x", std::nullopt},  {"1 2", std::nullopt}, {"0x1", std::nullopt},
    {"nan", std::nullopt}, {"inf", std::nullopt}, {"1e999", std::nullopt},
};

TEST(XmlValueTextTest, ParseBool) {
    for (const auto& c : kBoolCases) {
        EXPECT_EQ(ParseBool(c.text), c.expected) << '"' << c.text << '"';
    }
}

struct FormatDoubleCase {
    double value;
    std::optional<std::string> text;
};

// Values carry at most 15 significant digits, so 0.1 + 0.2 gives "0.3". The exponent form starts
// at 1e15 and below 1e-4. Rounding the largest double to 15 digits would end in 232e+308, which no
// double can hold, so the expected text ends in 231e+308 and still reads back.
const FormatDoubleCase kFormatDoubleCases[] = {
    {0.0, "0"},
    {-0.0, "-0"},
    {25.0, "25"},
    {29.97, "29.97"},
    {23.976, "23.976"},
    {-2.5, "-2.5"},
    {0.1 + 0.2, "0.3"},
    {1.0 / 3.0, "0.333333333333333"},
    {60000.0 / 1001.0, "59.9400599400599"},
    {1e-4, "0.0001"},
    {1e-5, "1e-05"},
    {999999999999999.0, "999999999999999"},
    {1e15, "1e+15"},
    {123456789012345678.0, "1.23456789012346e+17"},
    {1.79769313486231e308, "1.79769313486231e+308"},
    {std::numeric_limits<double>::max(), "1.79769313486231e+308"},
    {-std::numeric_limits<double>::max(), "-1.79769313486231e+308"},
    {std::numeric_limits<double>::infinity(), std::nullopt},
    {-std::numeric_limits<double>::infinity(), std::nullopt},
    {std::numeric_limits<double>::quiet_NaN(), std::nullopt},
};

TEST(XmlValueTextTest, FormatDouble) {
    for (const auto& c : kFormatDoubleCases) {
        EXPECT_EQ(FormatDouble(c.value), c.text) << c.value;
    }
}

TEST(XmlValueTextTest, FormatUIntAndBool) {
    EXPECT_EQ(FormatUInt(0), "0");
    EXPECT_EQ(FormatUInt(4294967291u), "4294967291");
    EXPECT_EQ(FormatUInt(kUIntMax), "4294967295");
    // True is written as -1, which ParseBool accepts as true like any other non-zero number.
    EXPECT_EQ(FormatBool(true), "-1");
    EXPECT_EQ(FormatBool(false), "0");
}

// Under a locale whose decimal separator is a comma, texts keep the point.
TEST(XmlValueTextTest, IgnoresTheProcessLocale) {
    // Copied into a string because the next setlocale call may overwrite the buffer it returns.
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    // A failed setlocale leaves the locale unchanged, so leaving the test here needs no restore.
    // The checks after it are EXPECT, so that the restore at the end still runs when one fails.
    ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr) << "locales-all is not installed";
    EXPECT_EQ(FormatDouble(29.97), "29.97");
    EXPECT_EQ(FormatDouble(1234567.5), "1234567.5");
    EXPECT_EQ(ElementReal("29.97"), 29.97);
    // The comma ends the number and ",97" is trailing text, hence 29. ParseBool needs the whole
    // text to be a number, so it refuses "0,5".
    EXPECT_EQ(ElementReal("29,97"), 29.0);
    EXPECT_EQ(ParseBool("0,5"), std::nullopt);
    EXPECT_EQ(ElementUInt("1.000"), std::nullopt);
    std::setlocale(LC_ALL, previous.c_str());
}

} // namespace
