#include "xml/xml_file.h"
#include "xml/xml_node.h"

#include <QString>
#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <string>
#include <string_view>

namespace {

class XmlNodeTest : public ::testing::Test {
protected:
    // The root "Profile" of the given document, which must load.
    std::unique_ptr<CXMLNode> Load(std::string_view xml) {
        const XMLLoadResult loaded = m_file.LoadFromMemory(xml.data(), xml.size());
        EXPECT_TRUE(loaded) << loaded.description;
        auto root = m_file.GetRoot();
        EXPECT_NE(root, nullptr);
        return root;
    }

    // The value of <Profile><V>text</V></Profile>.
    std::unique_ptr<CXMLNode> Value(std::string_view text) {
        m_root = Load("<Profile><V>" + std::string(text) + "</V></Profile>");
        return m_root ? m_root->FindChild(u"V") : nullptr;
    }

    CXMLFile m_file;
    std::unique_ptr<CXMLNode> m_root;
};

QString Text(const CXMLNode& node) {
    QString text = QStringLiteral("unset");
    EXPECT_TRUE(node.GetString(text));
    return text;
}

TEST_F(XmlNodeTest, FindChildTakesTheFirstOfTwo) {
    const auto root = Load("<Profile><Name>first</Name><Name>second</Name></Profile>");
    const auto name = root->FindChild(u"Name");
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(Text(*name), "first");
}

TEST_F(XmlNodeTest, FindChildLooksOnlyAtChildren) {
    const auto root = Load("<Profile><A><Name>deep</Name></A><name>lower case</name></Profile>");
    EXPECT_EQ(root->FindChild(u"Name"), nullptr);
    EXPECT_EQ(root->FindChild(u"B"), nullptr);
    EXPECT_NE(root->FindChild(u"A")->FindChild(u"Name"), nullptr);
}

TEST_F(XmlNodeTest, FindChildMatchesNonAsciiNames) {
    const auto root =
        Load("<Profile><\xE5\x90\x8D\xE5\x89\x8D>x</\xE5\x90\x8D\xE5\x89\x8D></Profile>");
    const auto child = root->FindChild(u"名前");
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(Text(*child), "x");
}

TEST_F(XmlNodeTest, FindChildMatchesLongNamesAndNeverANameWithNul) {
    const std::string longName(40, 'n');
    const auto root = Load("<Profile><" + longName + "/><Na/></Profile>");
    EXPECT_NE(root->FindChild(QString::fromStdString(longName)), nullptr);
    EXPECT_EQ(root->FindChild(QString::fromStdString(longName + "n")), nullptr);
    EXPECT_EQ(root->FindChild(QStringView(u"Na\0me", 5)), nullptr);
    EXPECT_EQ(root->FindChild(u""), nullptr);
}

TEST_F(XmlNodeTest, FindOrCreateChildTwiceMakesOneElement) {
    auto root = m_file.CreateRoot();
    const auto first = root->FindOrCreateChild(u"Name");
    const auto second = root->FindOrCreateChild(u"Name");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(first->SetString(u"one"));
    EXPECT_EQ(Text(*second), "one");
    ASSERT_NE(root->FindOrCreateChild(u"Other"), nullptr);
    ASSERT_NE(m_file.AppendChild(root.get()), nullptr);
    EXPECT_EQ(m_file.Serialize(), "<Profile><Name>one</Name><Other/></Profile>");
}

TEST_F(XmlNodeTest, FindOrCreateChildAppendsAsLastChild) {
    auto root = Load("<Profile><A/><B/></Profile>");
    ASSERT_NE(root->FindOrCreateChild(u"名前"), nullptr);
    ASSERT_NE(root->FindOrCreateChild(u"A"), nullptr);
    EXPECT_EQ(m_file.Serialize(), "<Profile><A/><B/><\xE5\x90\x8D\xE5\x89\x8D/></Profile>");
}

TEST_F(XmlNodeTest, FindOrCreateChildRefusesNamesXmlCannotHold) {
    auto root = Load("<Profile/>");
    const std::u16string_view invalid[] = {u"",   u"1a",  u"a b",    u"<a>",
                                           u"-a", u"a&b", u"\xD800", u"a\xDC00"};
    for (const std::u16string_view name : invalid) {
        EXPECT_EQ(
            root->FindOrCreateChild(QStringView(name.data(), static_cast<qsizetype>(name.size()))),
            nullptr);
    }
    EXPECT_EQ(m_file.Serialize(), "<Profile/>");
}

TEST_F(XmlNodeTest, AppendChildMovesWithinADocument) {
    auto root = Load("<Profile><A><X>1</X></A><B/></Profile>");
    const auto x = root->FindChild(u"A")->FindChild(u"X");
    const auto b = root->FindChild(u"B");
    const auto moved = b->AppendChild(x.get());
    ASSERT_NE(moved, nullptr);
    EXPECT_EQ(m_file.Serialize(), "<Profile><A/><B><X>1</X></B></Profile>");
    // An element cannot go below itself or its own descendants.
    EXPECT_EQ(b->AppendChild(root.get()), nullptr);
    EXPECT_EQ(b->AppendChild(b.get()), nullptr);
    EXPECT_EQ(b->AppendChild(nullptr), nullptr);
}

TEST_F(XmlNodeTest, AppendChildCopiesFromAnotherDocument) {
    auto root = Load("<Profile/>");
    CXMLFile other;
    const std::string_view xml = "<Profile><X>1</X></Profile>";
    ASSERT_TRUE(other.LoadFromMemory(xml.data(), xml.size()));
    const auto x = other.GetRoot()->FindChild(u"X");
    const auto copy = root->AppendChild(x.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->SetString(u"2"));
    EXPECT_EQ(m_file.Serialize(), "<Profile><X>2</X></Profile>");
    EXPECT_EQ(other.Serialize(), xml);
}

// The text content: character data of the element and its descendants, in order,
// white space kept, references resolved.
struct TextCase {
    const char* content;
    std::u16string_view text;
};

constexpr TextCase kTextCases[] = {
    {"", u""},
    {"plain", u"plain"},
    {" a ", u" a "},
    {"   ", u"   "},
    {"\n\t x \t\n", u"\n\t x \t\n"},
    {"&lt;&amp;&gt;&quot;&apos;", u"<&>\"'"},
    {"&#x1F600;&#27700;", u"\U0001F600水"},
    {"<![CDATA[<not markup>]]>", u"<not markup>"},
    {"a<![CDATA[b]]>c", u"abc"},
    {"a<i>b<j>c</j></i>d", u"abcd"},
    {"<i>a</i><j>b<k/>c</j>d", u"abcd"},
    {"a<i/> ", u"a "},
    {"line\r\nend", u"line\nend"},
    {"&#13;", u"\r"},
    {"\xFF\xE5\x9F", u"\uFFFD\uFFFD"},
};

TEST_F(XmlNodeTest, GetStringReadsTheTextContent) {
    for (const TextCase& c : kTextCases) {
        const auto value = Value(c.content);
        ASSERT_NE(value, nullptr) << c.content;
        EXPECT_EQ(Text(*value), QStringView(c.text.data(), static_cast<qsizetype>(c.text.size())))
            << c.content;
    }
}

TEST_F(XmlNodeTest, GettersLeaveTheArgumentAloneOnFailure) {
    const auto value = Value("not a number");
    std::int32_t i = 7;
    std::uint32_t u = 7;
    std::uint8_t b = 7;
    double d = 7.5;
    bool flag = true;
    EXPECT_FALSE(value->GetInt(i));
    EXPECT_FALSE(value->GetUInt(u));
    EXPECT_FALSE(value->GetByte(b));
    EXPECT_FALSE(value->GetDouble(d));
    EXPECT_FALSE(value->GetBool(flag));
    EXPECT_EQ(i, 7);
    EXPECT_EQ(u, 7u);
    EXPECT_EQ(b, 7);
    EXPECT_EQ(d, 7.5);
    EXPECT_TRUE(flag);
}

struct ByteCase {
    const char* content;
    bool converts;
    std::uint8_t value;
};

constexpr ByteCase kByteCases[] = {
    {"0", true, 0},
    {"255", true, 255},
    {"256", true, 0},
    {"300", true, 44},
    {"4294967295", true, 255},
    {"-1", false, 0},
    {"4294967296", false, 0},
    {"", false, 0},
};

TEST_F(XmlNodeTest, GetByteKeepsTheLowEightBits) {
    for (const ByteCase& c : kByteCases) {
        std::uint8_t value = 0;
        EXPECT_EQ(Value(c.content)->GetByte(value), c.converts) << c.content;
        EXPECT_EQ(value, c.value) << c.content;
    }
}

TEST_F(XmlNodeTest, NumbersAcrossCharacterData) {
    std::int32_t i = 0;
    EXPECT_TRUE(Value(" <![CDATA[-12]]> ")->GetInt(i));
    EXPECT_EQ(i, -12);
    std::uint32_t u = 0;
    EXPECT_FALSE(Value("4294967295")->GetInt(i));
    EXPECT_TRUE(Value("4294967295")->GetUInt(u));
    EXPECT_EQ(u, 4294967295u);
    double d = 0;
    EXPECT_TRUE(Value("2<i>5</i>fps")->GetDouble(d));
    EXPECT_EQ(d, 25.0);
}

const std::u16string_view kStrings[] = {
    u"",
    u"default",
    u" a ",
    u"   ",
    u"\t",
    u"<&>\"'",
    u"]]>",
    u"line\r\nend\r",
    u"基本配置 \U0001F600",
    u"\x01\x1F control",
};

TEST_F(XmlNodeTest, SetStringReadsBackThroughSaveAndLoad) {
    for (const std::u16string_view s : kStrings) {
        const QStringView text(s.data(), static_cast<qsizetype>(s.size()));
        CXMLFile writer;
        auto root = writer.CreateRoot();
        ASSERT_TRUE(root->FindOrCreateChild(u"V")->SetString(text));
        EXPECT_EQ(Text(*root->FindChild(u"V")), text);
        ASSERT_NE(writer.AppendChild(root.get()), nullptr);
        const std::string bytes = writer.Serialize();
        const auto value = Load(bytes) ? m_file.GetRoot()->FindChild(u"V") : nullptr;
        ASSERT_NE(value, nullptr) << bytes;
        EXPECT_EQ(Text(*value), text) << bytes;
    }
}

TEST_F(XmlNodeTest, SetStringOfNothingLeavesNoContent) {
    auto root = Load("<Profile><V>old<i/></V><W>old</W></Profile>");
    EXPECT_TRUE(root->FindChild(u"W")->SetString(u""));
    EXPECT_EQ(m_file.Serialize(), "<Profile><V>old<i/></V><W/></Profile>");
}

TEST_F(XmlNodeTest, SetStringReplacesParsedContentWhole) {
    for (const char* content :
         {"old", "<![CDATA[old]]>", "o<![CDATA[l]]>d", "  ", "<![CDATA[]]>x"}) {
        auto value = Value(content);
        EXPECT_TRUE(value->SetString(u"new")) << content;
        EXPECT_EQ(Text(*value), u"new") << content;
        EXPECT_EQ(m_file.Serialize(), "<Profile><V>new</V></Profile>") << content;
        EXPECT_TRUE(value->SetUInt(7)) << content;
        EXPECT_EQ(m_file.Serialize(), "<Profile><V>7</V></Profile>") << content;
    }
}

TEST_F(XmlNodeTest, SettersRefuseValuesTheDocumentCannotHold) {
    auto root = Load("<Profile><V>old</V><C><i/></C></Profile>");
    const auto v = root->FindChild(u"V");
    const auto c = root->FindChild(u"C");
    EXPECT_FALSE(v->SetString(QStringView(u"a\0b", 3)));
    EXPECT_FALSE(v->SetDouble(std::numeric_limits<double>::infinity()));
    EXPECT_FALSE(v->SetDouble(std::numeric_limits<double>::quiet_NaN()));
    // Replacing child elements would leave their handles dangling.
    const auto i = c->FindChild(u"i");
    EXPECT_FALSE(c->SetString(u"x"));
    EXPECT_FALSE(c->SetUInt(1));
    EXPECT_FALSE(c->SetBool(true));
    EXPECT_FALSE(c->SetDouble(1.0));
    EXPECT_TRUE(i->SetString(u"still here"));
    EXPECT_EQ(m_file.Serialize(), "<Profile><V>old</V><C><i>still here</i></C></Profile>");
}

TEST_F(XmlNodeTest, SetUIntReadsBack) {
    for (const std::uint32_t value : {0u, 1u, 4294967291u, 4294967295u}) {
        const auto node = Value("");
        ASSERT_TRUE(node->SetUInt(value));
        std::uint32_t back = 0;
        EXPECT_TRUE(node->GetUInt(back));
        EXPECT_EQ(back, value);
    }
}

TEST_F(XmlNodeTest, SetBoolWritesMinusOneAndZero) {
    auto root = Load("<Profile><T/><F/></Profile>");
    ASSERT_TRUE(root->FindChild(u"T")->SetBool(true));
    ASSERT_TRUE(root->FindChild(u"F")->SetBool(false));
    EXPECT_EQ(m_file.Serialize(), "<Profile><T>-1</T><F>0</F></Profile>");
    bool t = false;
    bool f = true;
    EXPECT_TRUE(root->FindChild(u"T")->GetBool(t));
    EXPECT_TRUE(root->FindChild(u"F")->GetBool(f));
    EXPECT_TRUE(t);
    EXPECT_FALSE(f);
}

struct DoubleCase {
    double value;
    double readBack; // the value rounded to 15 significant digits
};

constexpr DoubleCase kDoubleCases[] = {
    {0.0, 0.0},
    {25.0, 25.0},
    {29.97, 29.97},
    {23.976, 23.976},
    {30000.0 / 1001.0, 29.9700299700300},
    {1e300, 1e300},
    {1e-300, 1e-300},
    {std::numeric_limits<double>::denorm_min(), 4.94065645841247e-324},
    // Rounding up would leave the range of a double; the largest doubles round down.
    {std::numeric_limits<double>::max(), 1.79769313486231e308},
    {-std::numeric_limits<double>::max(), -1.79769313486231e308},
};

TEST_F(XmlNodeTest, SetDoubleReadsBackRoundedTo15Digits) {
    for (const DoubleCase& c : kDoubleCases) {
        const auto node = Value("");
        ASSERT_TRUE(node->SetDouble(c.value)) << c.value;
        double back = -1.0;
        EXPECT_TRUE(node->GetDouble(back)) << c.value;
        EXPECT_EQ(back, c.readBack) << c.value;
    }
}

TEST_F(XmlNodeTest, FindChildInUtf8TakesTheFirstOfWholeNames) {
    const auto root =
        Load("<Profile><B>b1</B>x<A>a1</A><B>b2</B><Na>no</Na><C><A>deep</A></C></Profile>");
    struct Case {
        std::string_view name;
        const char* text; // null: not found
    };
    const Case cases[] = {
        {"A", "a1"},   {"B", "b1"},    {"Na", "no"},     {"Missing", nullptr},
        {"", nullptr}, {"N", nullptr}, {"Nam", nullptr}, {std::string_view("Na\0", 3), nullptr},
    };
    for (const Case& c : cases) {
        const CXMLNode found = root->FindChild(c.name);
        ASSERT_EQ(static_cast<bool>(found), c.text != nullptr) << c.name;
        std::string text;
        if (found) {
            EXPECT_TRUE(found.GetString(text));
            EXPECT_EQ(text, c.text);
        }
    }
}

TEST_F(XmlNodeTest, Utf8OverloadsMatchTheUtf16Ones) {
    const auto root = Load("<Profile><Name>x</Name><\xE5\x90\x8D>y</\xE5\x90\x8D></Profile>");
    EXPECT_TRUE(root->FindChild(std::string_view("Name")));
    EXPECT_TRUE(root->FindChild(std::string_view("\xE5\x90\x8D")));
    EXPECT_FALSE(root->FindChild(std::string_view("Na\0me", 5)));
    EXPECT_FALSE(root->FindChild(std::string_view("")));
    EXPECT_FALSE(root->FindChild(std::string_view("Nam")));
    const auto createdHandle = root->FindOrCreateChild(u"New");
    ASSERT_NE(createdHandle, nullptr);
    CXMLNode created = *createdHandle;
    EXPECT_TRUE(created.SetString(std::string_view("a<b&\x80")));
    EXPECT_TRUE(root->FindChild(std::string_view("Name")).SetString(std::string_view("")));
    EXPECT_FALSE(created.SetString(std::string_view("a\0b", 3)));
    EXPECT_EQ(m_file.Serialize(), "<Profile><Name/><\xE5\x90\x8D>y</\xE5\x90\x8D>"
                                  "<New>a&lt;b&amp;\xEF\xBF\xBD</New></Profile>");
    std::string text = "unset";
    EXPECT_TRUE(created.GetString(text));
    EXPECT_EQ(text, "a<b&\xEF\xBF\xBD");
}

TEST_F(XmlNodeTest, GetStringInUtf8RepairsIllFormedText) {
    std::string text;
    EXPECT_TRUE(Value("caf\xC3\xA9 \xFF")->GetString(text));
    EXPECT_EQ(text, "caf\xC3\xA9 \xEF\xBF\xBD");
}

TEST_F(XmlNodeTest, HandlesOnNothingDoNothing) {
    CXMLNode none{pugi::xml_node()};
    QString text = QStringLiteral("kept");
    EXPECT_FALSE(none.GetString(text));
    EXPECT_EQ(text, "kept");
    EXPECT_EQ(none.FindChild(u"A"), nullptr);
    EXPECT_EQ(none.FindOrCreateChild(u"A"), nullptr);
    EXPECT_FALSE(none.SetString(u"x"));
    EXPECT_FALSE(none.SetUInt(1));
    const CXMLNode empty;
    std::string utf8 = "kept";
    EXPECT_FALSE(empty);
    EXPECT_FALSE(empty.GetString(utf8));
    EXPECT_EQ(utf8, "kept");
    EXPECT_FALSE(empty.FindChild(std::string_view("A")));
    EXPECT_FALSE(CXMLNode().SetString(std::string_view("x")));
}

} // namespace
