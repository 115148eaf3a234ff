/*
 * Runs a property page base class through a small subclass that writes each hook call into a list
 * of strings, then compares the list with the expected order. The log belongs to the test and the
 * page only refers to it, so it is declared first and outlives the page. A page starts without
 * controls, gets them from Create with a host and a parent, and can then be shown, focused or sent
 * keys. Tests about a later step clear the log after the set-up.
 */
#include "fake_document_host.h"
#include "pages/property_page_base.h"

#include <QDialog>
#include <QLineEdit>
#include <QTest>
#include <array>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

constexpr int kEdit = 2001;
constexpr int kOtherEdit = 2002;

// Two edits, so that the focus can move from one to the other without leaving the page.
constexpr std::array<ControlTemplate, 3> kControls{{
    {kStaticId, ControlKind::StaticText, "Name:", 4, 4, 30, 8, control_style::kNone},
    {kEdit, ControlKind::Edit, "", 40, 4, 60, 12, control_style::kTabStop},
    {kOtherEdit, ControlKind::Edit, "", 40, 20, 60, 12, control_style::kTabStop},
}};
constexpr DialogTemplate kTemplate{TemplateKind::Child, 120, 40, 8, "", kControls};

// Records what the base asks of a page, in order.
class CLoggingPage : public CPropertyPageBase {
public:
    explicit CLoggingPage(std::vector<std::string>& log)
        : CPropertyPageBase(kTemplate), m_log(log) {}
    // Removes the controls while m_log, m_name and this class's overrides still exist. In the base
    // destructor they are already gone, and a focus loss from a dying edit would run the WatchEdit
    // callback on dead members.
    ~CLoggingPage() override { DestroyControls(); }

    void InitLists() override { m_log.push_back("InitLists"); }
    // One entry shows both that the hook ran and whether the document counted as open at that
    // moment.
    void LoadFromParams() override {
        m_log.push_back(IsDocumentOpen() ? "Load open" : "Load closed");
    }
    void SaveToParams() override { m_log.push_back("Save"); }
    // Passes on to the parameterless hook, so the log reads the same whichever of the two is
    // called.
    void LoadFrom(const ProfileSettings&) override { LoadFromParams(); }
    void StoreInto(ProfileSettings&) override { SaveToParams(); }
    void PeekInto(ProfileSettings&) const override {}
    bool HasUnsavedEdits(const ProfileSettings&) const override { return false; }

    // The callback captures this and reads m_name, so it must not run once the page's members are
    // destroyed.
    void WatchEdit() {
        WatchFocusOut(kEdit, [this] { m_log.push_back("KillFocus " + m_name); });
    }

protected:
    void OnShowWindow(bool shown) override { m_log.push_back(shown ? "Shown" : "Hidden"); }
    void OnOK() override { m_log.push_back("OK"); }
    void OnCancel() override { m_log.push_back("Cancel"); }

private:
    std::vector<std::string>& m_log;
    std::string m_name = "the edit that had the focus"; // on the heap, so ASan sees a dead page
};

using Log = std::vector<std::string>;

TEST(PropertyPageBaseTest, CreateBuildsAHiddenChildAndInitialises) {
    Log log;
    CFakeDocumentHost host(false);
    QWidget parent;
    CLoggingPage page(log);
    EXPECT_EQ(page.GetDlgItem(kEdit), nullptr);
    EXPECT_TRUE(page.Create(host, &parent));
    EXPECT_EQ(page.parentWidget(), &parent);
    EXPECT_TRUE(page.isHidden());
    EXPECT_NE(qobject_cast<QLineEdit*>(page.GetDlgItem(kEdit)), nullptr);
    EXPECT_EQ(log, (Log{"InitLists", "Load closed"}));
    // A second Create is refused and runs no hook: the log stays at two entries.
    EXPECT_FALSE(page.Create(host, &parent));
    EXPECT_EQ(log.size(), 2u);
}

TEST(PropertyPageBaseTest, ShowWindowRunsOnlyWhenThePagesOwnVisibilityChanges) {
    Log log;
    CFakeDocumentHost host;
    QWidget parent;
    CLoggingPage page(log);
    page.Create(host, &parent);
    log.clear();

    struct Step {
        void (*act)(QWidget& parent, CPropertyPageBase& page);
        Log expected;
    };
    // The steps form one sequence on the same page, each starting from the state the last one
    // left. The second show() logs nothing because the page is already shown, and showing or
    // hiding the parent leaves the page's own flag alone.
    const Step kSteps[] = {
        {[](QWidget& p, CPropertyPageBase&) { p.show(); }, {}}, // page stays hidden
        {[](QWidget&, CPropertyPageBase& pg) { pg.show(); }, {"Shown"}},
        {[](QWidget&, CPropertyPageBase& pg) { pg.show(); }, {}},
        {[](QWidget& p, CPropertyPageBase&) { p.hide(); }, {}},
        {[](QWidget& p, CPropertyPageBase&) { p.show(); }, {}},
        {[](QWidget&, CPropertyPageBase& pg) { pg.setVisible(false); }, {"Hidden"}},
        {[](QWidget&, CPropertyPageBase& pg) { pg.hide(); }, {}},
        {[](QWidget&, CPropertyPageBase& pg) { pg.setVisible(true); }, {"Shown"}},
        {[](QWidget&, CPropertyPageBase& pg) { pg.hide(); }, {"Hidden"}},
        // The page's own flag counts even while its window is hidden.
        {[](QWidget& p, CPropertyPageBase&) { p.hide(); }, {}},
        {[](QWidget&, CPropertyPageBase& pg) { pg.show(); }, {"Shown"}},
        {[](QWidget&, CPropertyPageBase& pg) { pg.hide(); }, {"Hidden"}},
    };
    int index = 0;
    for (const Step& step : kSteps) {
        log.clear();
        step.act(parent, page);
        EXPECT_EQ(log, step.expected) << "step " << index;
        ++index;
    }
}

TEST(PropertyPageBaseTest, EnterAndEscInsideAPageNeverCloseTheDialog) {
    Log log;
    CFakeDocumentHost host;
    QDialog dialog;
    CLoggingPage page(log);
    page.Create(host, &dialog);
    dialog.show();
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    log.clear();

    QWidget* edit = page.GetDlgItem(kEdit);
    for (const auto key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
        QTest::keyClick(edit, key);
        EXPECT_TRUE(dialog.isVisible()) << key;
        // A dialog's result starts as Rejected, so this catches an Enter that accepts; an Esc that
        // rejects would show only in the visibility check above.
        EXPECT_EQ(dialog.result(), QDialog::Rejected) << key;
    }
    EXPECT_EQ(log, (Log{"OK", "OK", "Cancel"}));

    // Outside the page the dialog keeps its usual keys.
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_FALSE(dialog.isVisible());
}

TEST(PropertyPageBaseTest, FocusLossReachesThePageButNotDuringDestruction) {
    Log log;
    CFakeDocumentHost host;
    QWidget window;
    // Deleted by hand further down, while the window still lives; a deleted child leaves its
    // parent, so the window does not delete it again.
    auto* page = new CLoggingPage(log);
    page->Create(host, &window);
    page->WatchEdit();
    window.show();
    page->show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    QWidget* edit = page->GetDlgItem(kEdit);
    edit->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([edit] { return edit->hasFocus(); }));
    log.clear();
    // In an active window Qt delivers the focus change inside setFocus, so the entry is there
    // without waiting.
    page->GetDlgItem(kOtherEdit)->setFocus();
    EXPECT_EQ(log, (Log{"KillFocus the edit that had the focus"}));

    edit->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([edit] { return edit->hasFocus(); }));
    log.clear();
    delete page; // with the focus inside; ASan reports any call into the dead page
    // Neither a KillFocus nor a Hidden entry may come from the destruction.
    EXPECT_EQ(log, Log{});
}

} // namespace
