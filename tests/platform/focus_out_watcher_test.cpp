/*
 * Counts callback runs to pin down which focus losses the watcher reports, first with real focus
 * moves in a shown window, then with focus events sent by hand.
 */
#include "platform/focus_out_watcher.h"

#include <QFocusEvent>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

TEST(FocusOutWatcherTest, ReportsFocusLossButNotOwnPopups) {
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* watched = new QLineEdit(&window);
    auto* other = new QLineEdit(&window);
    layout->addWidget(watched);
    layout->addWidget(other);
    int calls = 0;
    CFocusOutWatcher::Watch(watched, [&calls] { ++calls; });
    window.show();
    window.activateWindow();
    // hasFocus() is true only in an active window, so the moves below need this first.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    watched->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([watched] { return watched->hasFocus(); }));
    EXPECT_EQ(calls, 0);
    other->setFocus();
    EXPECT_EQ(calls, 1);
    // Every loss counts, not only the first.
    watched->setFocus();
    other->setFocus();
    EXPECT_EQ(calls, 2);

    // A sent event leaves the real focus alone, so only the reason decides here: popup is ignored,
    // Tab counts.
    QFocusEvent popup(QEvent::FocusOut, Qt::PopupFocusReason);
    QApplication::sendEvent(watched, &popup);
    EXPECT_EQ(calls, 2);
    QFocusEvent tab(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(watched, &tab);
    EXPECT_EQ(calls, 3);
}

} // namespace
