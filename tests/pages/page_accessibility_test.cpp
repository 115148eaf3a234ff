#include "pages/common_profile_dialog.h"
#include "pages/h264_profile_dialog.h"
#include "page_harness.h"
#include "res/page_templates.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <vector>

namespace {

// Runs a check box's accessible action, as a screen reader does on a person's command.
void DoAccessibleAction(QWidget* control, const QString& action) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
    ASSERT_NE(accessible, nullptr);
    QAccessibleActionInterface* actions = accessible->actionInterface();
    ASSERT_NE(actions, nullptr);
    ASSERT_TRUE(actions->actionNames().contains(action)) << action.toStdString();
    const bool wasChecked = qobject_cast<QCheckBox*>(control)->isChecked();
    actions->doAction(action);
    EXPECT_TRUE(QTest::qWaitFor(
        [control, wasChecked] { return qobject_cast<QCheckBox*>(control)->isChecked() != wasChecked; }));
}

// A check box and the controls it switches: enabled exactly while the box is unchecked
// (follows), or exactly while it is checked.
struct BoxCase {
    int box;
    std::vector<int> controls;
    bool enabledWhenChecked;
};

template <class Page> void ExpectBoxesReactToTheToggleAction(PageHarness<Page>& h,
                                                         const std::vector<BoxCase>& cases) {
    for (const BoxCase& c : cases) {
        QCheckBox* box = h.Box(c.box);
        for (int round = 0; round < 2; ++round) {
            DoAccessibleAction(box, QAccessibleActionInterface::toggleAction());
            const bool expected = box->isChecked() == c.enabledWhenChecked;
            for (const int id : c.controls) {
                EXPECT_EQ(h.Enabled(id), expected)
                    << "box " << c.box << " control " << id
                    << (box->isChecked() ? " checked" : " unchecked");
            }
        }
    }
}

TEST(PageAccessibilityTest, BasicPageBoxesReactToAScreenReader) {
    using namespace basic_page_ids;
    PageHarness<CCommonProfileDialog> h;
    h.Create();
    // The default record follows the input: both boxes checked, their edits disabled.
    ASSERT_TRUE(h.Box(kSizeDefault)->isChecked());
    ASSERT_FALSE(h.Enabled(kWidth));
    ExpectBoxesReactToTheToggleAction(
        h, {{kSizeDefault, {kWidth, kHeight}, false}, {kFramerateDefault, {kFramerate}, false}});

    // Turned off through the bus, stored like a click.
    DoAccessibleAction(h.Box(kSizeDefault), QAccessibleActionInterface::toggleAction());
    EXPECT_TRUE(h.Enabled(kWidth));
    h.page().SaveToParams();
    EXPECT_FALSE(h.page().m_commonParams.sizeDefault);
}

TEST(PageAccessibilityTest, H264PresetsBoxReactsToAScreenReader) {
    using namespace h264_page_ids;
    PageHarness<CH264ProfileDialog> h;
    h.Create();
    ASSERT_FALSE(h.Box(kEnablePresets)->isChecked());
    ASSERT_FALSE(h.Enabled(kPreset));
    ExpectBoxesReactToTheToggleAction(h, {{kEnablePresets, {kPreset, kProfile, kTune}, true}});

    DoAccessibleAction(h.Box(kEnablePresets), QAccessibleActionInterface::toggleAction());
    EXPECT_TRUE(h.Enabled(kTune));
    h.page().SaveToParams();
    EXPECT_TRUE(h.page().m_h264Params.bPreset);
}

TEST(PageAccessibilityTest, ALoadSetsTheBoxesWithoutRunningTheirHandlers) {
    using namespace h264_page_ids;
    PageHarness<CH264ProfileDialog> h;
    H264Params params;
    params.bPreset = true;
    h.page().m_h264Params = params;
    h.Create();
    int toggles = 0;
    QObject::connect(h.Box(kEnablePresets), &QCheckBox::toggled, [&toggles] { ++toggles; });
    params.bPreset = false;
    h.page().m_h264Params = params;
    h.page().LoadFromParams();
    EXPECT_FALSE(h.Box(kEnablePresets)->isChecked());
    EXPECT_FALSE(h.Enabled(kPreset));
    EXPECT_EQ(toggles, 0);
}

} // namespace
