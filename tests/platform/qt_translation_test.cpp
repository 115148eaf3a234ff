/*
 * Installs the Qt translations once, then reads the texts of Qt's own buttons and edit menu to see
 * that they come out in Chinese although the system locale is C.
 */
#include "platform/qt_translation.h"

#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Runs with LANG=C and LC_ALL=C (see CMakeLists.txt): a system that asks for no language.
class QtTranslationTest : public ::testing::Test {
protected:
    // Runs once before the first test, and the later tests rely on the translations staying
    // installed in qApp.
    static void SetUpTestSuite() { ASSERT_TRUE(CQtTranslation::Install(*qApp)); }
};

TEST_F(QtTranslationTest, TheSystemAsksForNoLanguage) {
    EXPECT_EQ(QLocale::system().name(), "C");
}

TEST_F(QtTranslationTest, StandardButtonsSpeakChinese) {
    struct Case {
        QDialogButtonBox::StandardButton button;
        const char* text;
    };
    constexpr Case kCases[] = {
        {QDialogButtonBox::Ok, "确定"},    {QDialogButtonBox::Cancel, "取消"},
        {QDialogButtonBox::Save, "保存"},  {QDialogButtonBox::Open, "打开"},
        {QDialogButtonBox::Yes, "是(&Y)"}, {QDialogButtonBox::No, "否(&N)"},
    };
    QDialogButtonBox box;
    for (const Case& c : kCases) {
        QPushButton* button = box.addButton(c.button);
        EXPECT_EQ(button->text(), QString::fromUtf8(c.text)) << c.text;
    }
}

TEST_F(QtTranslationTest, AnEditsContextMenuSpeaksChinese) {
    QLineEdit edit(QStringLiteral("text"));
    // The caller owns this menu; declared after edit, it is destroyed first.
    const std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
    QStringList texts;
    for (const QAction* action : menu->actions()) {
        if (!action->isSeparator()) {
            // Qt appends the shortcut to the text after a tab; only the part before it is
            // compared.
            texts.push_back(action->text().section(QLatin1Char('\t'), 0, 0));
        }
    }
    EXPECT_EQ(texts, QStringList({"撤消(&U)", "重做(&R)", "剪切(&T)", "复制(&C)", "粘贴(&P)",
                                  "删除", "全选"}));
}

} // namespace
