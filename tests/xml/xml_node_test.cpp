/*
 * Checks what a CXMLNode gives for a document just parsed: child lookup by name, text content, and
 * conversion to numbers and flags. The fixture parses a literal into its one CXMLFile and hands
 * out the root or the V element, on which the tests then call the getters. Getters report success
 * by their return value and write to their argument only then. A node may also stand for nothing,
 * and lookups and getters on it simply fail, which lets lookups be chained without a check at each
 * step.
 */
#include "xml/xml_file.h"
#include "xml/xml_node.h"

#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <string_view>

namespace {

class XmlNodeTest : public ::testing::Test {
protected:
    // The root "Profile" of the given document, which must load.
    CXMLNode Load(std::string_view xml) {
        const XMLLoadResult loaded = m_file.LoadFromMemory(xml.data(), xml.size());
        // These are EXPECT checks because the fatal ASSERT macros work only in functions that
        // return void. After a failure the caller still gets a node, perhaps an empty one.
        EXPECT_TRUE(loaded) << loaded.description;
        const CXMLNode root = m_file.GetRoot("Profile");
        EXPECT_TRUE(root);
        return root;
    }

    // The value of <Profile><V>text</V></Profile>.
    CXMLNode Value(std::string_view text) {
        // The text goes in as raw markup, without escaping, so cases can pass references, CDATA
        // sections and child elements.
        return Load("<Profile><V>" + std::string(text) + "</V></Profile>").FindChild("V");
    }

    // Loaded anew by each call of Load or Value, so the tests are done with one node before they
    // ask for the next.
    CXMLFile m_file;
};

std::string Text(const CXMLNode& node) {
    // If GetString claimed success without writing, this value would show up in the comparison.
    std::string text = "unset";
    EXPECT_TRUE(node.GetString(text));
    return text;
}

TEST_F(XmlNodeTest, FindChildTakesTheFirstOfTwo) {
    const CXMLNode name =
        Load("<Profile><Name>first</Name><Name>second</Name></Profile>").FindChild("Name");
    ASSERT_TRUE(name);
    EXPECT_EQ(Text(name), "first");
}

TEST_F(XmlNodeTest, FindChildLooksOnlyAtChildren) {
    // "Name" exists only as a grandchild and, in lower case, as a child. Neither may be found from
    // the root, but a second step through A reaches the first.
    const CXMLNode root =
        Load("<Profile><A><Name>deep</Name></A><name>lower case</name></Profile>");
    EXPECT_FALSE(root.FindChild("Name"));
    EXPECT_FALSE(root.FindChild("B"));
    EXPECT_TRUE(root.FindChild("A").FindChild("Name"));
}

TEST_F(XmlNodeTest, FindChildMatchesNonAsciiNames) {
    const CXMLNode child =
        Load("<Profile><\xE5\x90\x8D\xE5\x89\x8D>x</\xE5\x90\x8D\xE5\x89\x8D></Profile>")
            .FindChild("\xE5\x90\x8D\xE5\x89\x8D");
    ASSERT_TRUE(child);
    EXPECT_EQ(Text(child), "x");
}

TEST_F(XmlNodeTest, FindChildMatchesLongNamesAndNeverANameWithNul) {
    // Forty characters, to go past any short-name path in the lookup; one more "n" must then fail,
    // so the length counts as well as the start.
    const std::string longName(40, 'n');
    const CXMLNode root = Load("<Profile><" + longName + "/><Na/></Profile>");
    EXPECT_TRUE(root.FindChild(longName));
    EXPECT_FALSE(root.FindChild(longName + "n"));
    // The length is given so that the view includes the zero. A comparison that stopped there
    // would wrongly find the Na element.
    EXPECT_FALSE(root.FindChild(std::string_view("Na\0me", 5)));
    EXPECT_FALSE(root.FindChild(""));
}

// The text content: character data of the element and its descendants, in order,
// white space kept, references resolved.
struct TextCase {
    const char* content;
    std::string_view text;
};

// A raw CR LF becomes one line feed in parsing, while a carriage return written as a reference
// survives. In the last case FF is one ill-formed sequence and the cut-short E5 9F another, which
// makes two U+FFFD.
constexpr TextCase kTextCases[] = {
    {"", ""},
    {"plain", "plain"},
    {" a ", " a "},
    {"   ", "   "},
    {"\n\t x \t\n", "\n\t x \t\n"},
    {"&lt;&amp;&gt;&quot;&apos;", "<&>\"'"},
    {"&#x1F600;&#27700;", "\xF0\x9F\x98\x80\xE6\xB0\xB4"},
    {"<![CDATA[<not markup>]]>", "<not markup>"},
    {"a<![CDATA[b]]>c", "abc"},
    {"a<i>b<j>c</j></i>d", "abcd"},
    {"<i>a</i><j>b<k/>c</j>d", "abcd"},
    {"a<i/> ", "a "},
    {"line\r\nend", "line\nend"},
    {"&#13;", "\r"},
    {"\xFF\xE5\x9F", "\xEF\xBF\xBD\xEF\xBF\xBD"},
};

TEST_F(XmlNodeTest, GetStringReadsTheTextContent) {
    for (const TextCase& c : kTextCases) {
        const CXMLNode value = Value(c.content);
        ASSERT_TRUE(value) << c.content;
        EXPECT_EQ(Text(value), c.text) << c.content;
    }
}

TEST_F(XmlNodeTest, GettersLeaveTheArgumentAloneOnFailure) {
    const CXMLNode value = Value("not a number");
    // The starting values differ from zero and false, so a getter that cleared its argument before
    // failing would be noticed.
    std::int32_t i = 7;
    std::uint32_t u = 7;
    std::uint8_t b = 7;
    double d = 7.5;
    bool flag = true;
    EXPECT_FALSE(value.GetInt(i));
    EXPECT_FALSE(value.GetUInt(u));
    EXPECT_FALSE(value.GetByte(b));
    EXPECT_FALSE(value.GetDouble(d));
    EXPECT_FALSE(value.GetBool(flag));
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

// The text is read as an unsigned 32-bit number and then cut down: 300 is 256 + 44 and gives 44,
// 256 gives 0. A sign or a value beyond 32 bits fails instead, and the value stays at the 0 it
// started with.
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
        EXPECT_EQ(Value(c.content).GetByte(value), c.converts) << c.content;
        EXPECT_EQ(value, c.value) << c.content;
    }
}

TEST_F(XmlNodeTest, NumbersAcrossCharacterData) {
    std::int32_t i = 0;
    // The blanks and the CDATA section are three pieces of text; they must be joined before the
    // number is read.
    EXPECT_TRUE(Value(" <![CDATA[-12]]> ").GetInt(i));
    EXPECT_EQ(i, -12);
    std::uint32_t u = 0;
    EXPECT_FALSE(Value("4294967295").GetInt(i));
    EXPECT_TRUE(Value("4294967295").GetUInt(u));
    EXPECT_EQ(u, 4294967295u);
    double d = 0;
    // The content joins to "25fps", and a double may be followed by other text.
    EXPECT_TRUE(Value("2<i>5</i>fps").GetDouble(d));
    EXPECT_EQ(d, 25.0);
}

TEST_F(XmlNodeTest, FindChildInUtf8TakesTheFirstOfWholeNames) {
    const CXMLNode root =
        Load("<Profile><B>b1</B>x<A>a1</A><B>b2</B><Na>no</Na><C><A>deep</A></C></Profile>");
    struct Case {
        std::string_view name;
        const char* text; // null: not found
    };
    // "N" and "Nam" miss "Na" by one character on either side, so a match by prefix in either
    // direction would show. B comes first in the document and again after A, and its first value
    // counts.
    const Case cases[] = {
        {"A", "a1"},   {"B", "b1"},    {"Na", "no"},     {"Missing", nullptr},
        {"", nullptr}, {"N", nullptr}, {"Nam", nullptr}, {std::string_view("Na\0", 3), nullptr},
    };
    for (const Case& c : cases) {
        const CXMLNode found = root.FindChild(c.name);
        // Fatal, because the code below relies on a found node having an expected text to compare
        // with.
        ASSERT_EQ(static_cast<bool>(found), c.text != nullptr) << c.name;
        std::string text;
        if (found) {
            EXPECT_TRUE(found.GetString(text));
            EXPECT_EQ(text, c.text);
        }
    }
}

TEST_F(XmlNodeTest, GetStringInUtf8RepairsIllFormedText) {
    std::string text;
    EXPECT_TRUE(Value("caf\xC3\xA9 \xFF").GetString(text));
    EXPECT_EQ(text, "caf\xC3\xA9 \xEF\xBF\xBD");
}

TEST_F(XmlNodeTest, HandlesOnNothingDoNothing) {
    const CXMLNode empty;
    std::string text = "kept";
    std::uint32_t number = 7;
    EXPECT_FALSE(empty);
    EXPECT_FALSE(empty.GetString(text));
    EXPECT_FALSE(empty.GetUInt(number));
    EXPECT_EQ(text, "kept");
    EXPECT_EQ(number, 7u);
    EXPECT_FALSE(empty.FindChild("A"));
    // The first lookup already gives an empty node, and the second must take it without harm.
    EXPECT_FALSE(Load("<Profile/>").FindChild("A").FindChild("B"));
}

// The names the program fixes are checked at compile time against XML's name rule.
TEST(XmlNodeNameTest, IsAsciiNameFollowsXmlNames) {
    struct Case {
        std::string_view name;
        bool valid;
    };
    // A letter, underscore or colon may start a name; digits, hyphen and dot may only follow. C3
    // A9 is a letter that XML itself allows, but it is refused here for not being ASCII.
    const Case cases[] = {
        {"Profile", true}, {"_a", true},        {":a", true},
        {"a-b.c9", true},  {"A", true},         {"", false},
        {"1a", false},     {"-a", false},       {".a", false},
        {"a b", false},    {"a&b", false},      {"<a>", false},
        {"a/b", false},    {"\xC3\xA9", false}, {std::string_view("a\0b", 3), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CXMLNode::IsAsciiName(c.name), c.valid) << c.name;
    }
}

} // namespace
