#include "page_harness.h"
#include "pages/common_profile_dialog.h"
#include "pages/h264_profile_dialog.h"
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
    EXPECT_TRUE(QTest::qWaitFor([control, wasChecked] {
        return qobject_cast<QCheckBox*>(control)->isChecked() != wasChecked;
    }));
}

// A check box, the controls it switches (enabled exactly while the box is unchecked, or
// exactly while it is checked) and the record field a store writes it to.
template <class Page> struct BoxCase {
    int box;
    std::vector<int> controls;
    bool enabledWhenChecked;
    bool (*stored)(const Page& page);
};

// Each box starts as the default record has it, then is toggled twice through the
// accessibility interface; after each toggle its controls follow and a store writes it.
template <class Page>
void ExpectBoxesReactToTheToggleAction(const std::vector<BoxCase<Page>>& cases,
                                       const std::vector<bool>& initiallyChecked) {
    PageHarness<Page> h;
    h.Create();
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const BoxCase<Page>& c = cases[i];
        QCheckBox* box = h.Box(c.box);
        ASSERT_EQ(box->isChecked(), initiallyChecked[i]) << c.box;
        for (int round = 0; round < 2; ++round) {
            DoAccessibleAction(box, QAccessibleActionInterface::toggleAction());
            const bool expected = box->isChecked() == c.enabledWhenChecked;
            for (const int id : c.controls) {
                EXPECT_EQ(h.Enabled(id), expected)
                    << "box " << c.box << " control " << id
                    << (box->isChecked() ? " checked" : " unchecked");
            }
            h.page().SaveToParams();
            EXPECT_EQ(c.stored(h.page()), box->isChecked()) << "box " << c.box;
        }
    }
}

TEST(PageAccessibilityTest, BasicPageBoxesReactToAScreenReader) {
    using namespace basic_page_ids;
    // The default record follows the input: both boxes checked, their edits disabled.
    ExpectBoxesReactToTheToggleAction<CCommonProfileDialog>(
        {{kSizeDefault,
          {kWidth, kHeight},
          false,
          [](const CCommonProfileDialog& p) { return p.m_commonParams.sizeDefault; }},
         {kFramerateDefault,
          {kFramerate},
          false,
          [](const CCommonProfileDialog& p) { return p.m_commonParams.framerateDefault; }}},
        {true, true});
}

TEST(PageAccessibilityTest, H264PresetsBoxReactsToAScreenReader) {
    using namespace h264_page_ids;
    ExpectBoxesReactToTheToggleAction<CH264ProfileDialog>(
        {{kEnablePresets,
          {kPreset, kProfile, kTune},
          true,
          [](const CH264ProfileDialog& p) { return p.m_h264Params.bPreset; }}},
        {false});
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

// On Linux a list's accessible name is its current text; only the label relation tells
// a screen reader what the list is.
TEST(PageAccessibilityTest, CodecListsKeepTheirLabelsAsRelation) {
    using namespace basic_page_ids;
    PageHarness<CCommonProfileDialog> h;
    h.Create();
    struct Case {
        int id;
        const char* label;
    };
    const Case cases[] = {{kVideoCodec, "视   频:"}, {kAudioCodec, "音   频:"}};
    for (const Case& c : cases) {
        QAccessibleInterface* list = QAccessible::queryAccessibleInterface(h.Combo(c.id));
        ASSERT_NE(list, nullptr);
        QStringList labels;
        for (const auto& [other, relation] : list->relations(QAccessible::Label)) {
            labels.push_back(other->text(QAccessible::Name));
        }
        EXPECT_EQ(labels, QStringList{QString::fromUtf8(c.label)}) << c.id;
    }
}

} // namespace
