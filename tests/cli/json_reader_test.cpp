/*
 * Pins down what ParseJson accepts, refuses and preserves. A result that tests true carries a tree
 * of JsonValue nodes in value; one that tests false carries a message with a position in error.
 * The tree stays close to the source text: members keep their order and repeats, and numbers
 * remain unconverted.
 */
#include "cli/json_reader.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// Puts "b" before "a" so that a container sorted by key would fail. The number is expected as
// -1.5e3, not as -1500.
TEST(JsonReaderTest, ReadsNestedObjectsInDocumentOrder) {
    const JsonParseResult result =
        ParseJson(" {\"b\": {\"x\": -1.5e3, \"y\": [true, null]}, \"a\": \"s\"} \n");
    ASSERT_TRUE(result) << result.error;
    const JsonValue& root = *result.value;
    ASSERT_EQ(root.kind, JsonValue::Kind::Object);
    ASSERT_EQ(root.members.size(), 2U);
    EXPECT_EQ(root.members[0].first, "b");
    EXPECT_EQ(root.members[1].first, "a");
    EXPECT_EQ(root.members[1].second.text, "s");
    const JsonValue& inner = root.members[0].second;
    ASSERT_EQ(inner.members.size(), 2U);
    EXPECT_EQ(inner.members[0].second.kind, JsonValue::Kind::Number);
    EXPECT_EQ(inner.members[0].second.text, "-1.5e3");
    ASSERT_EQ(inner.members[1].second.items.size(), 2U);
    EXPECT_TRUE(inner.members[1].second.items[0].boolean);
    EXPECT_EQ(inner.members[1].second.items[1].kind, JsonValue::Kind::Null);
}

// The first value is one above the 32-bit signed maximum and the last has 30 digits, more than a
// 64-bit integer or a double can hold exactly.
TEST(JsonReaderTest, KeepsBigNumbersAsTheirLiteral) {
    const JsonParseResult result = ParseJson("[2147483648, 1.5, 123456789012345678901234567890]");
    ASSERT_TRUE(result) << result.error;
    EXPECT_EQ(result.value->items[0].text, "2147483648");
    EXPECT_EQ(result.value->items[1].text, "1.5");
    EXPECT_EQ(result.value->items[2].text, "123456789012345678901234567890");
}

TEST(JsonReaderTest, KeepsDuplicateKeysForTheCaller) {
    const JsonParseResult result = ParseJson(R"({"a": 1, "a": 2})");
    ASSERT_TRUE(result) << result.error;
    EXPECT_EQ(result.value->members.size(), 2U);
}

// Uses std::string because one expected value is a lone NUL byte, which a C string would end at.
struct StringCase {
    std::string json;
    std::string expected;
};

// The surrogate pair d83d, de00 must join into one code point: 0x10000 + (0x3D << 10) + 0x200 =
// 0x1F600, four bytes in UTF-8.
TEST(JsonReaderTest, DecodesStringEscapes) {
    const StringCase cases[] = {
        {R"("a\"b\\c\/d")", "a\"b\\c/d"},
        {R"("\b\f\n\r\t")", "\b\f\n\r\t"},
        {R"("\u0041\u00e9\u57fa")", "A\xC3\xA9\xE5\x9F\xBA"},
        {R"("\ud83d\ude00")", "\xF0\x9F\x98\x80"},
        {R"("\u0000")", std::string(1, '\0')},
        {"\"基本配置\"", "基本配置"},
    };
    for (const StringCase& c : cases) {
        const JsonParseResult result = ParseJson(c.json);
        ASSERT_TRUE(result) << c.json << ": " << result.error;
        EXPECT_EQ(result.value->text, c.expected) << c.json;
    }
}

// The last entry is well-formed and is refused only for being one level deeper than kMaxJsonDepth;
// the next test shows that the limit itself is still allowed.
TEST(JsonReaderTest, RefusesWhatRfc8259Forbids) {
    const std::string cases[] = {
        "",
        "   ",
        "{",
        "{\"a\" 1}",
        "{\"a\": 1,}",
        "[1, 2,]",
        "{a: 1}",
        "{'a': 1}",
        "{\"a\": 01}",
        "{\"a\": +1}",
        "{\"a\": .5}",
        "{\"a\": NaN}",
        "{\"a\": Infinity}",
        "{\"a\": True}",
        "{} {}",
        "{}x",
        "\"unterminated",
        "\"tab\there\"",
        "\"bad \\x escape\"",
        "\"\\u12\"",
        "\"\\ud800\"",
        "\"\\ud800\\u0041\"",
        "\"\\udc00\"",
        "\"\xff\"",
        "\"\xC0\xAF\"",
        "// comment\n{}",
        std::string(kMaxJsonDepth + 1, '[') + std::string(kMaxJsonDepth + 1, ']'),
    };
    for (const std::string& text : cases) {
        const JsonParseResult result = ParseJson(text);
        EXPECT_FALSE(result) << text;
        EXPECT_NE(result.error.find("malformed JSON at line"), std::string::npos) << text;
    }
}

TEST(JsonReaderTest, AcceptsNestingUpToTheLimit) {
    const std::string text = std::string(kMaxJsonDepth, '[') + std::string(kMaxJsonDepth, ']');
    EXPECT_TRUE(ParseJson(text));
}

// Lines and columns count from 1: two spaces, "b", the colon and a space fill columns 1 to 7 of
// the third line.
TEST(JsonReaderTest, ErrorGivesLineAndColumn) {
    const JsonParseResult result = ParseJson("{\n  \"a\": 1,\n  \"b\": ?\n}");
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error, "malformed JSON at line 3, column 8: expected a value");
}

} // namespace
