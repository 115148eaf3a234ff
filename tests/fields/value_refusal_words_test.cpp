/*
 * Provokes refusals in field conversion and profile reading and compares each message in Chinese
 * and in English. Three helpers cover the routes a value can take: an argument text through
 * ConvertArgument, a JSON value through ParseJson and ConvertJson, and a whole document through
 * ProfileFromJson. The message is worded while the conversion runs, so a case holds a function to
 * be run again after CWords::Choose, not a stored text.
 */
#include "../support/words_restored.h"
#include "fields/field_text.h"
#include "fields/json_reader.h"
#include "fields/profile_json.h"
#include "words/words.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>

// A value the fields refuse is said in the language chosen when it is refused: the
// window's Chinese, the command-line tool's English (today's words, byte for byte).

namespace {

class ValueRefusalWordsTest : public ::testing::Test {
protected:
    // gtest builds a new fixture object for each test, so this member lives from before the body
    // to after it, around the language switches made there.
    CWordsRestored m_restored;
};

std::string ArgumentRefused(const char* key, std::string_view text) {
    // The result of FindField is dereferenced at once, so key has to be a field it knows.
    return ConvertArgument(*profile_format::FindField(key), text).error;
}

std::string JsonRefused(const char* key, std::string_view json) {
    // The text must be valid JSON, since value is dereferenced unchecked. The temporary parse
    // result lives to the end of the full expression, long enough for ConvertJson to read from it.
    return ConvertJson(*profile_format::FindField(key), *ParseJson(json).value).error;
}

std::string ProfileRefused(std::string_view json) {
    const ProfileJsonResult result = ProfileFromJson(json);
    // Compares the first error alone. "(read)" marks a document that was accepted, so such a case
    // fails with a readable difference instead of calling front() on an empty list.
    return result.errors.empty() ? "(read)" : result.errors.front();
}

TEST_F(ValueRefusalWordsTest, EachRefusalIsWordedInTheChosenLanguage) {
    struct Case {
        std::function<std::string()> refusal;
        std::string chinese;
        std::string english;
    };
    // The limits are those of the stored type: for h264.qpConstant 256 is refused here, whereas 70
    // is a matter for StrictCheck. 1e999 passes ParseJson as text and is refused by the
    // conversion. The name with U+0000 needs its length of 3, as a view of the bare literal would
    // end after the a.
    const Case cases[] = {
        {[] { return ArgumentRefused("h264.bitrate", "1.5"); },
         "h264.bitrate：应为整数，实际为 1.5", "h264.bitrate: expected an integer, got 1.5"},
        {[] { return ArgumentRefused("common.enableAudio", "yes"); },
         "common.enableAudio：应为true 或 false，实际为 \"yes\"",
         "common.enableAudio: expected true or false, got \"yes\""},
        {[] { return JsonRefused("h264.preset", "true"); },
         "h264.preset：应为整数或名称，实际为 布尔值",
         "h264.preset: expected an integer or a name, got a boolean"},
        {[] { return JsonRefused("common.name", "[1]"); }, "common.name：应为字符串，实际为 数组",
         "common.name: expected a string, got an array"},
        {[] { return JsonRefused("common.framerate", "null"); },
         "common.framerate：应为数字，实际为 null",
         "common.framerate: expected a number, got null"},
        {[] { return ArgumentRefused("common.width", "2147483648"); },
         "common.width：2147483648 超出了 32 位有符号整数的范围（-2147483648–2147483647）",
         "common.width: 2147483648 does not fit a signed 32-bit integer (-2147483648–2147483647)"},
        {[] { return ArgumentRefused("h264.qpConstant", "256"); },
         "h264.qpConstant：256 超出了整数的范围（0–255）",
         "h264.qpConstant: 256 does not fit an integer (0–255)"},
        {[] { return JsonRefused("common.framerate", "1e999"); },
         "common.framerate：1e999 超出了有限双精度数的范围",
         "common.framerate: 1e999 does not fit a finite double"},
        // A name holding "%2" stays as it is.
        {[] { return ArgumentRefused("aac.outputType", "%2"); },
         "aac.outputType：未知的名称 \"%2\"；可用的名称：Raw, ADTS",
         "aac.outputType: unknown name \"%2\"; names: Raw, ADTS"},
        {[] { return ArgumentRefused("common.name", std::string_view("a\0b", 3)); },
         "common.name：U+0000 不能存入配置文件",
         "common.name: U+0000 cannot be stored in a profile file"},
        {[] { return ArgumentRefused("common.name", "\xff"); }, "common.name：不是有效的 UTF-8",
         "common.name: is not valid UTF-8"},
        {[] { return ProfileRefused("[]"); }, "应为JSON 对象，实际为 数组",
         "expected a JSON object, got an array"},
        {[] { return ProfileRefused(R"({"common": 1})"); }, "common：应为对象，实际为 数字",
         "common: expected an object, got a number"},
        {[] { return ProfileRefused(R"({"video": {}})"); }, "未知的键 \"video\"",
         "unknown key \"video\""},
        {[] { return ProfileRefused(R"({"common": {}, "common": {}})"); }, "重复的键 common",
         "duplicate key common"},
        {[] { return ProfileRefused(R"({"common": {"width": 1, "width": 2}})"); },
         "重复的键 common.width", "duplicate key common.width"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.english);
        CWords::Choose("zh_CN");
        EXPECT_EQ(c.refusal(), c.chinese);
        CWords::Choose("en");
        EXPECT_EQ(c.refusal(), c.english);
    }
}

} // namespace
