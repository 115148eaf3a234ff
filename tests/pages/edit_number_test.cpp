/*
 * Checks the functions that turn the text of an edit field into a number and a frame rate into
 * text. Tables pair an input with its exact result. The parameterised fixture switches the
 * process-wide C locale around its tests, so reading and formatting have to give the same results
 * where the decimal separator is a comma. The last table runs outside that fixture and sets the
 * lenient readers, which take the number a text starts with, beside the whole-text checks, which
 * accept or refuse the text as a whole.
 */
#include "pages/edit_number.h"

#include <clocale>
#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <limits>
#include <string>

namespace {

constexpr double kMaxDouble = std::numeric_limits<double>::max();
constexpr std::int32_t kIntMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kIntMin = std::numeric_limits<std::int32_t>::min();

struct IntegerCase {
    const char16_t* text;
    std::int32_t expected;
};

// Reading skips leading blanks, takes one sign directly before the digits and stops at the first
// other character: "12 34" gives 12, while "- 5" gives 0 because a blank follows the sign. Values
// beyond 32 bits end at the nearest limit instead of wrapping.
constexpr IntegerCase kIntegerCases[] = {
    {u"720", 720},
    {u"720p", 720},
    {u"abc", 0},
    {u"", 0},
    {u"   640", 640},
    {u"\t\n 12", 12},
    {u"-5", -5},
    {u"+42", 42},
    {u"- 5", 0},
    {u"--5", 0},
    {u"0042", 42},
    {u"12 34", 12},
    {u"1.9", 1},
    {u"2147483647", kIntMax},
    {u"2147483648", kIntMax},
    {u"99999999999999999999999", kIntMax},
    {u"-2147483648", kIntMin},
    {u"-2147483649", kIntMin},
    {u"-99999999999999999999999", kIntMin},
    {u"１２", 0}, // full-width digits are not digits here
};

struct RealCase {
    const char16_t* text;
    double expected;
};

// An exponent without digits is left out, so "1e+" is 1. A comma ends the number in German and
// French too: "29,97" gives 29. Too large a result becomes the largest finite double, too small a
// one 0, and a zero mantissa stays 0 whatever its exponent.
constexpr RealCase kRealCases[] = {
    {u"25", 25.0},
    {u"29.97", 29.97},
    {u"29,97", 29.0},
    {u"1e2", 100.0},
    {u"1E+2", 100.0},
    {u"2.5e-1", 0.25},
    {u"1e", 1.0},
    {u"1e+", 1.0},
    {u"3ex", 3.0},
    {u".5", 0.5},
    {u"5.", 5.0},
    {u".", 0.0},
    {u"1.2.3", 1.2},
    {u"  -23.976fps", -23.976},
    {u"+7", 7.0},
    {u"abc", 0.0},
    {u"", 0.0},
    {u"inf", 0.0},
    {u"nan", 0.0},
    {u"infinity", 0.0},
    {u"1e999", kMaxDouble},
    {u"-1e999", -kMaxDouble},
    {u"1e99999999999999999999", kMaxDouble},
    {u"1e-999", 0.0},
    {u"0.0000e99999", 0.0},
    {u"0.00001e-999", 0.0},
};

struct FormatCase {
    double value;
    const char* expected;
};

// Numbers are written without an exponent, however small or large: 1e-20 takes twenty decimals.
const FormatCase kFormatCases[] = {
    {0.0, "0.00"},
    {25.0, "25.00"},
    {29.97, "29.97"},
    {23.976, "23.976"},
    {59.94, "59.94"},
    {0.125, "0.125"},
    {-12.5, "-12.50"},
    {1e-20, "0.00000000000000000001"},
    {0.1 + 0.2, "0.30"},                     // 17 digits needed: 15 kept, zeros dropped
    {30000.0 / 1001.0, "29.97002997003"},    // 29.9700299700300 without its zeros
    {1234567890123.456, "1234567890123.46"}, // never fewer than two decimals
    {1e15, "1000000000000000.00"},
};

class EditNumberTest : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        // The returned name is copied into a string because a later setlocale call may overwrite
        // it. It is saved before the switch, since TearDown runs for a skipped test as well.
        m_previous = std::setlocale(LC_ALL, nullptr);
        if (std::setlocale(LC_ALL, GetParam()) == nullptr) {
            GTEST_SKIP() << "locale " << GetParam() << " is not installed";
        }
    }
    void TearDown() override { std::setlocale(LC_ALL, m_previous.c_str()); }

private:
    std::string m_previous;
};

TEST_P(EditNumberTest, ReadsIntegers) {
    for (const auto& c : kIntegerCases) {
        const QString text = QString::fromUtf16(c.text);
        EXPECT_EQ(ReadEditInteger(text), c.expected) << text.toStdString();
    }
}

TEST_P(EditNumberTest, ReadsReals) {
    for (const auto& c : kRealCases) {
        const QString text = QString::fromUtf16(c.text);
        // The comparison is exact, so the reader must arrive at the same double as the compiler
        // does for the literal.
        EXPECT_EQ(ReadEditReal(text), c.expected) << text.toStdString();
    }
}

TEST_P(EditNumberTest, ReadRealsAreAlwaysFinite) {
    for (const auto& c : kRealCases) {
        EXPECT_TRUE(std::isfinite(ReadEditReal(QString::fromUtf16(c.text))));
    }
}

TEST_P(EditNumberTest, FormatsFrameRates) {
    for (const auto& c : kFormatCases) {
        EXPECT_EQ(FormatFrameRate(c.value).toStdString(), c.expected) << c.value;
    }
}

TEST_P(EditNumberTest, FormattedFrameRatesWithinFifteenDigitsReadBackExactly) {
    // These values need at most 15 significant digits, which a double survives as text. The sum
    // 0.1 + 0.2 would not: it is written as "0.30" and read back as a different double.
    for (const double value : {25.0, 29.97, 23.976, 0.125, 1e-20, 119.88, 1e15, 47.952}) {
        EXPECT_EQ(ReadEditReal(FormatFrameRate(value)), value) << value;
    }
}

// The texts on which the readers of numbers differ, as the pages read them: a person's
// blanks (any Unicode space) are skipped, a "+" is taken, and the readers saturate where
// the whole-text checks refuse.
struct EdgeCase {
    const char16_t* text;
    std::int32_t integer;
    bool wholeInteger;
    double real;
    bool wholeReal;
};

// The two checks part on range: "99999999999999999999" is a whole real but no whole integer. For
// reals, "1e400" overflows and is refused, while "1e-400" sinks to 0 and is accepted.
constexpr EdgeCase kEdgeCases[] = {
    {u"25abc", 25, false, 25.0, false},
    {u" 25", 25, true, 25.0, true},
    {u"25 ", 25, true, 25.0, true},
    {u"\u300025\u00A0", 25, true, 25.0, true}, // ideographic and no-break spaces
    {u"+5", 5, true, 5.0, true},
    {u"+-5", 0, false, 0.0, false},
    {u"-0", 0, true, -0.0, true},
    {u"1e400", 1, false, kMaxDouble, false},
    {u"1e-400", 1, false, 0.0, true},
    {u"99999999999999999999", kIntMax, false, 1e20, true},
    {u"0x10", 0, false, 0.0, false},
    {u"inf", 0, false, 0.0, false},
    {u"nan", 0, false, 0.0, false},
    {u"", 0, false, 0.0, false},
    {u".5", 0, false, 0.5, true},
    {u"5.", 5, false, 5.0, true},
    {u"1,5", 1, false, 1.0, false},
    {u"２５", 0, false, 0.0, false},
    {u"\u0663", 0, false, 0.0, false}, // Arabic-Indic three
};

TEST(EditNumberEdgeTest, ReadsAndJudgesTheTextsWhereReadersDiffer) {
    for (const EdgeCase& c : kEdgeCases) {
        const QString text = QString::fromUtf16(c.text);
        const std::string shown = text.toStdString();
        EXPECT_EQ(ReadEditInteger(text), c.integer) << shown;
        EXPECT_EQ(IsWholeEditInteger(text), c.wholeInteger) << shown;
        const double real = ReadEditReal(text);
        EXPECT_EQ(real, c.real) << shown;
        // -0.0 and 0.0 compare equal, so the sign bit is needed to see that "-0" keeps its sign.
        EXPECT_EQ(std::signbit(real), std::signbit(c.real)) << shown;
        EXPECT_EQ(IsWholeEditReal(text), c.wholeReal) << shown;
    }
}

std::string LocaleTestName(const ::testing::TestParamInfo<const char*>& locale) {
    std::string name = locale.param;
    for (char& c : name) {
        // GoogleTest takes letters, digits and underscores in parameter names, so "de_DE.UTF-8"
        // becomes "de_DE_UTF_8".
        if (std::strchr("._-", c) != nullptr) {
            c = '_';
        }
    }
    return name;
}

INSTANTIATE_TEST_SUITE_P(Locales, EditNumberTest,
                         ::testing::Values("C", "de_DE.UTF-8", "fr_FR.UTF-8"), LocaleTestName);

} // namespace
