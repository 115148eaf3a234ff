/*
 * Pins down the text a profile is written as, byte for byte, and what a save does to the disk. The
 * serializer tests compare whole documents: the default one is spelled out here, a full one comes
 * from a data file, and a table of single changes swaps one piece of the default text at a time.
 * The save tests use the serializer's own output as their reference, so they say nothing about the
 * format itself. A change to the format can therefore touch the default document, the table and
 * the data file together.
 */
#include "../support/profile_paths.h"
#include "../support/test_files.h"
#include "profile/profile_io.h"
#include "profile_fixtures.h"

#include <QDir>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <string>

namespace {

using test_files::Entries;
using test_files::ReadBytes;
using test_files::WriteBytes;

// The pieces join into one string with no white space between elements, and the comparison is
// exact, so element order and spacing count too. Flags are stored as -1 for true and 0 for false.
// Some elements occur twice, such as Bitrate with 1000 for video and 128000 for audio.
const std::string kDefaultDocument =
    "<Profile><Version>1.0</Version><Name>default</Name><Description/>"
    "<EnableAudio>-1</EnableAudio><EnableVideo>-1</EnableVideo>"
    "<VideoParams><Size><Width>0</Width><Height>0</Height><Default>-1</Default></Size>"
    "<Framerate><Value>0</Value><Default>-1</Default></Framerate>"
    "<VideoEncoder>H264</VideoEncoder>"
    "<EncoderParams><RCControl>2</RCControl><Bitrate>1000</Bitrate><QPConstant>23</QPConstant>"
    "<MaxKeyInt>250</MaxKeyInt><BPreset>0</BPreset><Preset>5</Preset><Profile>4</Profile>"
    "<Tune>8</Tune></EncoderParams></VideoParams>"
    "<AudioParams><Version>0</Version><ObjectType>1</ObjectType><OutputType>0</OutputType>"
    "<Bitrate>128000</Bitrate></AudioParams><AudioEncoder>AAC</AudioEncoder></Profile>";

TEST(ProfileWriterTest, DefaultProfileDocument) {
    EXPECT_EQ(SerializeProfile(ProfileSettings{}), kDefaultDocument);
}

// Every field away from its default, "AudioParams" complete although audio is off.
TEST(ProfileWriterTest, FullProfileDocument) {
    EXPECT_EQ(SerializeProfile(FullProfile()), test_files::ReadData("profile_full.epfx"));
}

// The text in before is looked up from the start of the document and its first occurrence is
// replaced. Where an element repeats with the same value, before needs a neighbouring tag:
// "<Default>-1</Default></Size>" picks the size flag, while the bare Default element would also
// match the one under Framerate.
struct FieldCase {
    const char* label;
    // Runs on a freshly made default profile, so it sets only what differs.
    std::function<void(ProfileSettings&)> change;
    std::string before; // part of the default document
    std::string after;  // what it becomes; the rest of the document stays as it was
};

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();
// As unsigned 32 bits this is 2147483648, the text expected for the most negative height.
constexpr std::int32_t kIntMin = std::numeric_limits<std::int32_t>::min();

// Negative integers are expected as their unsigned 32-bit value: -5 becomes 4294967296 - 5 =
// 4294967291. Frame rates are rounded text, so 30000/1001 = 29.97002997002997... ends in 3003
// after trailing zeros are dropped. The name with U+0000 is built with an explicit length, because
// a plain literal would end at the zero. A carriage return has to be a reference, since an XML
// parser turns a literal CR LF into a single line feed.
const FieldCase kFieldCases[] = {
    {"negative width by its bits", [](auto& p) { p.common.width = -5; }, "<Width>0</Width>",
     "<Width>4294967291</Width>"},
    {"most negative height", [](auto& p) { p.common.height = kIntMin; }, "<Height>0</Height>",
     "<Height>2147483648</Height>"},
    {"video bitrate -1", [](auto& p) { p.h264.bitrate = -1; }, "<Bitrate>1000</Bitrate>",
     "<Bitrate>4294967295</Bitrate>"},
    {"audio bitrate -1", [](auto& p) { p.aac.bitrate = -1; }, "<Bitrate>128000</Bitrate>",
     "<Bitrate>4294967295</Bitrate>"},
    {"MPEG version -1", [](auto& p) { p.aac.mpegVersion = -1; },
     "<AudioParams><Version>0</Version>", "<AudioParams><Version>4294967295</Version>"},
    {"preset 255", [](auto& p) { p.h264.preset = 255; }, "<Preset>5</Preset>",
     "<Preset>255</Preset>"},
    {"mode code no list shows", [](auto& p) { p.h264.rcMode = 3; }, "<RCControl>2</RCControl>",
     "<RCControl>3</RCControl>"},
    {"frame rate 29.97", [](auto& p) { p.common.framerate = 29.97; }, "<Value>0</Value>",
     "<Value>29.97</Value>"},
    {"frame rate 25", [](auto& p) { p.common.framerate = 25.0; }, "<Value>0</Value>",
     "<Value>25</Value>"},
    {"frame rate 23.976", [](auto& p) { p.common.framerate = 23.976; }, "<Value>0</Value>",
     "<Value>23.976</Value>"},
    {"frame rate 30000/1001", [](auto& p) { p.common.framerate = 30000.0 / 1001.0; },
     "<Value>0</Value>", "<Value>29.97002997003</Value>"},
    {"tiny frame rate", [](auto& p) { p.common.framerate = 1e-5; }, "<Value>0</Value>",
     "<Value>1e-05</Value>"},
    {"NaN frame rate has no text", [](auto& p) { p.common.framerate = kNaN; }, "<Value>0</Value>",
     "<Value/>"},
    {"infinite frame rate has no text", [](auto& p) { p.common.framerate = -kInfinity; },
     "<Value>0</Value>", "<Value/>"},
    {"markup in the name", [](auto& p) { p.common.name = "a<b>&c"; }, "<Name>default</Name>",
     "<Name>a&lt;b&gt;&amp;c</Name>"},
    {"Chinese name as UTF-8", [](auto& p) { p.common.name = "\xE5\x9F\xBA\xE6\x9C\xAC"; },
     "<Name>default</Name>", "<Name>\xE5\x9F\xBA\xE6\x9C\xAC</Name>"},
    {"empty name", [](auto& p) { p.common.name.clear(); }, "<Name>default</Name>", "<Name/>"},
    {"blank name", [](auto& p) { p.common.name = "  "; }, "<Name>default</Name>",
     "<Name>  </Name>"},
    {"ill-formed UTF-8 in the name", [](auto& p) { p.common.name = "a\xFF"; },
     "<Name>default</Name>", "<Name>a\xEF\xBF\xBD</Name>"},
    {"U+0000 cannot be stored, not even cut short",
     [](auto& p) { p.common.name = std::string("ab\0c", 4); }, "<Name>default</Name>", "<Name/>"},
    {"carriage return as a reference", [](auto& p) { p.common.description = "a\r\nb"; },
     "<Description/>", "<Description>a&#13;\nb</Description>"},
    {"video off", [](auto& p) { p.common.enableVideo = false; }, "<EnableVideo>-1</EnableVideo>",
     "<EnableVideo>0</EnableVideo>"},
    {"preset on", [](auto& p) { p.h264.bPreset = true; }, "<BPreset>0</BPreset>",
     "<BPreset>-1</BPreset>"},
    {"size given", [](auto& p) { p.common.sizeDefault = false; }, "<Default>-1</Default></Size>",
     "<Default>0</Default></Size>"},
    {"frame rate given", [](auto& p) { p.common.framerateDefault = false; },
     "<Default>-1</Default></Framerate>", "<Default>0</Default></Framerate>"},
    {"MP3", [](auto& p) { p.common.audioEncoder = "MP3"; }, "<AudioEncoder>AAC</AudioEncoder>",
     "<AudioEncoder>MP3</AudioEncoder>"},
    {"no video codec", [](auto& p) { p.common.videoEncoder.clear(); },
     "<VideoEncoder>H264</VideoEncoder>", "<VideoEncoder/>"},
};

TEST(ProfileWriterTest, EachFieldInItsTextForm) {
    for (const FieldCase& c : kFieldCases) {
        // A new profile for each case keeps one change from leaking into the next.
        ProfileSettings profile;
        c.change(profile);
        std::string expected = kDefaultDocument;
        const std::size_t at = expected.find(c.before);
        // Catches a before text that is no longer in the default document; replace would throw at
        // npos. It ends the whole test, whereas a mismatch below lets the remaining cases run.
        ASSERT_NE(at, std::string::npos) << c.label;
        expected.replace(at, c.before.size(), c.after);
        EXPECT_EQ(SerializeProfile(profile), expected) << c.label;
    }
}

// GoogleTest builds a new fixture for each test, so each gets its own folder, which QTemporaryDir
// removes with its contents when the fixture goes.
class ProfileSaveTest : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running without a folder.
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }
    // Only puts the name together; nothing is created on disk.
    QString Path(const char* name) const { return m_dir.filePath(QString::fromUtf8(name)); }

    QTemporaryDir m_dir;
};

TEST_F(ProfileSaveTest, SaveWritesTheSerializedBytesOverAnOldFile) {
    const QString path = Path("profile.epfx");
    // Longer than the document that replaces it, so a save that overwrote the start without
    // cutting off the rest would leave '#' characters behind and fail the byte comparison.
    ASSERT_TRUE(WriteBytes(path, std::string(5000, '#')));
    const ProfileSaveResult result = SaveProfile(FullProfile(), path);
    EXPECT_TRUE(result) << result.reason;
    EXPECT_TRUE(result.reason.empty());
    EXPECT_EQ(ReadBytes(path), SerializeProfile(FullProfile()));
}

TEST_F(ProfileSaveTest, FailedSaveSaysWhyAndChangesNothing) {
    const QString existing = Path("existing.epfx");
    ASSERT_TRUE(WriteBytes(existing, "old"));
    ASSERT_TRUE(QDir(m_dir.path()).mkdir("folder.epfx"));
    // The first target lies in a folder that does not exist, and the second is itself a folder, so
    // neither can be written as a file.
    for (const char* target : {"missing/profile.epfx", "folder.epfx"}) {
        const ProfileSaveResult result = SaveProfile(FullProfile(), Path(target));
        EXPECT_FALSE(result) << target;
        EXPECT_FALSE(result.reason.empty()) << target;
    }
    EXPECT_EQ(ReadBytes(existing), "old");
    // The exact list also shows that no temporary file stayed behind and that the missing folder
    // was not created along the way.
    EXPECT_EQ(Entries(m_dir.path()), (QStringList{"existing.epfx", "folder.epfx"}));
}

} // namespace
