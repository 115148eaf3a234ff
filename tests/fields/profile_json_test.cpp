/*
 * Checks both directions between a profile and its JSON: ProfileToJson prints a profile, and
 * ProfileFromJson reads text back into one or returns a list of errors. What is shown must read
 * back to an equal profile, even with values no one would choose. Absent keys take their defaults,
 * while unknown, repeated or ill-fitting ones are refused by name. Syntax errors come from the
 * JSON reader as a single message with its position.
 */
#include "default_profile_json.h"
#include "fields/profile_json.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>

namespace {

// Gathers values that a careless writer or reader would damage: quotes, control characters,
// non-ASCII text, integers at both 32-bit ends, full bytes and a rate without a short decimal
// form. Several are outside what StrictCheck accepts, because showing and reading must not correct
// or reject a value that fits its type.
ProfileSettings Unusual() {
    ProfileSettings p;
    p.common.name = "web \"720p\" <&>\t基本配置 \xF0\x9F\x98\x80";
    p.common.description = "line one\nline two";
    p.common.enableAudio = false;
    p.common.audioEncoder = "MP3";
    p.common.videoEncoder = "H265";
    p.common.width = -5;
    p.common.height = 2147483647;
    p.common.framerate = 30000.0 / 1001.0;
    p.common.framerateDefault = false;
    p.aac.mpegVersion = -1;
    // Written as a subtraction because 2147483648 does not fit an int, and the minus sign would be
    // applied only after that literal.
    p.aac.objectType = -2147483647 - 1;
    p.aac.bitrate = 140000;
    p.h264.rcMode = 255;
    p.h264.qpConstant = 0;
    p.h264.maxKeyInt = -1;
    p.h264.bPreset = true;
    p.h264.tune = 200;
    return p;
}

TEST(ProfileJsonTest, DefaultsShowAsDocumented) {
    EXPECT_EQ(ProfileToJson(ProfileSettings{}), kDefaultProfileJson);
}

TEST(ProfileJsonTest, ShowsSignedAndByteFieldsAsNumbers) {
    const std::string json = ProfileToJson(Unusual());
    EXPECT_NE(json.find("\"width\": -5,"), std::string::npos);
    EXPECT_NE(json.find("\"objectType\": -2147483648,"), std::string::npos);
    // A byte sent to a text stream as it is prints as a character; 255 must come out as digits.
    EXPECT_NE(json.find("\"rcMode\": 255,"), std::string::npos);
    EXPECT_NE(json.find("\"framerate\": 29.97002997002997,"), std::string::npos);
    // Non-ASCII text and <&> stay unescaped, while the tab becomes \t. The emoji stands in an
    // ordinary literal because a raw one would not turn \xF0 into a byte.
    EXPECT_NE(json.find(R"("name": "web \"720p\" <&>\t基本配置 )"
                        "\xF0\x9F\x98\x80\""),
              std::string::npos);
}

TEST(ProfileJsonTest, ShownJsonReadsBackToTheSameProfile) {
    const ProfileSettings profiles[] = {ProfileSettings{}, Unusual()};
    for (const ProfileSettings& profile : profiles) {
        const ProfileJsonResult back = ProfileFromJson(ProfileToJson(profile));
        // The message is evaluated just when the assertion fails, so front() is not called on the
        // empty error list of a success.
        ASSERT_TRUE(back) << back.errors.front();
        EXPECT_EQ(*back.profile, profile);
        // Showing the profile a second time must give the same text, so repeated show and write
        // rounds cannot drift.
        EXPECT_EQ(ProfileToJson(*back.profile), ProfileToJson(profile));
    }
}

// A frame rate of -0 is shown so that it reads back with its sign (JSON's "-0" is an
// integer, and readers drop the sign of an integer zero).
TEST(ProfileJsonTest, NegativeZeroFrameRateSurvivesShowThenWrite) {
    ProfileSettings profile;
    profile.common.framerate = -0.0;
    const std::string shown = ProfileToJson(profile);
    EXPECT_NE(shown.find("\"framerate\": -0.0,"), std::string::npos) << shown;
    const ProfileJsonResult back = ProfileFromJson(shown);
    ASSERT_TRUE(back) << back.errors.front();
    // The sign bit is tested directly because -0.0 == 0.0 holds and an equality check would pass
    // with the sign lost.
    EXPECT_TRUE(std::signbit(back.profile->common.framerate));
    EXPECT_EQ(ProfileToJson(*back.profile), shown);
}

TEST(ProfileJsonTest, AbsentKeysAndSectionsTakeTheDefaults) {
    const ProfileJsonResult result =
        ProfileFromJson(R"({"h264": {"bitrate": 2500}, "common": {"name": "web"}})");
    ASSERT_TRUE(result);
    // Starting from a default profile and changing two fields shows that naming one key of a
    // section leaves its other keys at their defaults. The sections also arrive in another order
    // than the record's, which must not matter.
    ProfileSettings expected;
    expected.h264.bitrate = 2500;
    expected.common.name = "web";
    EXPECT_EQ(*result.profile, expected);

    const ProfileJsonResult empty = ProfileFromJson(" {} ");
    ASSERT_TRUE(empty);
    EXPECT_EQ(*empty.profile, ProfileSettings{});
    EXPECT_TRUE(ProfileFromJson(R"({"aac": {}})"));
}

struct RefusalCase {
    std::string json;
    std::vector<std::string> errors;
};

TEST(ProfileJsonTest, RefusesAndNamesEachBadKey) {
    const RefusalCase cases[] = {
        {"[]", {"expected a JSON object, got an array"}},
        {"null", {"expected a JSON object, got null"}},
        {R"({"video": {}})", {R"(unknown key "video")"}},
        {R"({"common": {"nmae": "x"}})", {R"(unknown key "common.nmae")"}},
        {R"({"common": {"Name": "x"}})", {R"(unknown key "common.Name")"}},
        {R"({"common": 1})", {"common: expected an object, got a number"}},
        {R"({"h264": {"bitrate": 1}, "h264": {"bitrate": 2}})", {"duplicate key h264"}},
        {R"({"common": {"name": "a", "name": "b"}})", {"duplicate key common.name"}},
        {R"({"common": {"width": 2147483648}})",
         {"common.width: 2147483648 does not fit a signed 32-bit integer "
          "(-2147483648–2147483647)"}},
        {R"({"h264": {"bitrate": 1.5}})", {"h264.bitrate: expected an integer, got 1.5"}},
        {R"({"h264": {"qpConstant": 300}})",
         {"h264.qpConstant: 300 does not fit an integer (0–255)"}},
        {R"({"common": {"framerate": 1e400}})",
         {"common.framerate: 1e400 does not fit a finite double"}},
        {R"({"common": {"framerate": null}})", {"common.framerate: expected a number, got null"}},
        {R"({"common": {"enableAudio": 1}})",
         {"common.enableAudio: expected true or false, got a number"}},
        {R"({"common": {"name": "a\u0000b"}})",
         {"common.name: U+0000 cannot be stored in a profile file"}},
        // Every refusal is reported, not only the first.
        {R"({"aac": {"bitrate": "128k", "objectType": -1.0}, "x": 1})",
         {"aac.bitrate: expected an integer, got a string",
          "aac.objectType: expected an integer, got -1.0", R"(unknown key "x")"}},
    };
    for (const RefusalCase& c : cases) {
        const ProfileJsonResult result = ProfileFromJson(c.json);
        EXPECT_FALSE(result) << c.json;
        // The whole list is compared, so an extra error, a missing one or another order fails. In
        // the last case the errors follow the order of the keys in the text.
        EXPECT_EQ(result.errors, c.errors) << c.json;
    }
}

TEST(ProfileJsonTest, MalformedJsonIsRefusedWithItsPosition) {
    const ProfileJsonResult result = ProfileFromJson(R"({"common": {"name": "x",}})");
    ASSERT_FALSE(result);
    // After a syntax error there is no tree whose keys could be checked, so the reader's message
    // stands alone.
    ASSERT_EQ(result.errors.size(), 1U);
    // rfind with start position 0 can match only at the very beginning, which makes it a prefix
    // test.
    EXPECT_EQ(result.errors[0].rfind("malformed JSON at line 1, column ", 0), 0U)
        << result.errors[0];
}

} // namespace
