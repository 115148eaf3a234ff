/*
 * Turns a number printed by a tool into a double, trying the fixed words for infinity and NaN
 * before the plain number reader.
 */
#include "encode/tool_real.h"

#include "fs/number_text.h"

#include <algorithm>
#include <array>
#include <limits>

namespace {

struct Word {
    std::string_view text;
    double value;
};

constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// As glibc's printf writes them for %f and %g.
constexpr std::array<Word, 4> kWords{{
    {"inf", kInfinity},
    {"-inf", -kInfinity},
    {"nan", kNaN},
    {"-nan", -kNaN},
}};

} // namespace

std::optional<double> ToolReal(std::string_view text) {
    // The whole text must match, case included; anything else, such as "INF", goes on to the
    // number reader.
    const auto word = std::find_if(kWords.begin(), kWords.end(),
                                   [text](const Word& w) { return w.text == text; });
    if (word != kWords.end()) {
        return word->value;
    }
    return number_text::ReadNumber<double>(text, number_text::kPlain);
}
