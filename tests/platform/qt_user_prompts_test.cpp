/*
 * Drives real message boxes through the prompts and checks their texts, buttons and returned
 * answers. A prompt blocks in its own modal loop, so each test first queues an answer with
 * AnswerNextBox and only then calls the prompt; the queued call looks at the box, clicks a button
 * and so lets the prompt return. Where nothing else would show that the box appeared, a flag set
 * during the inspection is checked afterwards.
 */
#include "platform/qt_user_prompts.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Runs inspect on the message box once it is up, then closes it with the button whose
// text is buttonText, or its only button for an empty text; the prompt under test runs
// its own modal loop meanwhile.
void AnswerNextBox(const QString& buttonText, std::function<void(QMessageBox&)> inspect) {
    // The zero timer fires only once an event loop runs, which here is the prompt's. Queue it
    // before the call: afterwards there would be no box left to answer.
    QTimer::singleShot(0, [buttonText, inspect = std::move(inspect)] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        // An ASSERT that fails inside inspect leaves only inspect, so the box still gets its click
        // below.
        inspect(*box);
        for (QAbstractButton* button : box->buttons()) {
            // An empty buttonText accepts the button only if it is the sole one, whatever its
            // label.
            if (button->text() == buttonText ||
                (buttonText.isEmpty() && box->buttons().size() == 1)) {
                button->click();
                return;
            }
        }
        ADD_FAILURE() << "no button " << buttonText.toStdString();
        // Closes the box all the same, so that the prompt returns and the test fails instead of
        // hanging.
        box->reject();
    });
}

// The box offers exactly these buttons, in whatever order the platform puts them.
void ExpectButtons(const QMessageBox& box, QStringList expected) {
    QStringList texts;
    for (QAbstractButton* button : box.buttons()) {
        texts.push_back(button->text());
    }
    // Sorting both lists keeps duplicates, so a button offered twice still fails.
    texts.sort();
    expected.sort();
    EXPECT_EQ(texts, expected);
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
            ExpectButtons(
                box, {QStringLiteral("保存"), QStringLiteral("不保存"), QStringLiteral("取消")});
        });
        // AskSaveChanges returns after the queued click, so its answer belongs to c.button.
        EXPECT_EQ(prompts.AskSaveChanges(nullptr, QStringLiteral("是否保存对配置文件的修改？")),
                  c.answer);
    }
}

TEST(QtUserPrompts, ErrorBoxShowsTheReasonWithAnErrorIconAndItsWholeCaption) {
    CQtUserPrompts prompts;
    // Far wider than the box's text would make it.
    const QString caption =
        QStringLiteral("一个相当长的标题，不能被截断的错误标题文字").repeated(2);
    // Stays false if the box never came up or was not inspected.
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

TEST(QtUserPrompts, ChangedOnDiskOffersOverwriteReloadAndCancelWithCancelAsDefault) {
    using Answer = IUserPrompts::ChangedOnDiskAnswer;
    struct Case {
        const char16_t* button;
        Answer answer;
    };
    const Case cases[] = {
        {u"覆盖", Answer::Overwrite}, {u"重新载入", Answer::Reload}, {u"取消", Answer::Cancel}};
    CQtUserPrompts prompts;
    const QString question = QStringLiteral("配置文件已被其他程序修改，是否覆盖？");
    for (const Case& c : cases) {
        AnswerNextBox(QString::fromUtf16(c.button), [&question](QMessageBox& box) {
            EXPECT_EQ(box.text(), question);
            ExpectButtons(
                box, {QStringLiteral("覆盖"), QStringLiteral("重新载入"), QStringLiteral("取消")});
            // The text is read through the pointer next, so null must stop the inspection.
            ASSERT_NE(box.defaultButton(), nullptr);
            EXPECT_EQ(box.defaultButton()->text(), QStringLiteral("取消"));
        });
        EXPECT_EQ(prompts.AskChangedOnDisk(nullptr, question), c.answer);
    }
}

// The refusal of the start-up file comes before its window is shown.
TEST(QtUserPrompts, ErrorBoxForAWindowNotYetShownIsCentredOnTheScreen) {
    CQtUserPrompts prompts;
    QWidget hidden;
    // The centre of this rectangle is near (200, 150), so on a much larger screen a box centred on
    // the hidden window would miss the screen's centre.
    hidden.setGeometry(0, 0, 400, 300);
    bool inspected = false;
    AnswerNextBox(QString(), [&](QMessageBox& box) {
        inspected = true;
        const QPoint screenCentre = box.screen()->availableGeometry().center();
        const QPoint boxCentre = box.frameGeometry().center();
        // Allows four pixels for horizontal and vertical distance added together, for example 2
        // and 2.
        EXPECT_LE((boxCentre - screenCentre).manhattanLength(), 4)
            << boxCentre.x() << "," << boxCentre.y() << " vs " << screenCentre.x() << ","
            << screenCentre.y();
    });
    prompts.ShowError(&hidden, QStringLiteral("无效配置文件"), QString(), QStringLiteral("错误"));
    EXPECT_TRUE(inspected);
}

} // namespace
