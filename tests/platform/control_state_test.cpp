/*
 * Checks the control_state helpers, which take a widget pointer and act on the kind of widget
 * behind it, against real Qt widgets. The usual pattern is a setter followed by its getter or by
 * Qt's own accessor. Where a table of cases shares one widget, each case starts from the state the
 * one before it left.
 */
#include "platform/control_state.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QWindow>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace cs = control_state;

namespace {

TEST(ControlStateTest, ToleratesMissingAndMismatchedControls) {
    QWidget host;
    auto* slider = new QSlider(&host);
    auto* edit = new QLineEdit(QStringLiteral("text"), &host);
    // The slider is a live widget without text, entries or a check mark, so it has to give the
    // same neutral answers as a null pointer: an empty string, -1 and false.
    for (QWidget* control : {static_cast<QWidget*>(nullptr), static_cast<QWidget*>(slider)}) {
        EXPECT_EQ(cs::GetText(control), QString());
        cs::SetText(control, QStringLiteral("x"));
        cs::AddString(control, QStringLiteral("x"));
        EXPECT_EQ(cs::GetCurSel(control), -1);
        cs::SetCurSel(control, 0);
        EXPECT_FALSE(cs::IsChecked(control));
        cs::SetChecked(control, true);
        cs::Enable(control, true);
        cs::SetIcon(control, QIcon());
    }
    cs::SetRange(nullptr, 0, 1);
    // The mismatch the other way round: a position sent to an edit must leave its text alone.
    cs::SetPos(edit, 5);
    EXPECT_EQ(edit->text(), "text");
}

TEST(ControlStateTest, TextsOfEveryKind) {
    QWidget host;
    std::vector<QWidget*> controls{new QLineEdit(&host), new QLabel(&host), new QPushButton(&host),
                                   new QCheckBox(&host), new QGroupBox(&host)};
    for (QWidget* control : controls) {
        cs::SetText(control, QString::fromUtf8("与输入相同"));
        EXPECT_EQ(cs::GetText(control), QString::fromUtf8("与输入相同"))
            << control->metaObject()->className();
    }
}

TEST(ControlStateTest, SelectionRequestsOutsideTheListClearIt) {
    QComboBox list;
    for (const char* text : {"a", "b", "c"}) {
        cs::AddString(&list, QString::fromLatin1(text));
    }
    struct Case {
        int request;
        int selected;
    };
    // Valid indexes are 0 to 2. The requests 3, -1 and 255 each follow a valid selection, so they
    // show that it is cleared and not just left as it was. The smallest int is written as a
    // subtraction because 2147483648 does not fit an int literal.
    constexpr Case kCases[] = {
        {1, 1},          {3, -1}, {2, 2}, {-1, -1}, {0, 0}, {255, -1}, {-2147483647 - 1, -1},
        {2147483647, -1}};
    for (const Case& c : kCases) {
        cs::SetCurSel(&list, c.request);
        EXPECT_EQ(cs::GetCurSel(&list), c.selected) << c.request;
    }
    EXPECT_EQ(list.count(), 3);
}

TEST(ControlStateTest, SliderPositionStaysInItsRange) {
    QSlider slider(Qt::Horizontal);
    cs::SetRange(&slider, 1, 5000);
    struct Case {
        int request;
        int position;
    };
    // Requests outside 1 to 5000 land on the nearer end: 0 and -7 give 1, 5001 gives 5000.
    constexpr Case kCases[] = {{1000, 1000}, {0, 1}, {5001, 5000}, {-7, 1}, {5000, 5000}};
    for (const Case& c : kCases) {
        cs::SetPos(&slider, c.request);
        EXPECT_EQ(slider.value(), c.position) << c.request;
    }
    // The last case left the slider at 5000; the narrower range pulls it down to 69.
    cs::SetRange(&slider, 0, 69);
    EXPECT_EQ(slider.value(), 69);
}

TEST(ControlStateTest, ChecksAndEnabling) {
    QCheckBox box;
    int toggles = 0;
    QObject::connect(&box, &QCheckBox::toggled, [&toggles] { ++toggles; });
    cs::SetChecked(&box, true);
    EXPECT_TRUE(cs::IsChecked(&box));
    cs::SetChecked(&box, false);
    EXPECT_FALSE(cs::IsChecked(&box));
    // Only a person's toggle reaches the box's handlers.
    EXPECT_EQ(toggles, 0);
    // Proves that the handler is connected, without which the zero count above would mean nothing.
    box.toggle();
    EXPECT_EQ(toggles, 1);
    cs::Enable(&box, false);
    EXPECT_FALSE(box.isEnabled());
    cs::Enable(&box, true);
    EXPECT_TRUE(box.isEnabled());
}

TEST(ControlStateTest, ALabelsNewTextRenamesItsControlAndFits) {
    QWidget host;
    auto* label = new QLabel(QStringLiteral("码率(Kbit/s):"), &host);
    auto* edit = new QLineEdit(&host);
    label->setBuddy(edit);
    // Ten pixels are too few for the text, so SetText has to widen the label.
    label->setGeometry(0, 0, 10, 12);
    cs::SetText(label, QString::fromUtf8("平均码率(kbit/s)"));
    EXPECT_EQ(edit->accessibleName(), QString::fromUtf8("平均码率(kbit/s)"));
    EXPECT_GE(label->width(), label->sizeHint().width());
    const int wide = label->width();
    // A shorter text does not shrink the label again.
    cs::SetText(label, QStringLiteral("1"));
    EXPECT_EQ(label->width(), wide);
}

TEST(ControlStateTest, CaptionsShowExactlyTheGivenText) {
    // Qt reads "[*]" in a window title as the place of the modified mark and replaces it with a
    // star or with nothing, so such file names would come out changed if passed on as they are.
    const char* const kCaptions[] = {
        "/home/me/odd[*]name.epfx", "[*]", "a[*][*]b.epfx", "[[*]*].epfx", "Untitle - *",
        "/tmp/plain.epfx",          "",
    };
    QWidget window;
    // windowHandle() is null until the window has been created natively, which showing it does.
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    for (const bool modified : {false, true}) {
        window.setWindowModified(modified);
        for (const char* caption : kCaptions) {
            cs::SetCaption(&window, QString::fromUtf8(caption));
            // What the window system is given as the title.
            EXPECT_EQ(window.windowHandle()->title(), QString::fromUtf8(caption)) << caption;
        }
    }
}

} // namespace
