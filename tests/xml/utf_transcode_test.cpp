/*
 * Runs the UTF-8 helpers of utf_transcode over tables of literal byte strings. The two decoders
 * take a position by reference and are judged by the character and by where the position ends: the
 * lenient one gives U+FFFD and moves on, the strict one gives nothing and stays put. Whole strings
 * go through the validity check and the repair. The tests share no state.
 */
#include "xml/utf_transcode.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <string_view>

namespace {

struct DecodeCase {
    std::string_view utf8;
    char32_t cp;
    std::size_t next; // where decoding continues
};

// F0 9F 98 is a good start of a four-byte sequence, so its three bytes give one U+FFFD and
// decoding goes on at index 3, the "A". After E0 the second byte must be A0 or above, so E0 80 80
// gives up one byte only. "A" stands in a literal of its own because a hex escape would take it as
// a further digit.
constexpr DecodeCase kDecodeCases[] = {
    {"A", U'A', 1},
    {"\xC3\xA9x", U'\u00E9', 2},
    {"\xF0\x9F\x98\x80", U'\U0001F600', 4},
    {"\xF0\x9F\x98"
     "A",
     utf_transcode::kReplacement, 3},
    {"\xF0\x9F"
     "A",
     utf_transcode::kReplacement, 2},
    {"\xE0\x80\x80", utf_transcode::kReplacement, 1},
    {"\x80\x80", utf_transcode::kReplacement, 1},
};

TEST(UtfTranscodeTest, DecodeStopsAfterTheMaximalSubpart) {
    for (const DecodeCase& c : kDecodeCases) {
        std::size_t pos = 0;
        EXPECT_EQ(utf_transcode::DecodeUtf8(c.utf8, pos), c.cp) << c.utf8;
        EXPECT_EQ(pos, c.next) << c.utf8;
    }
}

struct ValidCase {
    std::string_view utf8;
    bool valid;
    std::string_view repaired; // what ToValidUtf8 gives
};

// ED A0 80 would encode a surrogate: A0 cannot follow ED, so each of the three bytes gets its own
// U+FFFD.
constexpr ValidCase kValidCases[] = {
    {"", true, ""},
    {"plain", true, "plain"},
    {"\xE5\x9F\xBA\xE6\x9C\xAC", true, "\xE5\x9F\xBA\xE6\x9C\xAC"},
    {"\xEF\xBF\xBD", true, "\xEF\xBF\xBD"},
    {"\xF0\x9F\x98\x80", true, "\xF0\x9F\x98\x80"},
    // Three bytes of a four-byte sequence take the length of U+FFFD but are no character.
    {"\xF0\x9F\x98"
     "A",
     false,
     "\xEF\xBF\xBD"
     "A"},
    {"a\x80"
     "b",
     false,
     "a\xEF\xBF\xBD"
     "b"},
    {"\xED\xA0\x80", false, "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
};

// The repairs are those of the profile's transcoding through UTF-16 (text_convert_test).
TEST(UtfTranscodeTest, ToValidUtf8ReplacesEachIllFormedSequence) {
    for (const ValidCase& c : kValidCases) {
        EXPECT_EQ(utf_transcode::IsValidUtf8(c.utf8), c.valid) << c.utf8;
        EXPECT_EQ(utf_transcode::ToValidUtf8(c.utf8), c.repaired) << c.utf8;
    }
}

TEST(UtfTranscodeTest, StrictDecodeTakesWellFormedCharactersOnly) {
    struct Case {
        std::string_view utf8;
        std::optional<char32_t> first;
        std::size_t end; // pos afterwards
    };
    const Case cases[] = {
        {"A", U'A', 1},
        {"\xE4\xB8\xAD", U'中', 3},
        {"\xEF\xBF\xBD", U'\uFFFD', 3},
        {"\xF0\x9F\x98\x80", U'\U0001F600', 4},
        {"", std::nullopt, 0},
        {"\x80", std::nullopt, 0},
        {"\xC0\xAF", std::nullopt, 0},         // overlong
        {"\xED\xA0\x80", std::nullopt, 0},     // a surrogate
        {"\xF4\x90\x80\x80", std::nullopt, 0}, // above U+10FFFF
        {"\xE4\xB8", std::nullopt, 0},         // cut short
    };
    for (const Case& c : cases) {
        std::size_t pos = 0;
        EXPECT_EQ(utf_transcode::DecodeUtf8Strict(c.utf8, pos), c.first) << c.utf8;
        // A refused sequence must leave the position at 0, so the caller still knows where the bad
        // bytes begin.
        EXPECT_EQ(pos, c.end) << c.utf8;
        // Encoding the character again must give the very bytes it came from.
        if (c.first) {
            std::string back;
            utf_transcode::AppendUtf8(back, *c.first);
            EXPECT_EQ(back, c.utf8);
        }
    }
}

} // namespace
