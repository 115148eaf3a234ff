/*
 * Checks the conversions between UTF-8 and UTF-16 in both directions. Two tables pin exact results
 * for boundary values and ill-formed input, where U+FFFD replaces what cannot be decoded or
 * encoded. A last test then sends one long text of valid characters through both functions.
 */
#include "profile/text_convert.h"

#include <QList>
#include <QString>
#include <gtest/gtest.h>
#include <string>
#include <string_view>

namespace {

// The length is passed on, so "a\0b" stays three units instead of ending at the NUL. QString
// copies the units, so the result does not depend on the view.
QString Units(std::u16string_view units) {
    return QString(reinterpret_cast<const QChar*>(units.data()),
                   static_cast<qsizetype>(units.size()));
}

struct Utf8Case {
    const char* label;
    // A literal converts to a view only up to its first NUL, so a row with an embedded NUL must
    // give its length.
    std::string_view utf8;
    std::u16string_view utf16;
};

// Ill-formed input follows Unicode's "maximal subpart" practice: one U+FFFD for each
// longest prefix of a well-formed sequence, and for each byte that starts none.
constexpr Utf8Case kUtf8Cases[] = {
    {"empty", "", u""},
    {"ascii", "H264 / AAC", u"H264 / AAC"},
    {"four Chinese characters", "\xE5\x9F\xBA\xE6\x9C\xAC\xE9\x85\x8D\xE7\xBD\xAE", u"基本配置"},
    {"astral character", "\xF0\x9F\x98\x80", u"\U0001F600"},
    {"largest code point", "\xF4\x8F\xBF\xBF", u"\U0010FFFF"},
    {"U+FFFF is a character", "\xEF\xBF\xBF", u"\uFFFF"},
    {"embedded NUL", std::string_view("a\0b", 3), std::u16string_view(u"a\0b", 3)},
    {"lone continuation byte", "\x80", u"\uFFFD"},
    {"bytes that never occur", "\xC0\xC1\xF5\xFF", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
    {"overlong slash", "\xC0\xAF", u"\uFFFD\uFFFD"},
    {"overlong three-byte form", "\xE0\x80\xAF", u"\uFFFD\uFFFD\uFFFD"},
    {"overlong four-byte form", "\xF0\x8F\xBF\xBF", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
    {"surrogate encoded in UTF-8", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
    {"above U+10FFFF", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
    {"truncated at the end", "ab\xE5\x9F", u"ab\uFFFD"},
    {"truncated four-byte at the end", "\xF0\x9F\x98", u"\uFFFD"},
    {"truncated before ASCII",
     "\xE5\x9F"
     "a",
     u"\uFFFDa"},
    {"truncated before a lead byte", "\xE5\x9F\xE5\x9F\xBA", u"\uFFFD基"},
    // The example the Unicode Standard gives for this practice.
    {"Unicode's example", "\x61\xF1\x80\x80\xE1\x80\xC2\x62\x80\x63\x80\xBF\x64",
     u"a\uFFFD\uFFFD\uFFFDb\uFFFDc\uFFFD\uFFFDd"},
};

TEST(TextConvertTest, Utf8ToUtf16) {
    for (const Utf8Case& c : kUtf8Cases) {
        // E5 9F before another E5 is one cut-off sequence and gives one U+FFFD, whereas in E0 80
        // AF the 80 cannot follow E0, so three bytes give three.
        EXPECT_EQ(Utf8ToUtf16(c.utf8), Units(c.utf16)) << c.label;
    }
}

struct Utf16Case {
    const char* label;
    std::u16string_view utf16;
    std::string_view utf8;
};

constexpr Utf16Case kUtf16Cases[] = {
    {"empty", u"", ""},
    {"four Chinese characters give twelve bytes", u"基本配置",
     "\xE5\x9F\xBA\xE6\x9C\xAC\xE9\x85\x8D\xE7\xBD\xAE"},
    {"surrogate pair", u"\U0001F600", "\xF0\x9F\x98\x80"},
    {"two-byte bounds", u"\u0080\u07FF", "\xC2\x80\xDF\xBF"},
    {"three-byte bounds", u"\u0800\uFFFF", "\xE0\xA0\x80\xEF\xBF\xBF"},
    {"lone high surrogate",
     u"a\xD83D"
     "b",
     "a\xEF\xBF\xBD"
     "b"},
    {"lone high surrogate at the end", u"a\xD83D", "a\xEF\xBF\xBD"},
    {"lone low surrogate", u"\xDE00", "\xEF\xBF\xBD"},
    {"reversed pair", u"\xDE00\xD83D", "\xEF\xBF\xBD\xEF\xBF\xBD"},
    {"high surrogate before a pair", u"\xD83D\xD83D\xDE00", "\xEF\xBF\xBD\xF0\x9F\x98\x80"},
};

TEST(TextConvertTest, Utf16ToUtf8) {
    for (const Utf16Case& c : kUtf16Cases) {
        // In D83D D83D DE00 the first unit has no low surrogate after it and becomes EF BF BD; the
        // second must still be tried as the start of a pair, giving F0 9F 98 80.
        EXPECT_EQ(Utf16ToUtf8(Units(c.utf16)), std::string(c.utf8)) << c.label;
    }
}

// Every Unicode scalar value, against Qt's encoder as an independent reference (the two
// agree on well-formed text), and back.
TEST(TextConvertTest, EveryScalarValueRoundTrips) {
    QList<char32_t> scalars;
    for (char32_t cp = 1; cp <= 0x10FFFF; ++cp) {
        // Surrogates are not scalar values and have no well-formed UTF-8, which leaves 1,112,063
        // values from U+0001 up.
        if (cp < 0xD800 || cp > 0xDFFF) {
            scalars.append(cp);
        }
    }
    const QString text = QString::fromUcs4(scalars.constData(), scalars.size());
    const std::string utf8 = Utf16ToUtf8(text);
    const QByteArray reference = text.toUtf8();
    EXPECT_EQ(utf8, std::string(reference.constData(), static_cast<std::size_t>(reference.size())));
    // The bytes were just compared with Qt's, so a failure here alone points to the decoder.
    EXPECT_EQ(Utf8ToUtf16(utf8), text);
}

} // namespace
