/*
 * Checks how the interface language is chosen, stored and installed. Codes are parsed to a
 * language, installing one switches both Qt's texts and the program's own, and the saved choice is
 * read back from QSettings. The installed language belongs to the whole application and the
 * settings to the user, so the fixture redirects the settings to a temporary folder and puts
 * Chinese back after each test.
 */
#include "platform/ui_language.h"
#include "platform/ui_text.h"

#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Runs with LANG=C and LC_ALL=C (see CMakeLists.txt): a system that asks for no language.
class UiLanguageTest : public ::testing::Test {
protected:
    UiLanguageTest() {
        // m_dir is already built here, since members come before the constructor's body. The path
        // has to be set before a QSettings object is created, because existing ones keep theirs.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_dir.path());
    }
    // The test's language would otherwise carry over to whatever runs next in this process.
    ~UiLanguageTest() override { CUiLanguage::Install(*qApp, UiLanguage::Chinese); }

    // gtest makes a fixture per test, so each starts with no saved settings.
    QTemporaryDir m_dir;
};

QStringList ContextMenuTexts() {
    QLineEdit edit(QStringLiteral("text"));
    const std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
    QStringList texts;
    for (const QAction* action : menu->actions()) {
        if (!action->isSeparator()) {
            // Drops the shortcut that follows the tab.
            texts.push_back(action->text().section(QLatin1Char('\t'), 0, 0));
        }
    }
    return texts;
}

TEST_F(UiLanguageTest, TheSystemAsksForNoLanguage) {
    EXPECT_EQ(QLocale::system().name(), "C");
}

TEST_F(UiLanguageTest, CodesOnTheCommandLine) {
    struct Case {
        const char* code;
        std::optional<UiLanguage> language;
    };
    // A region after _ or - does not matter, but the language part must match exactly and in lower
    // case: en_GB gives English, while EN and english give nothing.
    const Case cases[] = {
        {"en", UiLanguage::English},
        {"en_GB", UiLanguage::English},
        {"en-US", UiLanguage::English},
        {"zh_CN", UiLanguage::Chinese},
        {"zh-CN", UiLanguage::Chinese},
        {"zh", UiLanguage::Chinese},
        {"", std::nullopt},
        {"fr", std::nullopt},
        {"english", std::nullopt},
        {"EN", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CUiLanguage::FromCode(c.code), c.language) << c.code;
    }
    for (const UiLanguageEntry& entry : kUiLanguages) {
        EXPECT_EQ(CUiLanguage::FromCode(CUiLanguage::CodeOf(entry.language)), entry.language);
    }
}

// Qt's own texts and Calvaro's follow the language installed, and installing one language
// takes the other's catalogues away.
TEST_F(UiLanguageTest, EachLanguageSpeaksItsOwnAndQtsTexts) {
    struct Case {
        UiLanguage language;
        const char* ok;
        const char* cancel;
        const char* yes;
        const char* undo;
        const char* save; // Calvaro's own
    };
    // English comes twice, so it is also installed over Chinese; a Chinese catalogue left behind
    // would show in the third row.
    const Case cases[] = {
        {UiLanguage::English, "OK", "Cancel", "&Yes", "&Undo", "&Save"},
        {UiLanguage::Chinese, "确定", "取消", "是(&Y)", "撤消(&U)", "保存(&S)"},
        {UiLanguage::English, "OK", "Cancel", "&Yes", "&Undo", "&Save"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(CUiLanguage::Install(*qApp, c.language));
        EXPECT_EQ(CUiLanguage::Current(), c.language);
        QDialogButtonBox box;
        EXPECT_EQ(box.addButton(QDialogButtonBox::Ok)->text(), QString::fromUtf8(c.ok));
        EXPECT_EQ(box.addButton(QDialogButtonBox::Cancel)->text(), QString::fromUtf8(c.cancel));
        EXPECT_EQ(box.addButton(QDialogButtonBox::Yes)->text(), QString::fromUtf8(c.yes));
        // value(0) gives an empty string for an empty menu, so the check fails without an
        // out-of-range access.
        EXPECT_EQ(ContextMenuTexts().value(0), QString::fromUtf8(c.undo));
        // The Chinese text is itself the lookup key, and QT_TRANSLATE_NOOP only marks it for
        // extraction.
        EXPECT_EQ(UiText(QT_TRANSLATE_NOOP("Calvaro", "保存(&S)")), QString::fromUtf8(c.save));
    }
}

TEST_F(UiLanguageTest, AnEditsContextMenuSpeaksChinese) {
    ASSERT_TRUE(CUiLanguage::Install(*qApp, UiLanguage::Chinese));
    EXPECT_EQ(ContextMenuTexts(), QStringList({"撤消(&U)", "重做(&R)", "剪切(&T)", "复制(&C)",
                                               "粘贴(&P)", "删除", "全选"}));
}

TEST_F(UiLanguageTest, TheChoiceIsKeptAndChineseIsTheDefault) {
    EXPECT_EQ(CUiLanguage::Saved(), UiLanguage::Chinese);
    CUiLanguage::Save(UiLanguage::English);
    EXPECT_EQ(CUiLanguage::Saved(), UiLanguage::English);
    CUiLanguage::Save(UiLanguage::Chinese);
    EXPECT_EQ(CUiLanguage::Saved(), UiLanguage::Chinese);
    // A value written by hand that names no language leaves the default.
    QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Calvaro"),
              QStringLiteral("Calvaro"))
        .setValue(QStringLiteral("interface/language"), QStringLiteral("klingon"));
    EXPECT_EQ(CUiLanguage::Saved(), UiLanguage::Chinese);
}

TEST_F(UiLanguageTest, ChineseTextIsTold) {
    struct Case {
        const char* text;
        bool chinese;
    };
    // Full-width punctuation is enough to count, as in Name： with its wide colon; curly quotes,
    // the dash and the ellipsis are not.
    const Case cases[] = {
        {"Save", false},        {"“quoted” – text…", false},
        {"保存", true},         {"Name：", true},
        {"a、b", true},         {"", false},
        {"Calvaro 1.0", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HasChineseText(QString::fromUtf8(c.text)), c.chinese) << c.text;
    }
}

} // namespace
