/*
 * Builds widgets from dialog templates and checks their class, place, behaviour, spoken name and
 * tab order. CDialogBuilder::Build takes a template and an existing host widget, creates the
 * controls as the host's children and returns a map from control id to widget. The host owns the
 * widgets, so the map is of use only while the host lives. Many tests share one template that
 * mixes ten kinds of control, some use a tiny template for a single rule, and the last ones build
 * the program's own pages. Tests that depend on real focus or on clicks through the window wait
 * for the window first.
 */
#include "platform/control_state.h"
#include "platform/dialog_builder.h"
#include "res/editor_templates.h"
#include "res/page_templates.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTabBar>
#include <QTest>
#include <algorithm>
#include <array>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using enum ControlKind;
constexpr std::uint32_t kTab = control_style::kTabStop;

// Places and sizes are in dialog units, not pixels. The three edits differ in style: plain, digits
// only and disabled.
constexpr std::array<ControlTemplate, 12> kAllKinds{{
    {kStaticId, StaticText, "Label:", 4, 4, 30, 8, control_style::kNone},
    {10, Edit, "text", 40, 4, 60, 12, kTab},
    {11, Edit, "", 40, 20, 60, 12, kTab | control_style::kDigitsOnly},
    {12, DropDownList, "", 40, 36, 60, 80, kTab},
    {13, CheckBox, "Check", 110, 4, 50, 10, kTab},
    {14, PushButton, "Push", 110, 20, 50, 14, kTab},
    {15, DefPushButton, "Default", 110, 36, 50, 14, kTab},
    {16, Slider, "", 4, 56, 150, 15, kTab},
    {17, TabControl, "", 0, 80, 160, 13, control_style::kNone},
    {18, GroupBox, "Frame", 2, 96, 100, 30, control_style::kNone},
    {19, StaticIcon, "", 110, 96, 21, 20, control_style::kNone},
    {20, Edit, "", 4, 130, 40, 12, kTab | control_style::kDisabled},
}};
constexpr DialogTemplate kAllKindsTemplate{TemplateKind::Popup, 170, 150, 9, "Caption", kAllKinds};

// The widget class expected for a control id. The label has no case, because its id cannot be
// looked up in the map.
struct KindCase {
    int id;
    const char* className;
};

constexpr KindCase kKindCases[] = {
    {10, "QLineEdit"},   {11, "QLineEdit"},   {12, "QComboBox"}, {13, "QCheckBox"},
    {14, "QPushButton"}, {15, "QPushButton"}, {16, "QSlider"},   {17, "QTabBar"},
    {18, "QGroupBox"},   {19, "QLabel"},      {20, "QLineEdit"},
};

// Builds the shared template afresh for each test, so a text or focus changed in one test is not
// seen by the next.
class DialogBuilderTest : public ::testing::Test {
protected:
    void SetUp() override { items = CDialogBuilder::Build(kAllKindsTemplate, host); }

    // Null when the id is unknown or the widget is of another class. The tests use the result
    // unchecked, so T has to match the control's kind in kAllKinds.
    template <class T> T* Item(int id) { return qobject_cast<T*>(items.Get(id)); }

    QWidget host;
    CDialogItemMap items;
};

TEST_F(DialogBuilderTest, EveryKindBecomesItsWidgetWithItsId) {
    for (const KindCase& c : kKindCases) {
        QWidget* control = items.Get(c.id);
        ASSERT_NE(control, nullptr) << c.id;
        // Compares the exact class name, so a subclass with a meta-object of its own would fail
        // here.
        EXPECT_STREQ(control->metaObject()->className(), c.className) << c.id;
        EXPECT_EQ(control->parentWidget(), &host) << c.id;
        EXPECT_EQ(control->objectName(), ControlObjectName(c.id));
        // Spells the name out, so that the scheme itself is pinned as well: id 10 is found as
        // "ctl10".
        EXPECT_EQ(host.findChild<QWidget*>(QStringLiteral("ctl%1").arg(c.id)), control);
    }
    // Labels with kStaticId stay out of the map but still get an object name, through which they
    // can be found.
    EXPECT_EQ(items.Get(kStaticId), nullptr);
    EXPECT_EQ(host.findChild<QLabel*>(ControlObjectName(kStaticId))->text(), "Label:");
}

TEST_F(DialogBuilderTest, HostTakesTemplateFontSizeAndCaption) {
    // The expected size is worked out from the same font and not written as pixels, so the test
    // holds whatever font the machine has.
    const CDialogUnits units = CDialogUnits::FromFont(CDialogUnits::TemplateFont(9));
    EXPECT_EQ(host.font().pointSize(), 9);
    EXPECT_EQ(host.font().family(), QApplication::font().family());
    EXPECT_EQ(host.size(), QSize(units.ToPixelsX(170), units.ToPixelsY(150)));
    EXPECT_EQ(host.windowTitle(), "Caption");
}

// The top left corner has to match exactly for each control in the map; the size depends on the
// kind. A check box may grow wider to fit its text but keeps its height. A drop-down list keeps
// its width and takes the height its closed form prefers, not the 80 units of its template. The
// other kinds match in both directions.
TEST_F(DialogBuilderTest, PlacesAreDialogUnitsInPixels) {
    const CDialogUnits units = CDialogUnits::FromFont(host.font());
    for (const ControlTemplate& c : kAllKinds) {
        // The label is not in the map, so Get would return null here.
        if (c.id == kStaticId) {
            continue;
        }
        const QRect expected = units.ToPixels(c.x, c.y, c.cx, c.cy);
        const QRect actual = items.Get(c.id)->geometry();
        EXPECT_EQ(actual.topLeft(), expected.topLeft()) << c.id;
        switch (c.kind) {
        case CheckBox:
            EXPECT_GE(actual.width(), expected.width()) << c.id;
            EXPECT_EQ(actual.height(), expected.height()) << c.id;
            break;
        case DropDownList:
            EXPECT_EQ(actual.width(), expected.width()) << c.id;
            EXPECT_EQ(actual.height(), items.Get(c.id)->sizeHint().height()) << c.id;
            break;
        default:
            EXPECT_EQ(actual.size(), expected.size()) << c.id;
        }
    }
}

// Both controls are only 10 units wide, far too narrow for their texts, so the builder has to
// widen them to at least their size hint.
TEST_F(DialogBuilderTest, TextsThatNeedRoomWidenTheirControl) {
    static constexpr std::array<ControlTemplate, 2> kNarrow{{
        {kStaticId, StaticText, "码率(kbit/s): a long label", 4, 4, 10, 8, control_style::kNone},
        {1, CheckBox, "启用Presets and more", 4, 20, 10, 10, kTab},
    }};
    constexpr DialogTemplate kNarrowTemplate{TemplateKind::Child, 100, 40, 8, "", kNarrow};
    QWidget narrowHost;
    const CDialogItemMap narrowItems = CDialogBuilder::Build(kNarrowTemplate, narrowHost);
    const auto* label = narrowHost.findChild<QLabel*>();
    EXPECT_GE(label->width(), label->sizeHint().width());
    QWidget* box = narrowItems.Get(1);
    EXPECT_GE(box->width(), box->sizeHint().width());
}

TEST_F(DialogBuilderTest, ControlsBehaveAsTheirKindSays) {
    QComboBox* combo = Item<QComboBox>(12);
    EXPECT_FALSE(combo->isEditable());
    // Added out of alphabetical order on purpose: "zeta" staying ahead of "alpha" shows that the
    // list does not sort, so an index keeps meaning the entry added at that place.
    for (const char* text : {"zeta", "alpha", "mu"}) {
        combo->addItem(text);
    }
    EXPECT_EQ(combo->itemText(0), "zeta");
    EXPECT_EQ(combo->itemText(1), "alpha");

    QSlider* slider = Item<QSlider>(16);
    EXPECT_EQ(slider->orientation(), Qt::Horizontal);
    EXPECT_EQ(slider->tickPosition(), QSlider::NoTicks);

    EXPECT_FALSE(Item<QPushButton>(14)->isDefault());
    EXPECT_TRUE(Item<QPushButton>(15)->isDefault());
    EXPECT_FALSE(Item<QLineEdit>(20)->isEnabled());
    EXPECT_TRUE(Item<QLineEdit>(10)->isEnabled());
    EXPECT_EQ(Item<QLineEdit>(10)->text(), "text");

    // The tab strip takes the focus from a click but not from the Tab key, an edit takes it from
    // both, and a frame from neither.
    EXPECT_EQ(Item<QTabBar>(17)->focusPolicy(), Qt::ClickFocus);
    EXPECT_EQ(Item<QLineEdit>(10)->focusPolicy(), Qt::StrongFocus);
    EXPECT_EQ(Item<QGroupBox>(18)->focusPolicy(), Qt::NoFocus);
}

TEST(DialogBuilderIconTest, StaticIconShowsTheApplicationIconUnlessTold) {
    QPixmap red(32, 32);
    red.fill(Qt::red);
    // The window icon is shared by the whole application, so it is put back straight after Build.
    // The label must therefore have taken its picture while it was being built.
    const QIcon previous = QApplication::windowIcon();
    QApplication::setWindowIcon(QIcon(red));
    QWidget host;
    const CDialogItemMap items = CDialogBuilder::Build(kAllKindsTemplate, host);
    QApplication::setWindowIcon(previous);

    const QPixmap shown = qobject_cast<QLabel*>(items.Get(19))->pixmap();
    ASSERT_FALSE(shown.isNull());
    // The picture may have been scaled from 32 by 32, so the sample is taken at its own centre and
    // not at a fixed position.
    EXPECT_EQ(shown.toImage().pixelColor(shown.width() / 2, shown.height() / 2), QColor(Qt::red));
}

TEST_F(DialogBuilderTest, CheckBoxesToggleThemselvesUnderAFrame) {
    // The frame is created after the box and covers it; clicks must still reach the box.
    static constexpr std::array<ControlTemplate, 2> kFramed{{
        {1, CheckBox, "Inside", 10, 10, 50, 10, kTab},
        {kStaticId, GroupBox, "Frame", 2, 2, 90, 40, control_style::kNone},
    }};
    constexpr DialogTemplate kFramedTemplate{TemplateKind::Child, 100, 50, 8, "", kFramed};
    QWidget framedHost;
    const CDialogItemMap framedItems = CDialogBuilder::Build(kFramedTemplate, framedHost);
    framedHost.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&framedHost));
    auto* box = qobject_cast<QCheckBox*>(framedItems.Get(1));
    // A point just inside the left edge, halfway down. The box is a direct child of framedHost,
    // which is itself the window, so the same coordinates serve for the click.
    const QPoint inBox = box->geometry().topLeft() + QPoint(6, box->height() / 2);
    // Through the window, so that the toolkit finds the widget under the pointer.
    QTest::mouseClick(framedHost.windowHandle(), Qt::LeftButton, Qt::NoModifier, inBox);
    EXPECT_TRUE(box->isChecked());
    // The second click shows that the box also clears itself, without a handler to do it.
    QTest::mouseClick(framedHost.windowHandle(), Qt::LeftButton, Qt::NoModifier, inBox);
    EXPECT_FALSE(box->isChecked());
}

// A QLineEdit cuts its text at 32767 characters by default, so this passes only if the builder
// raises that limit.
TEST_F(DialogBuilderTest, EditsHaveNoLengthLimit) {
    QLineEdit* edit = Item<QLineEdit>(10);
    const QString longText(100000, QLatin1Char('n'));
    edit->setText(longText);
    EXPECT_EQ(edit->text(), longText);
}

TEST_F(DialogBuilderTest, DigitsOnlyEditsRefuseOtherCharactersTypedOrPasted) {
    host.show();
    host.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&host));
    QLineEdit* digits = Item<QLineEdit>(11);
    QLineEdit* plain = Item<QLineEdit>(10);
    digits->setFocus();

    // Typed characters are judged one at a time: 1, 2, 3 and 4 get in, while the letters, the
    // minus, the space and the dot are dropped, which leaves "1234".
    QTest::keyClicks(digits, "12ab-3 .4");
    // keyClicks is meant for Latin characters, so this one is sent as the text of an unknown key.
    QTest::sendKeyEvent(QTest::Click, digits, Qt::Key_unknown, QString::fromUtf8("中"),
                        Qt::NoModifier);
    // A full-width five is a digit in Unicode but not one of 0 to 9, and has to be refused too.
    QTest::sendKeyEvent(QTest::Click, digits, Qt::Key_unknown, QString::fromUtf8("５"),
                        Qt::NoModifier);
    EXPECT_EQ(digits->text(), "1234");

    struct PasteCase {
        const char* clipboard;
        const char* result;
    };
    // A paste goes in whole or not at all: "56x" adds nothing, not even its 56. The cases share
    // the edit, so "78" turns "1234" into "123478" and the later refusals leave that text in
    // place.
    constexpr PasteCase kPastes[] = {
        {"56x", "1234"}, {"-7", "1234"}, {"78", "123478"}, {"9 9", "123478"}, {"０", "123478"}};
    for (const PasteCase& c : kPastes) {
        QApplication::clipboard()->setText(QString::fromUtf8(c.clipboard));
        // Puts the cursor at the end with nothing selected, so that an accepted paste appends and
        // replaces nothing.
        digits->end(false);
        QTest::keyClick(digits, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(digits->text(), c.result) << c.clipboard;
    }

    // The same letters get into the plain edit, so the refusal comes from the digits-only style
    // and not from edits as such.
    plain->clear();
    QTest::keyClicks(plain, "12ab");
    EXPECT_EQ(plain->text(), "12ab");
}

// Where a control's spoken name comes from.
enum class NameSource { Label, OwnText, Template };

// One control of a template, the name a screen reader must get for it, and where that name comes
// from. The test checks only whether the source is Label; it does not tell OwnText and Template
// apart.
struct NameCase {
    const DialogTemplate* tmpl;
    int id;
    const char* name;
    NameSource source;
};

// Every input control of the pages and the main window's buttons, as a screen reader
// announces them. (The tab strip speaks for its tabs, which carry their titles.)
const NameCase kNameCases[] = {
    {&kBasicPageTemplate, basic_page_ids::kName, "名称:", NameSource::Label},
    {&kBasicPageTemplate, basic_page_ids::kDescription, "描述:", NameSource::Label},
    {&kBasicPageTemplate, basic_page_ids::kVideoCodec, "视频编码器", NameSource::Template},
    {&kBasicPageTemplate, basic_page_ids::kAudioCodec, "音频编码器", NameSource::Template},
    {&kBasicPageTemplate, basic_page_ids::kWidth, "视频宽度", NameSource::Template},
    {&kBasicPageTemplate, basic_page_ids::kHeight, "视频高度", NameSource::Template},
    {&kBasicPageTemplate, basic_page_ids::kSizeDefault, "视频大小与输入相同", NameSource::Template},
    {&kBasicPageTemplate, basic_page_ids::kFramerate, "帧率:", NameSource::Label},
    {&kBasicPageTemplate, basic_page_ids::kFramerateDefault, "帧率与输入相同",
     NameSource::Template},
    {&kH264PageTemplate, h264_page_ids::kRcMode, "编码方式:", NameSource::Label},
    {&kH264PageTemplate, h264_page_ids::kValue, "码率(Kbit/s):", NameSource::Label},
    {&kH264PageTemplate, h264_page_ids::kSlider, "码率滑块", NameSource::Template},
    {&kH264PageTemplate, h264_page_ids::kMaxKeyInt, "最大关键帧间隔:", NameSource::Label},
    {&kH264PageTemplate, h264_page_ids::kEnablePresets, "启用Presets", NameSource::OwnText},
    {&kH264PageTemplate, h264_page_ids::kPreset, "Presets:", NameSource::Label},
    {&kH264PageTemplate, h264_page_ids::kProfile, "Profiles:", NameSource::Label},
    {&kH264PageTemplate, h264_page_ids::kTune, "Tunes:", NameSource::Label},
    {&kAacPageTemplate, aac_page_ids::kMpegVersion, "MPEG版本:", NameSource::Label},
    {&kAacPageTemplate, aac_page_ids::kObjectType, "复杂度:", NameSource::Label},
    {&kAacPageTemplate, aac_page_ids::kBitrate, "码率(kbit/s):", NameSource::Label},
    {&kAacPageTemplate, aac_page_ids::kOutputType, "输出格式:", NameSource::Label},
    {&kMainWindowTemplate, main_window_ids::kSave, "保存(S)", NameSource::OwnText},
    {&kMainWindowTemplate, main_window_ids::kSaveAs, "另存为(A)", NameSource::OwnText},
    {&kMainWindowTemplate, main_window_ids::kImport, "导入(I)", NameSource::OwnText},
    {&kMainWindowTemplate, main_window_ids::kNew, "新建(N)", NameSource::OwnText},
};

TEST(DialogBuilderPageTest, EveryInputControlHasASpokenName) {
    for (const NameCase& c : kNameCases) {
        QWidget host;
        const CDialogItemMap items = CDialogBuilder::Build(*c.tmpl, host);
        QWidget* control = items.Get(c.id);
        ASSERT_NE(control, nullptr) << c.id;
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
        ASSERT_NE(accessible, nullptr);
        EXPECT_EQ(accessible->text(QAccessible::Name), QString::fromUtf8(c.name)) << c.id;
        const auto labels = host.findChildren<QLabel*>();
        // True only if a label has the control as its buddy and also shows exactly the expected
        // name. A buddy label with another text does not count, which lets a control with a name
        // from the template stand beside such a label.
        const bool labelled = std::any_of(labels.begin(), labels.end(), [&](QLabel* l) {
            return l->buddy() == control && l->text() == QString::fromUtf8(c.name);
        });
        // Works both ways: a Label case needs such a label, and the other cases must not have one.
        EXPECT_EQ(labelled, c.source == NameSource::Label) << c.id;
    }
}

TEST(DialogBuilderPageTest, ANameOfItsOwnOutlivesALabelChange) {
    // The label before the height edit is the "x" between width and height.
    QWidget host;
    const CDialogItemMap items = CDialogBuilder::Build(kBasicPageTemplate, host);
    // Changes each label through SetText, which also renames the control the label belongs to. The
    // name edit has to follow and become "名称:!", while the height edit keeps the name its template
    // gave it.
    for (QLabel* label : host.findChildren<QLabel*>()) {
        control_state::SetText(label, label->text() + QStringLiteral("!"));
    }
    QAccessibleInterface* height =
        QAccessible::queryAccessibleInterface(items.Get(basic_page_ids::kHeight));
    EXPECT_EQ(height->text(QAccessible::Name), QString::fromUtf8("视频高度"));
    QAccessibleInterface* name =
        QAccessible::queryAccessibleInterface(items.Get(basic_page_ids::kName));
    EXPECT_EQ(name->text(QAccessible::Name), QString::fromUtf8("名称:!"));
}

TEST(DialogBuilderPageTest, TabKeyFollowsTemplateOrder) {
    struct Case {
        const DialogTemplate* tmpl;
        std::vector<int> expected;
    };
    // The ids are listed in the order the Tab key should visit them, which is not numerical. An id
    // is unique only within its page: 1023 and 1024 occur on two of them, so each case looks them
    // up in its own map.
    const Case kCases[] = {
        {&kBasicPageTemplate, {1012, 1013, 1006, 1005, 1010, 1011, 1007, 1009, 1008}},
        {&kH264PageTemplate, {1019, 1018, 1015, 1020, 1021, 1022, 1023, 1024}},
        {&kAacPageTemplate, {1023, 1024, 1025, 1026}},
    };
    for (const auto& [tmpl, expected] : kCases) {
        QWidget host;
        const CDialogItemMap items = CDialogBuilder::Build(*tmpl, host);
        host.show();
        host.activateWindow();
        // Without an active window there is no focus widget, and the key presses below would have
        // no target.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&host));
        items.Get(expected.front())->setFocus();
        std::vector<int> visited;
        // Each turn notes the focused control and then presses Tab, so there are as many presses
        // as controls and the last one must lead back to the first. With four controls, 1023 to
        // 1026 are noted and the fourth press returns to 1023.
        for (std::size_t i = 0; i < expected.size(); ++i) {
            QWidget* focused = QApplication::focusWidget();
            ASSERT_NE(focused, nullptr);
            // The map leads only from id to widget, so the id is found by trying each expected
            // one. A focused widget that is not among them ends the test.
            const auto id = std::find_if(expected.begin(), expected.end(), [&](int candidate) {
                return items.Get(candidate) == focused;
            });
            ASSERT_NE(id, expected.end()) << "the focus left the template's inputs";
            visited.push_back(*id);
            QTest::keyClick(focused, Qt::Key_Tab);
        }
        EXPECT_EQ(visited, expected) << expected.front();
        EXPECT_EQ(QApplication::focusWidget(), items.Get(expected.front())) << "wraps around";
    }
}

} // namespace
