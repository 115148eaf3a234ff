#include "utf_transcode.h"

#include <gtest/gtest.h>
#include <string_view>

namespace {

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
