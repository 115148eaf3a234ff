/*
 * Checks how a profile is read: which input is refused, what each value converts to, and that a
 * refusal leaves the target as it was. Many tests load one complete fixture, change a single piece
 * of its text and read the result from memory; others go through real files to cover paths and the
 * size limit. Targets mostly start as SentinelProfile(), which a refused read must leave intact
 * and a successful one must replace completely. Expected results are built from FullProfile(), the
 * record that the unchanged fixture stands for.
 */
#include "../support/profile_paths.h"
#include "../support/test_files.h"
#include "profile/profile_io.h"
#include "profile_fixtures.h"

#include <QDir>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace {

using test_files::DataPath;
using test_files::ReadData;

// Hands over pointer and length, so the tests can read edited text without writing a file for each
// case.
ProfileLoadResult ReadText(const std::string& xml, ProfileSettings& target) {
    return ReadProfileFromMemory(xml.data(), xml.size(), target);
}

// The same profile as other tools write it: indented with CRLF and tabs (and
// character references for the Chinese name), reordered, with byte-order marks, as
// UTF-16 both ways, with a declaration.
class ProfileFixtureTest : public ::testing::TestWithParam<const char*> {};

TEST_P(ProfileFixtureTest, ReadsTheFullProfile) {
    // Starts from a filled record, not a default one, so that a field the reader skipped would
    // keep its old content and spoil the comparison.
    ProfileSettings target = SentinelProfile();
    const ProfileLoadResult result = ReadProfile(DataPath(GetParam()), target);
    EXPECT_TRUE(result) << result.Describe();
    EXPECT_EQ(target, FullProfile());
}

INSTANTIATE_TEST_SUITE_P(Fixtures, ProfileFixtureTest,
                         ::testing::Values("profile_full.epfx", "profile_indented.epfx",
                                           "profile_reordered.epfx", "profile_bom_utf8.epfx",
                                           "profile_utf16le.epfx", "profile_utf16be.epfx",
                                           "profile_declaration.epfx"));

// inReason is only a part of the message that must appear somewhere in it. For malformed.epfx the
// line is fixed, but the column may change without breaking the test.
struct RefusedFile {
    const char* name;
    ProfileLoadStatus status;
    const char* inReason;
};

TEST(ProfileReaderTest, RefusedFilesLeaveTheTargetAlone) {
    const RefusedFile cases[] = {
        {"wrong_root.epfx", ProfileLoadStatus::WrongRoot, "\"Profile\""},
        {"malformed.epfx", ProfileLoadStatus::NotWellFormed, "line 2, column"},
        {"no_such_file.epfx", ProfileLoadStatus::NotReadable, "cannot read"},
        {"", ProfileLoadStatus::NotReadable, "cannot read"}, // the data folder itself
    };
    for (const RefusedFile& c : cases) {
        ProfileSettings target = SentinelProfile();
        const ProfileLoadResult result = ReadProfile(DataPath(c.name), target);
        EXPECT_EQ(result.status, c.status) << c.name;
        EXPECT_NE(result.Describe().find(c.inReason), std::string::npos) << result.Describe();
        EXPECT_EQ(target, SentinelProfile()) << c.name;
        // LoadProfile is a second way in that reports plain success or failure. It gets the same
        // target again, which the check above has just shown to be untouched.
        EXPECT_FALSE(LoadProfile(DataPath(c.name), target)) << c.name;
        EXPECT_EQ(target, SentinelProfile()) << c.name;
    }
}

struct MissingCase {
    const char* path; // reported below the root
    const char* from; // the cut starts at this text...
    const char* to;   // ...and ends after the first of this text that follows
};

// Where a tag name occurs more than once, the start text includes part of the value to single out
// the right element: <Bitrate>1500 is video and <Bitrate>96000 audio, <Profile>2 is not the root,
// and <Version>1< is not the format version 1.0. Rows for containers cut the whole subtree, and
// the path expected is the container's, not that of its first child. AudioEncoder and the format
// version have no row because a file may lack them.
constexpr MissingCase kMissingCases[] = {
    {"Name", "<Name>", "</Name>"},
    {"Description", "<Description>", "</Description>"},
    {"EnableAudio", "<EnableAudio>", "</EnableAudio>"},
    {"EnableVideo", "<EnableVideo>", "</EnableVideo>"},
    {"VideoParams", "<VideoParams>", "</VideoParams>"},
    {"VideoParams/Size", "<Size>", "</Size>"},
    {"VideoParams/Size/Width", "<Width>", "</Width>"},
    {"VideoParams/Size/Height", "<Height>", "</Height>"},
    {"VideoParams/Size/Default", "<Default>-1", "</Default>"},
    {"VideoParams/Framerate", "<Framerate>", "</Framerate>"},
    {"VideoParams/Framerate/Value", "<Value>", "</Value>"},
    {"VideoParams/Framerate/Default", "<Default>0", "</Default>"},
    {"VideoParams/VideoEncoder", "<VideoEncoder>", "</VideoEncoder>"},
    {"VideoParams/EncoderParams", "<EncoderParams>", "</EncoderParams>"},
    {"VideoParams/EncoderParams/RCControl", "<RCControl>", "</RCControl>"},
    {"VideoParams/EncoderParams/Bitrate", "<Bitrate>1500", "</Bitrate>"},
    {"VideoParams/EncoderParams/QPConstant", "<QPConstant>", "</QPConstant>"},
    {"VideoParams/EncoderParams/MaxKeyInt", "<MaxKeyInt>", "</MaxKeyInt>"},
    {"VideoParams/EncoderParams/BPreset", "<BPreset>", "</BPreset>"},
    {"VideoParams/EncoderParams/Preset", "<Preset>", "</Preset>"},
    {"VideoParams/EncoderParams/Profile", "<Profile>2", "</Profile>"},
    {"VideoParams/EncoderParams/Tune", "<Tune>", "</Tune>"},
    {"AudioParams", "<AudioParams>", "</AudioParams>"},
    {"AudioParams/Version", "<Version>1<", "</Version>"},
    {"AudioParams/ObjectType", "<ObjectType>", "</ObjectType>"},
    {"AudioParams/OutputType", "<OutputType>", "</OutputType>"},
    {"AudioParams/Bitrate", "<Bitrate>96000", "</Bitrate>"},
};

// The search resumes one character after each hit, so overlapping matches count too: "aaa" holds
// "aa" twice.
std::size_t Occurrences(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

// Each of the 27 required elements, removed from a complete file.
TEST(ProfileReaderTest, EveryRequiredElement) {
    const std::string full = ReadData("profile_full.epfx");
    ASSERT_FALSE(full.empty());
    for (const MissingCase& c : kMissingCases) {
        // find takes the first match, so a start text that fits twice could cut the wrong element.
        // If the fixture's values change, the start texts above must change with them.
        ASSERT_EQ(Occurrences(full, c.from), 1u) << c.from;
        const std::size_t from = full.find(c.from);
        // The search for the end tag begins at the cut's start because tags such as </Default>
        // occur twice; searching from the top could find the earlier one. Adding the length moves
        // the end past the tag itself.
        const std::size_t to = full.find(c.to, from) + std::string(c.to).size();
        const std::string cut = full.substr(0, from) + full.substr(to);
        ProfileSettings target = SentinelProfile();
        const ProfileLoadResult result = ReadText(cut, target);
        EXPECT_EQ(result.status, ProfileLoadStatus::MissingElement) << c.path;
        // detail holds the bare path, and Describe puts the words in front of it.
        EXPECT_EQ(result.detail, c.path);
        EXPECT_EQ(result.Describe(), std::string("missing element ") + c.path);
        // Even when the last element is the missing one, values converted before it must not have
        // reached the target, so the reader may store its result only once the whole file has
        // passed.
        EXPECT_EQ(target, SentinelProfile()) << c.path;
    }
}

// An element is looked up only under its own parent.
TEST(ProfileReaderTest, ElementsUnderAnotherParentAreMissing) {
    std::string text = ReadData("profile_full.epfx");
    const std::string tune = "<Tune>7</Tune>";
    text.erase(text.find(tune), tune.size());
    // The first </Profile> closes the inner element below EncoderParams, since the root's own end
    // tag comes last. Tune therefore lands one level too deep, inside that inner element, and must
    // not be found there.
    text.insert(text.find("</Profile>"), tune);
    ProfileSettings target;
    EXPECT_EQ(ReadText(text, target).detail, "VideoParams/EncoderParams/Tune");
}

// A row states only its difference: expect edits a copy of the full record, and an empty function
// means that the change in the text has no effect on the result.
struct ValueCase {
    const char* label;
    std::string from;                             // text of the full fixture...
    std::string to;                               // ...replaced by this
    std::function<void(ProfileSettings&)> expect; // applied to FullProfile()
};

// Video sizes and the video bit rate are read as unsigned 32-bit numbers and keep their bits:
// 4294967291 is 2^32 - 5 and becomes -5, while the text "-5" does not convert. The audio bit rate
// is read as signed, so -1 is accepted and 4294967295 is not. Bytes keep the low eight bits: 300 -
// 256 = 44. A number that does not convert falls back to the default of a new record.
const ValueCase kValueCases[] = {
    {"width abc keeps the default", "<Width>640</Width>", "<Width>abc</Width>",
     [](auto& p) { p.common.width = 0; }},
    {"width -5 does not convert", "<Width>640</Width>", "<Width>-5</Width>",
     [](auto& p) { p.common.width = 0; }},
    {"width by its bits", "<Width>640</Width>", "<Width>4294967291</Width>",
     [](auto& p) { p.common.width = -5; }},
    {"white space around a number", "<Height>480</Height>", "<Height>\n\t720 </Height>",
     [](auto& p) { p.common.height = 720; }},
    {"empty height", "<Height>480</Height>", "<Height/>", [](auto& p) { p.common.height = 0; }},
    {"quantizer 300 gives 44", "<QPConstant>30</QPConstant>", "<QPConstant>300</QPConstant>",
     [](auto& p) { p.h264.qpConstant = 44; }},
    {"quantizer -1 keeps the default", "<QPConstant>30</QPConstant>", "<QPConstant>-1</QPConstant>",
     [](auto& p) { p.h264.qpConstant = 23; }},
    {"mode code 3", "<RCControl>4</RCControl>", "<RCControl>3</RCControl>",
     [](auto& p) { p.h264.rcMode = 3; }},
    {"video bitrate by its bits", "<Bitrate>1500</Bitrate>", "<Bitrate>4294967295</Bitrate>",
     [](auto& p) { p.h264.bitrate = -1; }},
    {"audio bitrate above the signed range", "<Bitrate>96000</Bitrate>",
     "<Bitrate>4294967295</Bitrate>", [](auto& p) { p.aac.bitrate = 128000; }},
    {"audio bitrate signed", "<Bitrate>96000</Bitrate>", "<Bitrate>-1</Bitrate>",
     [](auto& p) { p.aac.bitrate = -1; }},
    {"frame rate with unit", "<Value>29.97</Value>", "<Value>29.97 fps</Value>",
     [](auto& p) { p.common.framerate = 29.97; }},
    {"frame rate 25fps", "<Value>29.97</Value>", "<Value>25fps</Value>",
     [](auto& p) { p.common.framerate = 25.0; }},
    {"empty frame rate", "<Value>29.97</Value>", "<Value></Value>",
     [](auto& p) { p.common.framerate = 0.0; }},
    {"infinite frame rate", "<Value>29.97</Value>", "<Value>inf</Value>",
     [](auto& p) { p.common.framerate = 0.0; }},
    {"NaN frame rate", "<Value>29.97</Value>", "<Value>nan</Value>",
     [](auto& p) { p.common.framerate = 0.0; }},
    {"overflowing frame rate", "<Value>29.97</Value>", "<Value>1e999</Value>",
     [](auto& p) { p.common.framerate = 0.0; }},
    {"hexadecimal frame rate", "<Value>29.97</Value>", "<Value>0x1Dp0</Value>",
     [](auto& p) { p.common.framerate = 0.0; }},
    {"audio True", "<EnableAudio>0</EnableAudio>", "<EnableAudio>True</EnableAudio>",
     [](auto& p) { p.common.enableAudio = true; }},
    {"audio 1", "<EnableAudio>0</EnableAudio>", "<EnableAudio>1</EnableAudio>",
     [](auto& p) { p.common.enableAudio = true; }},
    {"audio -1", "<EnableAudio>0</EnableAudio>", "<EnableAudio>-1</EnableAudio>",
     [](auto& p) { p.common.enableAudio = true; }},
    {"video 0", "<EnableVideo>-1</EnableVideo>", "<EnableVideo>0</EnableVideo>",
     [](auto& p) { p.common.enableVideo = false; }},
    {"video false", "<EnableVideo>-1</EnableVideo>", "<EnableVideo>false</EnableVideo>",
     [](auto& p) { p.common.enableVideo = false; }},
    {"unreadable flag keeps the default", "<BPreset>-1</BPreset>", "<BPreset>yes</BPreset>",
     [](auto& p) { p.h264.bPreset = false; }},
    {"two names, the first counts", "<Name>Full \xE9\x85\x8D\xE7\xBD\xAE</Name>",
     "<Name>first</Name><Name>second</Name>", [](auto& p) { p.common.name = "first"; }},
    {"white space kept", "<Description>All fields set</Description>",
     "<Description> a </Description>", [](auto& p) { p.common.description = " a "; }},
    {"blank name kept", "<Name>Full \xE9\x85\x8D\xE7\xBD\xAE</Name>", "<Name>   </Name>",
     [](auto& p) { p.common.name = "   "; }},
    {"markup read back", "<Name>Full \xE9\x85\x8D\xE7\xBD\xAE</Name>",
     "<Name>a&lt;b&gt;&amp;c</Name>", [](auto& p) { p.common.name = "a<b>&c"; }},
    {"CDATA and references", "<Description>All fields set</Description>",
     "<Description><![CDATA[<x>]]>&#x1F600;</Description>",
     [](auto& p) { p.common.description = "<x>\xF0\x9F\x98\x80"; }},
    {"ill-formed UTF-8 replaced", "<Description>All fields set</Description>",
     "<Description>a\xFF"
     "b</Description>",
     [](auto& p) {
         // The stray byte comes back as U+FFFD, which is EF BF BD in UTF-8. The literal is split
         // because b is a hexadecimal digit and would otherwise become part of the escape before
         // it.
         p.common.description = "a\xEF\xBF\xBD"
                                "b";
     }},
    {"format version missing", "<Version>1.0</Version>", "", [](ProfileSettings&) {}},
    {"format version 2.0", "<Version>1.0</Version>", "<Version>2.0</Version>",
     [](ProfileSettings&) {}},
    {"audio codec missing", "<AudioEncoder>MP3</AudioEncoder>", "",
     [](auto& p) { p.common.audioEncoder = "AAC"; }},
    {"audio codec empty", "<AudioEncoder>MP3</AudioEncoder>", "<AudioEncoder/>",
     [](auto& p) { p.common.audioEncoder.clear(); }},
    {"unknown elements and attributes ignored", "<Tune>7</Tune>",
     "<Tune unit=\"x\">7</Tune><Extra>1</Extra><!-- note --><?pi x?>", [](ProfileSettings&) {}},
};

// A frame rate uses the number at the start of its text and ignores what follows; infinite, NaN
// and overflowing ones give 0, and 0x1Dp0 gives 0 and not 29. Flags accept true in any of the
// tested spellings, 1 and -1, while "yes" falls back to the default. A missing audio codec gives
// the default AAC, but an empty element gives an empty string. The format version may be absent or
// different without any effect.
TEST(ProfileReaderTest, ValuesAsTheyConvert) {
    const std::string full = ReadData("profile_full.epfx");
    for (const ValueCase& c : kValueCases) {
        std::string text = full;
        const std::size_t at = text.find(c.from);
        // Without a match, replace would throw out_of_range; stopping here names the row instead.
        ASSERT_NE(at, std::string::npos) << c.label;
        text.replace(at, c.from.size(), c.to);
        ProfileSettings expected = FullProfile();
        c.expect(expected);
        // The sentinel start shows that "default" in the rows means the default of a new record
        // and not whatever the target held before.
        ProfileSettings target = SentinelProfile();
        const ProfileLoadResult result = ReadText(text, target);
        EXPECT_TRUE(result) << c.label << ": " << result.Describe();
        EXPECT_EQ(target, expected) << c.label;
    }
}

// Entities are neither expanded beyond the predefined ones nor fetched: the reference
// stays as text.
TEST(ProfileReaderTest, DeclaredEntitiesStayUnexpanded) {
    struct Case {
        const char* file;
        const char* reference;
    };
    for (const Case c :
         {Case{"billion_laughs.epfx", "&lol9;"}, Case{"external_entity.epfx", "&xxe;"}}) {
        ProfileSettings target;
        const ProfileLoadResult result = ReadProfile(DataPath(c.file), target);
        // Such a file is not refused; it loads like any other.
        EXPECT_TRUE(result) << c.file << ": " << result.Describe();
        // The ampersand and semicolon remain, so the name is literally the five characters &xxe;
        // for the second file.
        EXPECT_EQ(target.common.name, c.reference);
        EXPECT_EQ(target.common.description, c.reference);
    }
}

TEST(ProfileReaderTest, DeepNestingInsideAValue) {
    // A million open elements would exhaust the stack of a reader, or of a tree's clean-up, that
    // recursed once per level. The text inside them still has to come out as the element's value.
    std::string nested;
    for (int i = 0; i < 1'000'000; ++i) {
        nested += "<a>";
    }
    nested += "deep";
    for (int i = 0; i < 1'000'000; ++i) {
        nested += "</a>";
    }
    std::string text = ReadData("profile_full.epfx");
    const std::string description = "All fields set";
    text.replace(text.find(description), description.size(), nested);
    ProfileSettings target;
    EXPECT_TRUE(ReadText(text, target));
    EXPECT_EQ(target.common.description, "deep");

    // Unclosed, it is refused.
    ProfileSettings untouched = SentinelProfile();
    // The nested text is 3,000,000 bytes of start tags, 4 of text and 4,000,000 of end tags. Half
    // of it, 3,500,002 bytes, stops inside the end tags with most elements still open. The right
    // root name in front rules out a refusal for the root.
    EXPECT_EQ(ReadText("<Profile>" + nested.substr(0, nested.size() / 2), untouched).status,
              ProfileLoadStatus::NotWellFormed);
    EXPECT_EQ(untouched, SentinelProfile());
}

TEST(ProfileReaderTest, LargeFiles) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    std::string text = ReadData("profile_full.epfx");
    const std::string description = "All fields set";
    // A single value of 8 MiB, which keeps the whole file well below the limit tested further
    // down.
    const std::string large(8u << 20, 'd');
    text.replace(text.find(description), description.size(), large);
    const QString path = dir.filePath("large.epfx");
    ASSERT_TRUE(test_files::WriteBytes(path, text));
    ProfileSettings target;
    EXPECT_TRUE(ReadProfile(path, target));
    EXPECT_EQ(target.common.description, large);

    // Pads the file to 16 MiB plus one byte, 16,777,217 in all. XML allows blanks after the root
    // element, so the size is the only reason left to refuse it. The text is a little over 8 MiB
    // here, so the subtraction cannot wrap.
    text.append((16u << 20) - text.size() + 1, ' ');
    ASSERT_TRUE(test_files::WriteBytes(path, text));
    ProfileSettings untouched = SentinelProfile();
    const ProfileLoadResult result = ReadProfile(path, untouched);
    // The status is the same as for a file that does not exist; only the message tells that the
    // size was the cause.
    EXPECT_EQ(result.status, ProfileLoadStatus::NotReadable);
    EXPECT_NE(result.Describe().find("16 MiB"), std::string::npos) << result.Describe();
    EXPECT_EQ(untouched, SentinelProfile());
}

// Before, the audio codec was written but never read, so an MP3 profile came back AAC.
TEST(ProfileReaderTest, Mp3ProfileComesBackMp3) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("mp3.epfx");
    ProfileSettings mp3;
    // The codec must differ from the default AAC, or a reader that ignored the element would still
    // pass.
    mp3.common.audioEncoder = "MP3";
    ASSERT_TRUE(SaveProfile(mp3, path));
    ProfileSettings target;
    ASSERT_TRUE(LoadProfile(path, target));
    EXPECT_EQ(target.common.audioEncoder, "MP3");
    EXPECT_EQ(target, mp3);
}

} // namespace
