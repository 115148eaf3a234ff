/*
 * Feeds argument lists to CCommandLine::Parse with one small option table and compares the
 * operands, option values, help request or error text it reports. Well-formed and faulty lines
 * have a table each, walked by one loop, so another rule to check is usually one more row.
 */
#include "cli/command_line.h"

#include <array>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// One flag and one option that takes a value, which is what the true stands for.
constexpr std::array kOptions{OptionSpec{"--strict"}, OptionSpec{"--name", true}};

struct LineCase {
    std::vector<std::string> args;
    std::vector<std::string> operands;
    bool strict;
    const char* name; // nullptr: --name not given
};

TEST(CommandLineTest, OptionsStandAnywhereUntilDoubleDash) {
    // After -- the rest are operands, so --strict there leaves the flag false. --name takes the
    // next argument even when it looks like an option, and --name=x=y is split at its first equals
    // sign.
    const LineCase cases[] = {
        {{"a.epfx"}, {"a.epfx"}, false, nullptr},
        {{"--strict", "a", "b"}, {"a", "b"}, true, nullptr},
        {{"a", "--strict", "b"}, {"a", "b"}, true, nullptr},
        {{"a", "b", "--strict"}, {"a", "b"}, true, nullptr},
        {{"a", "--name", "Web 720p"}, {"a"}, false, "Web 720p"},
        {{"--name=x=y", "a"}, {"a"}, false, "x=y"},
        {{"--name", "--strict", "a"}, {"a"}, false, "--strict"},
        {{"--name=", "a"}, {"a"}, false, ""},
        {{"a", "--", "--strict", "-"}, {"a", "--strict", "-"}, false, nullptr},
        {{"-", "k=-5"}, {"-", "k=-5"}, false, nullptr},
    };
    for (const LineCase& c : cases) {
        const CCommandLine line = CCommandLine::Parse(c.args, kOptions);
        // Labels a failure with the first argument, so a row's args must not be empty.
        const std::string shown = c.args.front();
        EXPECT_EQ(line.Error(), "") << shown;
        EXPECT_EQ(line.Operands(), c.operands) << shown;
        EXPECT_EQ(line.Has("--strict"), c.strict) << shown;
        // The optional keeps --name= with its empty value apart from no --name at all.
        EXPECT_EQ(line.Value("--name"), c.name ? std::optional<std::string>(c.name) : std::nullopt)
            << shown;
        EXPECT_FALSE(line.HelpAsked()) << shown;
    }
}

struct ErrorCase {
    std::vector<std::string> args;
    std::string error;
};

TEST(CommandLineTest, SaysWhatIsWrong) {
    const ErrorCase cases[] = {
        {{"a", "--lenient"}, "unknown option \"--lenient\""},
        {{"-x"}, "unknown option \"-x\""},
        {{"--strict", "a", "--strict"}, "--strict is given twice"},
        {{"--name", "a", "--name=b"}, "--name is given twice"},
        {{"--strict=1"}, "--strict takes no value"},
        {{"a", "--name"}, "--name needs a value"},
        {{"--bad\noption"}, "unknown option \"--bad\\noption\""},
    };
    for (const ErrorCase& c : cases) {
        EXPECT_EQ(CCommandLine::Parse(c.args, kOptions).Error(), c.error) << c.args.front();
    }
}

// kOptions lists neither spelling, so the parser has to know them by itself.
TEST(CommandLineTest, HelpIsAskedAnywhere) {
    const std::vector<std::string> args{"a", "-h"};
    EXPECT_TRUE(CCommandLine::Parse(args, kOptions).HelpAsked());
    const std::vector<std::string> late{"--help"};
    EXPECT_TRUE(CCommandLine::Parse(late, kOptions).HelpAsked());
}

} // namespace
