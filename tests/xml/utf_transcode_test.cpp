#include "utf_transcode.h"

#include <gtest/gtest.h>
#include <string_view>

namespace {

struct EqualCase {
    std::string_view utf8;
    std::u16string_view utf16;
    bool equal;
};

constexpr EqualCase kEqualCases[] = {
    {"", u"", true},
    {"Name", u"Name", true},
    {"Name", u"name", false},
    {"Name", u"Nam", false},
    {"Nam", u"Name", false},
    {"\xE5\x90\x8D\xE5\x89\x8D", u"名前", true},
    {"\xF0\x9F\x98\x80", u"\U0001F600", true},
    {"\xF0\x9F\x98\x80", u"\U0001F601", false},
    // Ill-formed sides compare by what they decode to.
    {"\xFF", u"\uFFFD", true},
    {"\xEF\xBF\xBD", u"\xD800", true},
};

TEST(UtfTranscodeTest, EqualComparesCharacters) {
    for (const EqualCase& c : kEqualCases) {
        const QStringView utf16(c.utf16.data(), static_cast<qsizetype>(c.utf16.size()));
        EXPECT_EQ(utf_transcode::Equal(c.utf8, utf16), c.equal) << c.utf8;
    }
}

struct DecodeCase {
    std::string_view utf8;
    char32_t cp;
    std::size_t next; // where decoding continues
};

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

} // namespace
