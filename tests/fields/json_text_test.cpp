/*
 * Checks the small pieces from which JSON output is made: quoting a string, printing a double and
 * recognising a JSON number. Quote has to give valid JSON even for ill-formed UTF-8, Number has to
 * give the shortest text that reads back to the same double, and IsNumber is also used here to
 * check what Number prints.
 */
#include "fields/json_text.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <string>

namespace {

struct QuoteCase {
    std::string input;
    std::string expected;
};

TEST(JsonTextTest, QuoteEscapesWhatJsonRequires) {
    const QuoteCase cases[] = {
        {"", R"("")"},
        {"web 720p", R"("web 720p")"},
        {"a\"b\\c", R"("a\"b\\c")"},
        {"tab\there\nnew\rline", R"("tab\there\nnew\rline")"},
        {"\b\f", R"("\b\f")"},
        {std::string("\x01\x1f", 2), R"("\u0001\u001f")"},
        {std::string("nul\0end", 7), R"("nul\u0000end")"},
        {"\x7f", "\"\x7f\""},
        {"/", R"("/")"},
        {"基本配置", "\"基本配置\""},
        {"\xF0\x9F\x98\x80", "\"\xF0\x9F\x98\x80\""},
        // Ill-formed UTF-8 must not reach the output as it is.
        {"a\xff"
         "b",
         R"("a\ufffdb")"},
        {"\xC0\xAF", R"("\ufffd\ufffd")"},           // overlong '/'
        {"\xED\xA0\x80", R"("\ufffd\ufffd\ufffd")"}, // a surrogate
        {"\xE5\x9F", R"("\ufffd\ufffd")"},           // truncated
    };
    for (const QuoteCase& c : cases) {
        EXPECT_EQ(json_text::Quote(c.input), c.expected) << c.expected;
    }
}

struct NumberCase {
    double value;
    std::string expected;
};

TEST(JsonTextTest, NumberIsShortestRoundTrip) {
    // Expected values are text because 0.0 == -0.0 as doubles, which would hide a lost sign. Whole
    // numbers drop their fraction (25.0 gives 25), while 0.1 + 0.2 needs 17 digits to differ from
    // 0.3.
    const NumberCase cases[] = {
        {0.0, "0"},
        {-0.0, "-0.0"},
        {25.0, "25"},
        {29.97, "29.97"},
        {23.976, "23.976"},
        {30000.0 / 1001.0, "29.97002997002997"},
        {0.1 + 0.2, "0.30000000000000004"},
        {1e300, "1e+300"},
        {-5.5, "-5.5"},
        {5e-324, "5e-324"},
    };
    for (const NumberCase& c : cases) {
        EXPECT_EQ(json_text::Number(c.value), c.expected);
        EXPECT_TRUE(json_text::IsNumber(json_text::Number(c.value))) << c.expected;
    }
}

TEST(JsonTextTest, NonFiniteNumbersAreNull) {
    // JSON has no way to write infinity or NaN, so printing them as they are would make the whole
    // document unreadable.
    EXPECT_EQ(json_text::Number(std::numeric_limits<double>::infinity()), "null");
    EXPECT_EQ(json_text::Number(-std::numeric_limits<double>::infinity()), "null");
    EXPECT_EQ(json_text::Number(std::nan("")), "null");
}

struct GrammarCase {
    std::string text;
    bool isNumber;
};

TEST(JsonTextTest, IsNumberFollowsTheJsonGrammar) {
    // The whole text has to match: a space before or after is enough to fail, as are a leading
    // zero, a plus sign or a point without digits on both sides.
    const GrammarCase cases[] = {
        {"0", true},    {"-0", true},   {"2500", true},  {"1.5", true},  {"-1.5e+10", true},
        {"1E5", true},  {"1e-5", true}, {"", false},     {"-", false},   {"+1", false},
        {"01", false},  {"1.", false},  {".5", false},   {"1e", false},  {"1e+", false},
        {" 1", false},  {"1 ", false},  {"0x10", false}, {"NaN", false}, {"Infinity", false},
        {"1,5", false}, {"--1", false},
    };
    for (const GrammarCase& c : cases) {
        EXPECT_EQ(json_text::IsNumber(c.text), c.isNumber) << '"' << c.text << '"';
    }
}

} // namespace
