/*
 * Checks how names are made fit for a one-line message: Printable leaves harmless names as they
 * are and quotes the rest, while Quoted adds quotes every time.
 */
#include "cli/name_text.h"

#include <gtest/gtest.h>
#include <string>

namespace {

struct NameCase {
    std::string name;
    std::string printed;
};

TEST(NameTextTest, PrintableQuotesOnlyNamesThatNeedIt) {
    // Inner quotes, spaces and backslashes alone don't cause quoting, but a leading quote does,
    // and once quoted, both characters are escaped. Octal escapes always have three digits, so the
    // 2 after \233 stays separate. Some literals are split because a C++ hex escape would swallow
    // a following 2 or f.
    const NameCase cases[] = {
        {"web.epfx", "web.epfx"},
        {"dir with space/web 720p.epfx", "dir with space/web 720p.epfx"},
        {"\xE9\x85\x8D\xE7\xBD\xAE.epfx", "\xE9\x85\x8D\xE7\xBD\xAE.epfx"}, // 配置.epfx
        {"C:\\profiles\\web.epfx", "C:\\profiles\\web.epfx"},
        {"it's \"web\".epfx", "it's \"web\".epfx"},
        {"", ""},
        {"evil\nweb.epfx: ok", "\"evil\\nweb.epfx: ok\""},
        {"a\tb\rc", "\"a\\tb\\rc\""},
        {"red\x1B[31m.epfx", "\"red\\033[31m.epfx\""},
        {"del\x7F", "\"del\\177\""},
        {"csi\xC2\x9B"
         "2J",
         "\"csi\\302\\2332J\""},               // U+009B
        {"bad\xFF.epfx", "\"bad\\377.epfx\""}, // not UTF-8
        {"cut\xE9\x85", "\"cut\\351\\205\""},  // truncated sequence
        {"txt.\xE2\x80\xAE"
         "fpe",
         "\"txt.\\342\\200\\256fpe\""},                 // U+202E reorders
        {"\"quoted\".epfx", "\"\\\"quoted\\\".epfx\""}, // would read as quoted
        {"back\\slash\n", "\"back\\\\slash\\n\""},
    };
    for (const NameCase& c : cases) {
        EXPECT_EQ(name_text::Printable(c.name), c.printed) << c.name;
    }
}

// An empty name gives a bare pair of quotes here, where Printable gives nothing.
TEST(NameTextTest, QuotedAlwaysQuotes) {
    EXPECT_EQ(name_text::Quoted("--lenient"), "\"--lenient\"");
    EXPECT_EQ(name_text::Quoted(""), "\"\"");
    EXPECT_EQ(name_text::Quoted("a\"b\\c\x01"), "\"a\\\"b\\\\c\\001\"");
}

} // namespace
