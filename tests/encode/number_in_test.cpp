/*
 * Runs one table of texts through NumberIn as a 64-bit integer and as a double, expecting a value
 * only when the whole text is a number of that type.
 */
#include "encode/number_in.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <optional>
#include <string_view>

// A tool's number is read from the whole text or not at all.
namespace {

TEST(NumberInTest, TakesOnlyATextThatIsWhollyANumber) {
    struct Case {
        std::string_view text;
        std::optional<std::int64_t> integer;
        std::optional<double> real;
    };
    // Spaces, a leading plus and trailing letters spoil both readings. Twenty nines exceed the
    // integer's limit of 9223372036854775807, so only the double is given, rounded to 1e20.
    const Case cases[] = {
        {"25", 25, 25.0},
        {"-3", -3, -3.0},
        {"2.5", std::nullopt, 2.5},
        {"1e3", std::nullopt, 1000.0},
        {"25abc", std::nullopt, std::nullopt},
        {"1.5x", std::nullopt, std::nullopt},
        {"25 ", std::nullopt, std::nullopt},
        {" 25", std::nullopt, std::nullopt},
        {"+25", std::nullopt, std::nullopt},
        {"", std::nullopt, std::nullopt},
        {"N/A", std::nullopt, std::nullopt},
        {"99999999999999999999", std::nullopt, 1e20},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NumberIn<std::int64_t>(c.text), c.integer) << '"' << c.text << '"';
        EXPECT_EQ(NumberIn<double>(c.text), c.real) << '"' << c.text << '"';
    }
}

} // namespace
