#include "platform/qt_user_prompts.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Runs inspect on the message box once it is up, then closes it with the button whose
// text is buttonText, or its only button for an empty text; the prompt under test runs
// its own modal loop meanwhile.
void AnswerNextBox(const QString& buttonText, std::function<void(QMessageBox&)> inspect) {
    QTimer::singleShot(0, [buttonText, inspect = std::move(inspect)] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        inspect(*box);
        for (QAbstractButton* button : box->buttons()) {
            if (button->text() == buttonText || (buttonText.isEmpty() && box->buttons().size() == 1)) {
                button->click();
                return;
            }
        }
        ADD_FAILURE() << "no button " << buttonText.toStdString();
        box->reject();
    });
}

TEST(QtUserPrompts, SaveChangesOffersSaveDontSaveAndCancel) {
    using Answer = IUserPrompts::SaveChangesAnswer;
    struct Case {
        const char16_t* button;
        Answer answer;
    };
    const Case cases[] = {
        {u"保存", Answer::Save}, {u"不保存", Answer::DontSave}, {u"取消", Answer::Cancel}};
    CQtUserPrompts prompts;
    for (const Case& c : cases) {
        AnswerNextBox(QString::fromUtf16(c.button), [](QMessageBox& box) {
            EXPECT_EQ(box.text(), QStringLiteral("是否保存对配置文件的修改？"));
            QStringList texts;
            for (QAbstractButton* button : box.buttons()) {
                texts.push_back(button->text());
            }
            texts.sort();
            QStringList expected{QStringLiteral("保存"), QStringLiteral("不保存"),
                                 QStringLiteral("取消")};
            expected.sort();
            EXPECT_EQ(texts, expected);
        });
        EXPECT_EQ(prompts.AskSaveChanges(nullptr, QStringLiteral("是否保存对配置文件的修改？")),
                  c.answer);
    }
}

TEST(QtUserPrompts, ErrorBoxShowsTheReasonWithAnErrorIconAndItsWholeCaption) {
    CQtUserPrompts prompts;
    // Far wider than the box's text would make it.
    const QString caption = QStringLiteral("一个相当长的标题，不能被截断的错误标题文字").repeated(2);
    bool inspected = false;
    AnswerNextBox(QString(), [&](QMessageBox& box) {
        inspected = true;
        EXPECT_EQ(box.text(), QStringLiteral("无效配置文件"));
        EXPECT_EQ(box.informativeText(), QStringLiteral("文件：a.epfx\n原因：文件不存在。"));
        EXPECT_EQ(box.windowTitle(), caption);
        EXPECT_EQ(box.icon(), QMessageBox::Critical);
        // Room for the caption beside the title bar's icon and buttons.
        EXPECT_GE(box.width(), box.fontMetrics().horizontalAdvance(caption) + 150)
            << box.width() << " " << box.fontMetrics().horizontalAdvance(caption);
        EXPECT_EQ(box.buttons().size(), 1);
    });
    prompts.ShowError(nullptr, QStringLiteral("无效配置文件"),
                      QStringLiteral("文件：a.epfx\n原因：文件不存在。"), caption);
    EXPECT_TRUE(inspected);
}

} // namespace
