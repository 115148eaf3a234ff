/*
 * Builds small documents with CXMLWriter and compares them with the exact text expected. Stored
 * texts are also read back through CXMLFile and offered to xmllint, so a mistake shared by writer
 * and reader can still show. Elements are started, filled and ended in document order, and Finish
 * or Save comes last, closing whatever is still open. The later tests cover number forms, nesting,
 * surplus ends, the depth limit and saving to disk.
 */
#include "../support/required_tools.h"
#include "../support/test_files.h"
#include "xml/xml_file.h"
#include "xml/xml_writer.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <string_view>

namespace {

// <Profile><V>text</V></Profile>, written; and how the text went in.
struct Written {
    std::string document;
    TextStored stored;
};

Written WriteText(std::string_view text) {
    CXMLWriter writer("Profile");
    const TextStored stored = writer.StringElement("V", text);
    return {writer.Finish(), stored};
}

// The value of V in a written document, read back through the reader.
std::string ReadBack(const std::string& document) {
    // A failed load is reported with EXPECT because the ASSERT macros return without a value and
    // cannot be used in a function that returns a string.
    CXMLFile file;
    const XMLLoadResult loaded = file.LoadFromMemory(document.data(), document.size());
    EXPECT_TRUE(loaded) << document << ": " << loaded.description;
    // The marker tells a value that was never read from an element that is really empty, which
    // would otherwise both give "".
    std::string text = "<unread>";
    file.GetRoot("Profile").FindChild("V").GetString(text);
    return text;
}

// Whether xmllint, where installed, takes the document as well-formed XML 1.0; where
// tools are required (support/required_tools.h) a missing xmllint takes nothing.
bool XmllintAccepts(const std::string& document) {
    const QString xmllint = QStandardPaths::findExecutable(QStringLiteral("xmllint"));
    if (xmllint.isEmpty()) {
        return !ToolsRequired();
    }
    QProcess process;
    // The lone dash makes xmllint read standard input, so no temporary file is needed, and --noout
    // stops it from echoing the document.
    process.start(xmllint, {QStringLiteral("--noout"), QStringLiteral("-")});
    process.write(document.data(), static_cast<qint64>(document.size()));
    // Closing the channel signals end of input. Without it xmllint would keep waiting for more and
    // waitForFinished would run into its timeout.
    process.closeWriteChannel();
    // The exit code counts only once the process has ended; a timeout or a failed start gives
    // false.
    return process.waitForFinished() && process.exitCode() == 0;
}

// The written form and the value read back are separate fields because escaping makes them differ:
// "&" is written as "&amp;" and reads back as "&".
struct WrittenText {
    const char* label;
    std::string_view text;
    std::string_view element; // as written
    std::string_view readBack;
    TextStored stored;
};

// Carriage returns are written as &#13; because an XML parser turns a raw one into a line feed. An
// encoded surrogate is ill-formed UTF-8, and each of its three bytes gets its own U+FFFD. A given
// U+FFFD still counts as AsGiven, since stored tells whether the text was changed. The refused
// text needs an explicit length of 3, or the view would end at the null character; its element is
// still written, but empty.
const WrittenText kWrittenTexts[] = {
    {"empty", "", "<V/>", "", TextStored::AsGiven},
    {"blanks", "   ", "<V>   </V>", "   ", TextStored::AsGiven},
    {"markup", "a<b>&c\"'", "<V>a&lt;b&gt;&amp;c\"'</V>", "a<b>&c\"'", TextStored::AsGiven},
    {"CDATA end", "]]>", "<V>]]&gt;</V>", "]]>", TextStored::AsGiven},
    {"tab and line feed", "a\tb\nc", "<V>a\tb\nc</V>", "a\tb\nc", TextStored::AsGiven},
    {"carriage returns survive reading", "line\r\nend\r", "<V>line&#13;\nend&#13;</V>",
     "line\r\nend\r", TextStored::AsGiven},
    {"Chinese", "\xE9\xAB\x98\xE6\xB8\x85 1080p", "<V>\xE9\xAB\x98\xE6\xB8\x85 1080p</V>",
     "\xE9\xAB\x98\xE6\xB8\x85 1080p", TextStored::AsGiven},
    {"outside the BMP", "\xF0\x9F\x98\x80", "<V>\xF0\x9F\x98\x80</V>", "\xF0\x9F\x98\x80",
     TextStored::AsGiven},
    {"U+FFFD itself", "\xEF\xBF\xBD", "<V>\xEF\xBF\xBD</V>", "\xEF\xBF\xBD", TextStored::AsGiven},
    {"U+FFFC and U+10FFFF are allowed", "\xEF\xBF\xBC\xF4\x8F\xBF\xBF",
     "<V>\xEF\xBF\xBC\xF4\x8F\xBF\xBF</V>", "\xEF\xBF\xBC\xF4\x8F\xBF\xBF", TextStored::AsGiven},
    {"controls",
     "a\x01"
     "b\x1F"
     "c\x0B",
     "<V>a\xEF\xBF\xBD"
     "b\xEF\xBF\xBD"
     "c\xEF\xBF\xBD</V>",
     "a\xEF\xBF\xBD"
     "b\xEF\xBF\xBD"
     "c\xEF\xBF\xBD",
     TextStored::Replaced},
    {"U+FFFE and U+FFFF", "\xEF\xBF\xBEx\xEF\xBF\xBF", "<V>\xEF\xBF\xBDx\xEF\xBF\xBD</V>",
     "\xEF\xBF\xBDx\xEF\xBF\xBD", TextStored::Replaced},
    {"ill-formed bytes", "ok\xFF", "<V>ok\xEF\xBF\xBD</V>", "ok\xEF\xBF\xBD", TextStored::Replaced},
    {"encoded surrogate", "\xED\xA0\x80", "<V>\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD</V>",
     "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD", TextStored::Replaced},
    {"U+0000 is refused", std::string_view("a\0b", 3), "<V/>", "", TextStored::Refused},
};

TEST(XmlWriterTest, TextsAreStoredAsXmlCanCarryThem) {
    for (const WrittenText& c : kWrittenTexts) {
        const Written written = WriteText(c.text);
        EXPECT_EQ(written.document, "<Profile>" + std::string(c.element) + "</Profile>") << c.label;
        EXPECT_EQ(written.stored, c.stored) << c.label;
        EXPECT_EQ(ReadBack(written.document), c.readBack) << c.label;
        EXPECT_TRUE(XmllintAccepts(written.document)) << c.label;
    }
}

// Each ASCII character alone: the document is well-formed, and what reads back is the
// character itself or, for those XML forbids, U+FFFD.
TEST(XmlWriterTest, EveryAsciiCharacterReadsBack) {
    std::string all;
    // Starts at 1 because U+0000 makes the writer refuse the whole text instead of replacing one
    // character.
    for (int c = 1; c < 0x80; ++c) {
        const char byte = static_cast<char>(c);
        // XML 1.0 forbids the control characters below 0x20 except tab, line feed and carriage
        // return. 0x7F is allowed, so it must read back unchanged.
        const bool forbidden = c < 0x20 && byte != '\t' && byte != '\n' && byte != '\r';
        const std::string text = std::string("a") + byte + "b";
        const Written written = WriteText(text);
        // The literal is split before "b" because a hex escape takes every hex digit that follows,
        // and "\xBDb" would be one oversized escape.
        EXPECT_EQ(ReadBack(written.document), forbidden ? "a\xEF\xBF\xBD"
                                                          "b"
                                                        : text)
            << c;
        EXPECT_EQ(written.stored, forbidden ? TextStored::Replaced : TextStored::AsGiven) << c;
        // Collects all 127 characters so that xmllint is started once after the loop, not once per
        // character.
        all += byte;
    }
    EXPECT_TRUE(XmllintAccepts(WriteText(all).document));
}

// When accepted is false the call reports failure, yet the element is still written, without
// content.
struct NumberCase {
    double value;
    std::string_view element;
    bool accepted;
};

// 30000/1001 is 29.970029970029970 and so on; rounded to 15 digits it is 29.9700299700300, and
// dropping the trailing zeros gives the expected 29.97002997003. Infinities and NaN have no text
// form here.
constexpr NumberCase kWrittenDoubles[] = {
    {0.0, "<V>0</V>", true},
    {-0.0, "<V>-0</V>", true},
    {25.0, "<V>25</V>", true},
    {29.97, "<V>29.97</V>", true},
    {30000.0 / 1001.0, "<V>29.97002997003</V>", true},
    {1e-05, "<V>1e-05</V>", true},
    {1e15, "<V>1e+15</V>", true},
    {-2.5, "<V>-2.5</V>", true},
    {std::numeric_limits<double>::max(), "<V>1.79769313486231e+308</V>", true},
    {-std::numeric_limits<double>::max(), "<V>-1.79769313486231e+308</V>", true},
    {std::numeric_limits<double>::denorm_min(), "<V>4.94065645841247e-324</V>", true},
    {std::numeric_limits<double>::infinity(), "<V/>", false},
    {-std::numeric_limits<double>::infinity(), "<V/>", false},
    {std::numeric_limits<double>::quiet_NaN(), "<V/>", false},
};

TEST(XmlWriterTest, NumbersAndFlagsHaveOneTextForm) {
    for (const NumberCase& c : kWrittenDoubles) {
        CXMLWriter writer("Profile");
        EXPECT_EQ(writer.DoubleElement("V", c.value), c.accepted) << c.value;
        EXPECT_EQ(writer.Finish(), "<Profile>" + std::string(c.element) + "</Profile>") << c.value;
    }
    const std::pair<std::uint32_t, std::string_view> whole[] = {
        {0u, "0"}, {7u, "7"}, {255u, "255"}, {4294967295u, "4294967295"}};
    for (const auto& [value, text] : whole) {
        CXMLWriter writer("Profile");
        EXPECT_TRUE(writer.UIntElement("V", value));
        EXPECT_EQ(writer.Finish(), "<Profile><V>" + std::string(text) + "</V></Profile>");
    }
    CXMLWriter flags("Profile");
    flags.BoolElement("T", true);
    flags.BoolElement("F", false);
    EXPECT_EQ(flags.Finish(), "<Profile><T>-1</T><F>0</F></Profile>");
}

// A document of every kind of element, compared with the file it must give.
TEST(XmlWriterTest, DocumentMatchesItsFixture) {
    CXMLWriter writer("Settings");
    writer.StringElement("Name", "web 720p");
    writer.StringElement("Markup", "a<b>&c \"q\" 's' ]]>");
    writer.StringElement("Lines", "one\ntwo\ttab\r\n");
    writer.StartElement("Video");
    writer.StartElement("Size");
    writer.UIntElement("Width", 1280);
    // An element started and ended with nothing inside. The next two ends close this one and then
    // Size, so Rate, On and Off belong to Video.
    writer.StartElement("Empty");
    writer.EndElement();
    writer.EndElement();
    writer.DoubleElement("Rate", 29.97);
    writer.BoolElement("On", true);
    writer.BoolElement("Off", false);
    writer.EndElement();
    writer.StringElement("Text",
                         "\xE5\x9F\xBA\xE6\x9C\xAC\xE9\x85\x8D\xE7\xBD\xAE \xF0\x9F\x98\x80");
    // Each of the four breaks in this text is a different kind: a control character, U+FFFE, an
    // ill-formed byte and U+FFFF. The literal is split so that the letters are not absorbed into
    // the hex escapes.
    writer.StringElement("Repaired", "a\x01"
                                     "b\xEF\xBF\xBE"
                                     "c\xFF"
                                     "d\xEF\xBF\xBF"
                                     "e");
    // The length of 1 is essential: from the bare literal the view would be empty, and an empty
    // text is stored as given, not refused.
    writer.StringElement("Refused", std::string_view("\0", 1));
    writer.DoubleElement("NaN", std::numeric_limits<double>::quiet_NaN());
    const std::string document = writer.Finish();
    EXPECT_EQ(document, test_files::ReadData("xml/writer_document.xml"));
    EXPECT_TRUE(XmllintAccepts(document));
}

TEST(XmlWriterTest, ElementsNestAndCloseInOrder) {
    CXMLWriter writer("Profile");
    EXPECT_TRUE(writer.StartElement("A"));
    writer.UIntElement("X", 1);
    EXPECT_TRUE(writer.StartElement("B"));
    writer.EndElement();
    writer.EndElement();
    // Both A and B are closed by now, so C becomes a sibling of A under the document element.
    EXPECT_TRUE(writer.StartElement("C"));
    EXPECT_TRUE(writer.StartElement("D"));
    writer.StringElement("E", "e");
    // Finish closes D, C and the document element.
    EXPECT_EQ(writer.Finish(), "<Profile><A><X>1</X><B/></A><C><D><E>e</E></D></C></Profile>");
}

TEST(XmlWriterTest, EmptyDocumentAndSurplusEnds) {
    CXMLWriter empty("Root");
    // An end with only the document element open is ignored, and the document still finishes as
    // one empty element.
    empty.EndElement();
    EXPECT_EQ(empty.Finish(), "<Root/>");

    CXMLWriter writer("Profile");
    writer.StartElement("A");
    writer.EndElement();
    writer.EndElement(); // the document element stays open until Finish
    writer.BoolElement("B", true);
    EXPECT_EQ(writer.Finish(), "<Profile><A/><B>-1</B></Profile>");
}

TEST(XmlWriterTest, NestingStopsAtTheLimit) {
    CXMLWriter writer("Profile");
    std::string expected = "<Profile>";
    // The limit counts elements below the document element: kMaxDepth starts succeed inside
    // Profile and the next one fails.
    for (std::size_t depth = 0; depth < CXMLWriter::kMaxDepth; ++depth) {
        EXPECT_TRUE(writer.StartElement("N"));
        expected += "<N>";
    }
    // A refused start opens nothing, so it must not be paired with an EndElement, which would
    // close the deepest N instead.
    EXPECT_FALSE(writer.StartElement("Deeper"));
    // The limit applies to StartElement only; a value element is still accepted and lands inside
    // the deepest N.
    writer.UIntElement("V", 1);
    expected += "<V>1</V>";
    for (std::size_t depth = 0; depth < CXMLWriter::kMaxDepth; ++depth) {
        expected += "</N>";
    }
    EXPECT_EQ(writer.Finish(), expected + "</Profile>");
}

TEST(XmlWriterTest, SaveReplacesTheFileOrReportsWhy) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("written.epfx"));
    CXMLWriter writer("Profile");
    writer.StringElement("Name", "x");
    // Save is called without Finish, and the file still holds the closing tag of the document
    // element.
    ASSERT_TRUE(writer.Save(path.toStdString()));
    EXPECT_EQ(test_files::ReadBytes(path), "<Profile><Name>x</Name></Profile>");

    CXMLWriter failing("Profile");
    // The parent directory does not exist, and Save is expected to report that rather than create
    // it.
    const FileSaveResult saved =
        failing.Save(dir.filePath(QStringLiteral("missing/x.epfx")).toStdString());
    EXPECT_FALSE(saved);
    // This is the system's own wording for a missing path, so the check relies on English
    // messages.
    EXPECT_EQ(saved.reason, "No such file or directory");
    // The listing holds just the first file, which shows that the failed save left neither a
    // partial file nor a new directory behind.
    EXPECT_EQ(test_files::Entries(dir.path()), QStringList{QStringLiteral("written.epfx")});
}

} // namespace
