/*
 * Pins the exact text that quoting gives for single words and joined lists, then hands a joined
 * line to a real shell and compares what comes back. The tables fix the form of the output, and
 * the shell run checks its meaning.
 */
#include "export/shell_quote.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

struct QuoteCase {
    std::string word;
    std::string expected;
};

TEST(ShellQuoteTest, QuotesOnlyWhatTheShellWouldTouch) {
    const QuoteCase cases[] = {
        {"-c:v", "-c:v"},
        {"libx264", "libx264"},
        {"nal-hrd=cbr", "nal-hrd=cbr"},
        {"1000k", "1000k"},
        {"29.97", "29.97"},
        {"160x120", "160x120"},
        {"", "''"},
        {"a b", "'a b'"},
        {"$(rm -rf ~)", "'$(rm -rf ~)'"},
        {"`id`", "'`id`'"},
        {"a;b|c&d", "'a;b|c&d'"},
        {"it's", "'it'\\''s'"},
        {"*?[]", "'*?[]'"},
        {"~user", "'~user'"},
        {"new\nline", "'new\nline'"},
        {"\"dq\"", "'\"dq\"'"},
        {"back\\slash", "'back\\slash'"},
    };
    for (const QuoteCase& c : cases) {
        EXPECT_EQ(ShellQuote(c.word), c.expected) << c.word;
    }
}

TEST(ShellQuoteTest, JoinSeparatesBySingleSpaces) {
    // No words give an empty line, but an empty word must still come out as '' or the shell would
    // drop that argument.
    EXPECT_EQ(ShellJoin({}), "");
    EXPECT_EQ(ShellJoin({"-an"}), "-an");
    EXPECT_EQ(ShellJoin({"-c:v", "libx264", "a b", ""}), "-c:v libx264 'a b' ''");
    EXPECT_EQ(ShellJoin({"", "-vn"}), "'' -vn");
}

} // namespace

namespace {

// What /bin/sh makes of the joined line must be the words themselves.
TEST(ShellQuoteTest, RealShellReadsBackTheWords) {
    const std::vector<std::string> words{"plain", "a b", "it's",      "$HOME",  "`id`",  "a\\b",
                                         "",      "*",   "new\nline", "tab\tx", "\"q\"", "!x"};
    // The shell's printf repeats its format for each argument, so each word comes back followed by
    // byte 1. A newline could not mark the ends, because one of the words contains one.
    const std::string command = "printf '%s\\001' " + ShellJoin(words);
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    char buffer[256];
    std::size_t count = 0;
    while ((count = fread(buffer, 1, sizeof buffer, pipe)) > 0) {
        output.append(buffer, count);
    }
    EXPECT_EQ(pclose(pipe), 0);
    std::string expected;
    for (const std::string& word : words) {
        expected += word + '\001';
    }
    EXPECT_EQ(output, expected);
}

} // namespace
