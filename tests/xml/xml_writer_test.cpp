#include "../support/test_files.h"
#include "xml/xml_file.h"
#include "xml/xml_node.h"
#include "xml/xml_writer.h"

#include <QDir>
#include <QTemporaryDir>
#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <string_view>

namespace {

// The same one-value document written both ways: streamed, and built as a tree whose
// serialisation is the reference.
struct Both {
    std::string streamed;
    std::string built;
    bool streamedAccepted = false;
    bool builtAccepted = false;
};

Both WriteBothWays(const std::function<bool(CXMLWriter&)>& stream,
                   const std::function<bool(CXMLNode&)>& set) {
    Both both;
    CXMLWriter writer;
    both.streamedAccepted = stream(writer);
    both.streamed = writer.Finish();
    CXMLFile file;
    auto root = file.CreateRoot();
    auto value = root->FindOrCreateChild(u"V");
    both.builtAccepted = set(*value);
    file.AppendChild(root.get());
    both.built = file.Serialize();
    return both;
}

void ExpectSameString(std::string_view text, const std::string& label) {
    const Both both = WriteBothWays([text](CXMLWriter& w) { return w.StringElement("V", text); },
                                    [text](CXMLNode& n) { return n.SetString(text); });
    EXPECT_EQ(both.streamed, both.built) << label;
    EXPECT_EQ(both.streamedAccepted, both.builtAccepted) << label;
}

TEST(XmlWriterTest, EveryAsciiCharacterIsWrittenAsTheTreeWritesIt) {
    for (int c = 0; c < 0x80; ++c) {
        const char byte = static_cast<char>(c);
        ExpectSameString(std::string("a") + byte + "b", "character " + std::to_string(c));
        ExpectSameString(std::string(3, byte), "three of character " + std::to_string(c));
    }
}

TEST(XmlWriterTest, TextsAreWrittenAsTheTreeWritesThem) {
    const std::string_view texts[] = {
        "",
        "   ",
        "\xE9\xAB\x98\xE6\xB8\x85 1080p", // well-formed UTF-8
        "\xF0\x9F\x98\x80",               // outside the BMP
        "\xFF\xE5\x9F",                   // ill-formed: replaced
        "ok\xC0\xAF",                     // overlong form
        "\xED\xA0\x80",                   // encoded surrogate
        "line\r\nend\r",
        "]]><![CDATA[",
        std::string_view("a\0b", 3), // refused
        std::string_view("\0", 1),
    };
    for (const std::string_view text : texts) {
        ExpectSameString(text, std::string(text));
    }
}

TEST(XmlWriterTest, NumbersAreWrittenAsTheTreeWritesThem) {
    for (const std::uint32_t value : {0u, 7u, 255u, 4294967295u}) {
        const Both both =
            WriteBothWays([value](CXMLWriter& w) { return w.UIntElement("V", value); },
                          [value](CXMLNode& n) { return n.SetUInt(value); });
        EXPECT_EQ(both.streamed, both.built) << value;
    }
    using limits = std::numeric_limits<double>;
    for (const double value :
         {0.0, -0.0, 25.0, 29.97, 23.976, 1e-05, 1e15, -2.5, limits::max(), limits::denorm_min(),
          limits::infinity(), -limits::infinity(), limits::quiet_NaN()}) {
        const Both both =
            WriteBothWays([value](CXMLWriter& w) { return w.DoubleElement("V", value); },
                          [value](CXMLNode& n) { return n.SetDouble(value); });
        EXPECT_EQ(both.streamed, both.built) << value;
        EXPECT_EQ(both.streamedAccepted, both.builtAccepted) << value;
    }
    for (const bool value : {true, false}) {
        const Both both =
            WriteBothWays([value](CXMLWriter& w) { return w.BoolElement("V", value); },
                          [value](CXMLNode& n) { return n.SetBool(value); });
        EXPECT_EQ(both.streamed, both.built) << value;
    }
}

TEST(XmlWriterTest, ElementsNestAndCloseInOrder) {
    CXMLWriter writer;
    EXPECT_TRUE(writer.StartElement("A"));
    writer.UIntElement("X", 1);
    EXPECT_TRUE(writer.StartElement("B"));
    writer.EndElement();
    writer.EndElement();
    EXPECT_TRUE(writer.StartElement("C"));
    EXPECT_TRUE(writer.StartElement("D"));
    writer.StringElement("E", "e");
    // Finish closes D, C and the document element.
    EXPECT_EQ(writer.Finish(), "<Profile><A><X>1</X><B/></A><C><D><E>e</E></D></C></Profile>");
}

TEST(XmlWriterTest, EmptyDocumentAndSurplusEnds) {
    CXMLWriter empty;
    empty.EndElement();
    EXPECT_EQ(empty.Finish(), "<Profile/>");

    CXMLWriter writer;
    writer.StartElement("A");
    writer.EndElement();
    writer.EndElement(); // the document element stays open until Finish
    writer.BoolElement("B", true);
    EXPECT_EQ(writer.Finish(), "<Profile><A/><B>-1</B></Profile>");
}

TEST(XmlWriterTest, NestingStopsAtTheLimit) {
    CXMLWriter writer;
    std::string expected = "<Profile>";
    for (std::size_t depth = 0; depth < CXMLWriter::kMaxDepth; ++depth) {
        EXPECT_TRUE(writer.StartElement("N"));
        expected += "<N>";
    }
    EXPECT_FALSE(writer.StartElement("Deeper"));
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
    CXMLWriter writer;
    writer.StringElement("Name", "x");
    ASSERT_TRUE(writer.Save(path));
    EXPECT_EQ(test_files::ReadBytes(path), "<Profile><Name>x</Name></Profile>");

    CXMLWriter failing;
    const XMLSaveResult saved = failing.Save(dir.filePath(QStringLiteral("missing/x.epfx")));
    EXPECT_FALSE(saved);
    EXPECT_FALSE(saved.description.empty());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
              QStringList{QStringLiteral("written.epfx")});
}

} // namespace
