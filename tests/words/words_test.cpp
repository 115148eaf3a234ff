#include "../support/words_restored.h"
#include "words/words.h"

#include <QtGlobal>
#include <gtest/gtest.h>

// The catalogues reach Qt-Core-only programs: a text is given in the language chosen, and
// as written where no catalogue has it.

namespace {

class WordsTest : public ::testing::Test {
protected:
    CWordsRestored m_restored;
};

TEST_F(WordsTest, EachLanguageGivesItsOwnWords) {
    struct Case {
        const char* code;
        bool carried;
        const char* save;
    };
    // A walk through the choices: each takes the one before away.
    const Case cases[] = {
        {"zh_CN", true, "保存(&S)"}, {"en", true, "&Save"},       {"fr", false, "保存(&S)"},
        {"en", true, "&Save"},       {"zh_CN", true, "保存(&S)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        CWords::Choose(c.code);
        EXPECT_EQ(CWords::Chosen(), c.code);
        EXPECT_EQ(Words(QT_TRANSLATE_NOOP("Calvaro", "保存(&S)")), QString::fromUtf8(c.save));
        EXPECT_EQ(CWords::Load(), c.carried);
    }
}

TEST_F(WordsTest, ATextNoCatalogueHoldsStaysAsWritten) {
    CWords::Choose("en");
    EXPECT_EQ(Words("没有这句话"), QStringLiteral("没有这句话"));
    EXPECT_EQ(Words(""), QString());
    // A view of part of a table's text: only that part is looked up.
    constexpr std::string_view kLonger = "保存(&S)这之后不算";
    EXPECT_EQ(Words(kLonger.substr(0, std::string_view("保存(&S)").size())),
              QStringLiteral("&Save"));
}

} // namespace
