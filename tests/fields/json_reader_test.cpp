/*
 * Feeds literal texts to ParseJson and checks what comes back: a tree of JsonValue on success, a
 * worded error with line and column on failure. A result converts to bool, and ASSERT_TRUE stops a
 * test on a failed parse before it looks into result.value. Numbers stay in the tree as source
 * text, so converting them is left to whoever reads the tree. The error wording follows the
 * language set through CWords::Choose, which outlasts a single call, so the test that changes it
 * sets it back to English.
 */
#include "fields/json_reader.h"
#include "words/words.h"

#include <gtest/gtest.h>
#include <string>

namespace {

TEST(JsonReaderTest, ReadsNestedObjectsInDocumentOrder) {
    const JsonParseResult result =
        ParseJson(" {\"b\": {\"x\": -1.5e3, \"y\": [true, null]}, \"a\": \"s\"} \n");
    ASSERT_TRUE(result) << result.error;
    // root and inner are references into result, so result has to stay alive while they are used.
    // Members are a sequence of key and value pairs, not a sorted map: b comes before a because
    // the text has it first.
    const JsonValue& root = *result.value;
    ASSERT_EQ(root.kind, JsonValue::Kind::Object);
    ASSERT_EQ(root.members.size(), 2U);
    EXPECT_EQ(root.members[0].first, "b");
    EXPECT_EQ(root.members[1].first, "a");
    EXPECT_EQ(root.members[1].second.text, "s");
    const JsonValue& inner = root.members[0].second;
    ASSERT_EQ(inner.members.size(), 2U);
    EXPECT_EQ(inner.members[0].second.kind, JsonValue::Kind::Number);
    // The literal itself is compared. A number converted and printed again would come back as
    // -1500 or similar.
    EXPECT_EQ(inner.members[0].second.text, "-1.5e3");
    ASSERT_EQ(inner.members[1].second.items.size(), 2U);
    EXPECT_TRUE(inner.members[1].second.items[0].boolean);
    EXPECT_EQ(inner.members[1].second.items[1].kind, JsonValue::Kind::Null);
}

TEST(JsonReaderTest, KeepsBigNumbersAsTheirLiteral) {
    // 2147483648 is one more than a signed 32-bit integer holds, and a double would lose digits of
    // the 30-digit number. With the literal kept, the code that fills a field can choose the type
    // and quote the exact text.
    const JsonParseResult result = ParseJson("[2147483648, 1.5, 123456789012345678901234567890]");
    ASSERT_TRUE(result) << result.error;
    EXPECT_EQ(result.value->items[0].text, "2147483648");
    EXPECT_EQ(result.value->items[1].text, "1.5");
    EXPECT_EQ(result.value->items[2].text, "123456789012345678901234567890");
}

TEST(JsonReaderTest, KeepsDuplicateKeysForTheCaller) {
    // Both members stay in the tree, so a caller can still tell that the key was repeated. A
    // parser that kept the last one would give a size of 1.
    const JsonParseResult result = ParseJson(R"({"a": 1, "a": 2})");
    ASSERT_TRUE(result) << result.error;
    EXPECT_EQ(result.value->members.size(), 2U);
}

struct StringCase {
    std::string json;
    std::string expected;
};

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

TEST(JsonReaderTest, RefusesWhatRfc8259Forbids) {
    // C++ turns \t into a real tab, so that case is a raw control character, while \\x reaches the
    // parser as a bad escape. C0 AF is an overlong two-byte form of '/', which UTF-8 forbids. The
    // last text is balanced and fails for its depth alone, one level past kMaxJsonDepth.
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
        // Checks that a place is given, not which one; exact positions are the business of
        // ErrorGivesLineColumnAndWhat.
        EXPECT_NE(result.error.find("malformed JSON at line"), std::string::npos) << text;
    }
}

TEST(JsonReaderTest, AcceptsNestingUpToTheLimit) {
    const std::string text = std::string(kMaxJsonDepth, '[') + std::string(kMaxJsonDepth, ']');
    EXPECT_TRUE(ParseJson(text));
}

struct ErrorCase {
    std::string json;
    std::string error;
};

TEST(JsonReaderTest, ErrorGivesLineColumnAndWhat) {
    const ErrorCase cases[] = {
        {"{\n  \"a\": 1,\n  \"b\": ?\n}", "malformed JSON at line 3, column 8: expected a value"},
        {"", "malformed JSON at line 1, column 1: unexpected end of input"},
        {"[\"a\"\n,", "malformed JSON at line 2, column 2: unexpected end of input"},
        {"{\"a\" 1}", "malformed JSON at line 1, column 6: expected ':'"},
        {"{\"a\": 1 2}", "malformed JSON at line 1, column 9: expected ',' or '}'"},
        {"[1 2]", "malformed JSON at line 1, column 4: expected ',' or ']'"},
        {"{1: 2}", "malformed JSON at line 1, column 2: expected a key in quotes"},
        {"{} {}", "malformed JSON at line 1, column 4: unexpected text after the JSON value"},
        {"\"tab\there\"", "malformed JSON at line 1, column 5: control character in string"},
        {"\"abc", "malformed JSON at line 1, column 5: unterminated string"},
        {"\"\\x\"", "malformed JSON at line 1, column 3: unknown escape"},
        {"\"\\u12G4\"", "malformed JSON at line 1, column 6: bad hex digit in \\u escape"},
        {"\"\\udc00\"", "malformed JSON at line 1, column 7: lone low surrogate in \\u escape"},
        {"\"\\ud800x\"",
         "malformed JSON at line 1, column 8: high surrogate without its low surrogate"},
        {"\"a\xff\"", "malformed JSON at line 1, column 3: invalid UTF-8"},
        {"-x", "malformed JSON at line 1, column 2: malformed number"},
        // U+0000 ends nothing: what follows it is still read, and refused.
        {std::string("{\"a\": 1}\0 garbage {{{", 21),
         "malformed JSON at line 1, column 9: unexpected U+0000"},
        {std::string("\"a\0b\"", 5), "malformed JSON at line 1, column 3: unexpected U+0000"},
        // A byte order mark is not JSON text, though some parsers skip it.
        {"\xEF\xBB\xBF{}", "malformed JSON at line 1, column 1: expected a value"},
        {std::string(kMaxJsonDepth, '[') + "{\"a\": []}",
         "malformed JSON at line 1, column 65: nested too deeply"},
    };
    for (const ErrorCase& c : cases) {
        const JsonParseResult result = ParseJson(c.json);
        EXPECT_FALSE(result) << c.json;
        EXPECT_EQ(result.error, c.error) << c.json;
    }
}

// The window reads preset files too: there the reason is said in its language, where and
// what as in English.
TEST(JsonReaderTest, ErrorIsSaidInTheLanguageChosen) {
    const ErrorCase cases[] = {
        {"{\n  \"a\": 1,\n  \"b\": ?\n}", "JSON 格式有误，位于第 3 行第 8 列：此处应为一个值"},
        {"", "JSON 格式有误，位于第 1 行第 1 列：文本意外结束"},
        {"{\"a\": 1 2}", "JSON 格式有误，位于第 1 行第 9 列：此处应为 ',' 或 '}'"},
        {"\"\\u12G4\"", "JSON 格式有误，位于第 1 行第 6 列：\\u 转义中有无效的十六进制数字"},
        {std::string("\"a\0b\"", 5), "JSON 格式有误，位于第 1 行第 3 列：意外的 U+0000"},
        {std::string(kMaxJsonDepth, '[') + "{\"a\": []}",
         "JSON 格式有误，位于第 1 行第 65 列：嵌套过深"},
    };
    // The language is state kept outside ParseJson, not an argument to it. The loop uses EXPECT,
    // which carries on after a failure, so the switch back to English below is still reached and
    // later tests see English messages.
    CWords::Choose(kWrittenLanguage);
    for (const ErrorCase& c : cases) {
        EXPECT_EQ(ParseJson(c.json).error, c.error) << c.json;
    }
    CWords::Choose("en");
    EXPECT_EQ(ParseJson("").error, "malformed JSON at line 1, column 1: unexpected end of input");
}

TEST(JsonReaderTest, HandsOverNumbersBeyondDoublesRange) {
    // The largest finite double is near 1.8e308, so 1e400, -2e999 and 1E+309 lie beyond it. The
    // parse still succeeds and keeps the capital E and the plus sign; refusing such a value is
    // left to the field conversion.
    const JsonParseResult result =
        ParseJson("{\"a\": 1e400, \"b\": [-2e999, 3], \"c\": 1E+309, \"d\": 0.5}");
    ASSERT_TRUE(result) << result.error;
    const JsonValue& root = *result.value;
    ASSERT_EQ(root.members.size(), 4U);
    EXPECT_EQ(root.members[0].second.text, "1e400");
    ASSERT_EQ(root.members[1].second.items.size(), 2U);
    EXPECT_EQ(root.members[1].second.items[0].text, "-2e999");
    EXPECT_EQ(root.members[1].second.items[1].text, "3");
    EXPECT_EQ(root.members[2].second.text, "1E+309");
    EXPECT_EQ(root.members[3].second.text, "0.5");
}

TEST(JsonReaderTest, AnErrorAfterAnOutOfRangeNumberKeepsItsPosition) {
    const JsonParseResult result = ParseJson("[1e400,\n 1e500 x]");
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error, "malformed JSON at line 2, column 8: expected ',' or ']'");
}

TEST(JsonReaderTest, BoundsTheOutOfRangeNumbersItHandsOver) {
    // 64 out-of-range numbers are accepted, and the plain 1 after them does not count. The 65th is
    // refused where it starts: one bracket and 64 times the six characters of "1e999," make 385,
    // so it begins at column 386.
    std::string many = "[";
    for (int i = 0; i < 64; ++i) {
        many += "1e999,";
    }
    EXPECT_TRUE(ParseJson(many + "1]"));
    const JsonParseResult result = ParseJson(many + "1e999]");
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error, "malformed JSON at line 1, column 386: too many numbers out of range");
}

} // namespace
