/*
 * Drives the editor's main window with simulated mouse clicks, key presses and accessibility
 * actions, and checks what follows from them. The dialog talks to the user through a fake that
 * hands out queued answers and records each request, so an answer is queued before the action that
 * uses it and the records are counted afterwards. Other results are read from profiles in a
 * temporary directory, from the native window's title and from the tab pages. Start() has to run
 * before the helpers that reach into the window, since they go through m_dlg.
 */
#include "../support/profile_paths.h"
#include "editor/calvaro_dlg.h"
#include "fake_user_prompts.h"
#include "platform/dialog_builder.h"
#include "profile/profile_io.h"
#include "res/editor_templates.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>
#include <memory>

namespace {

namespace mw = main_window_ids;

constexpr int kNameEdit = 1012; // on the Basic page

class MainWindowTest : public ::testing::Test {
protected:
    // Can run more than once in a test: the new dialog is built first, and the assignment then
    // destroys the previous one.
    void Start() {
        m_dlg = std::make_unique<CCalvaroDlg>(m_prompts);
        m_dlg->OnInitDialog();
        m_dlg->show();
        m_dlg->activateWindow();
        // Key presses follow the keyboard focus, and Qt reports a focus widget only while one of
        // its windows is active, so tests wait here before sending input.
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_dlg.get()));
    }

    QString PathIn(const QString& name) const { return m_dir.filePath(name); }
    QWidget* Item(int id) const { return m_dlg->GetDlgItem(id); }
    QTabBar* Tabs() const { return qobject_cast<QTabBar*>(Item(mw::kTab)); }
    // findChild searches the whole widget tree below the dialog, so the field is found although it
    // sits on a tab page.
    QLineEdit* NameEdit() const {
        return m_dlg->findChild<QLineEdit*>(ControlObjectName(kNameEdit));
    }

    void Click(int id) { QTest::mouseClick(Item(id), Qt::LeftButton); }

    // Presses keys where the keyboard focus is, as a person would.
    void Press(QKeyCombination keys) {
        // With nothing focused the key goes to the dialog itself.
        QWidget* target = QApplication::focusWidget();
        QTest::keyClick(target != nullptr ? target : m_dlg.get(), keys.key(),
                        keys.keyboardModifiers());
    }

    // What the window system shows in the title bar.
    QString ShownCaption() const { return m_dlg->windowHandle()->title(); }

    // Reads a profile's name from disk; empty when the file cannot be read.
    static std::string NameOnDisk(const QString& path) {
        ProfileSettings profile;
        return LoadProfile(path, profile) ? profile.common.name : std::string();
    }

    QTemporaryDir m_dir;
    CFakeUserPrompts m_prompts;
    // Declared last so that it is destroyed first: the dialog works with m_prompts until it is
    // gone.
    std::unique_ptr<CCalvaroDlg> m_dlg;
};

// Typed as KeyboardModifiers so that combining it with a key by | gives a QKeyCombination.
constexpr Qt::KeyboardModifiers kCtrl = Qt::ControlModifier;
constexpr Qt::KeyboardModifiers kCtrlShift = Qt::ControlModifier | Qt::ShiftModifier;

// What is open before the key is pressed: nothing, an untitled document, or one imported from
// disk.
enum class Document { None, New, File };
// Which file holds the edit afterwards: the path answered in the save dialog, or the path the
// document was imported from.
enum class Written { Nothing, ChosenFile, OwnFile };
// The values index the captions array in the test below, so both must keep the same order.
enum class Caption { Empty, Untitled, Imported, Chosen };

// One row is one key press in a fresh window. The dialog counts cover that key press alone, not
// the steps that prepare the document.
struct CommandCase {
    const char* what;
    Document document;
    QKeyCombination keys;
    std::size_t saveDialogs;
    std::size_t openDialogs;
    Written written;
    Caption caption;
};

constexpr CommandCase kCommandCases[] = {
    // Without a document Save and Save As are disabled, and so are their keys.
    {"none Ctrl+S", Document::None, kCtrl | Qt::Key_S, 0, 0, Written::Nothing, Caption::Empty},
    {"none Ctrl+Shift+S", Document::None, kCtrlShift | Qt::Key_S, 0, 0, Written::Nothing,
     Caption::Empty},
    {"none Ctrl+O", Document::None, kCtrl | Qt::Key_O, 0, 1, Written::Nothing, Caption::Empty},
    {"none Ctrl+N", Document::None, kCtrl | Qt::Key_N, 0, 0, Written::Nothing, Caption::Untitled},
    // A new document has no file yet: Save asks for one as Save As does.
    {"new Ctrl+S", Document::New, kCtrl | Qt::Key_S, 1, 0, Written::ChosenFile, Caption::Chosen},
    {"new Ctrl+Shift+S", Document::New, kCtrlShift | Qt::Key_S, 1, 0, Written::ChosenFile,
     Caption::Chosen},
    {"new Ctrl+O", Document::New, kCtrl | Qt::Key_O, 0, 1, Written::Nothing, Caption::Untitled},
    {"new Ctrl+N", Document::New, kCtrl | Qt::Key_N, 0, 0, Written::Nothing, Caption::Untitled},
    {"file Ctrl+S", Document::File, kCtrl | Qt::Key_S, 0, 0, Written::OwnFile, Caption::Imported},
    {"file Ctrl+Shift+S", Document::File, kCtrlShift | Qt::Key_S, 1, 0, Written::ChosenFile,
     Caption::Chosen},
    {"file Ctrl+O", Document::File, kCtrl | Qt::Key_O, 0, 1, Written::Nothing, Caption::Imported},
    {"file Ctrl+N", Document::File, kCtrl | Qt::Key_N, 0, 0, Written::Nothing, Caption::Untitled},
};

TEST_F(MainWindowTest, DocumentKeysDoWhatTheirButtonsDo) {
    for (const CommandCase& c : kCommandCases) {
        SCOPED_TRACE(c.what);
        // Assigned in place, so the object the dialog uses stays the same while answers and
        // records left by the previous row are dropped.
        m_prompts = CFakeUserPrompts();
        Start();
        const QString imported = PathIn(QStringLiteral("imported.epfx"));
        const QString chosen = PathIn(QStringLiteral("chosen.epfx"));
        // An earlier row may have written this file; without the removal its "typed" would look
        // like a save made by this row.
        QFile::remove(chosen);
        ProfileSettings sample;
        sample.common.name = "sample";
        // Rewritten for each row, because the "file Ctrl+S" row leaves "typed" in it.
        ASSERT_TRUE(SaveProfile(sample, imported));
        if (c.document == Document::New) {
            Click(mw::kNew);
        } else if (c.document == Document::File) {
            m_prompts.openAnswers.push_back(imported);
            Click(mw::kImport);
            // The import above was only preparation. Its record is dropped so that the count below
            // starts at zero: "file Ctrl+O" then expects 1, not 2.
            m_prompts.openFilters.clear();
        }
        if (c.document != Document::None) {
            // An edit, which only a save writes.
            NameEdit()->setFocus();
            // Selecting first makes the typing replace the old name, so the field holds exactly
            // "typed" and not a mix with "sample". The focus stays in this field, so the key under
            // test arrives while text is being edited.
            NameEdit()->selectAll();
            QTest::keyClicks(NameEdit(), QStringLiteral("typed"));
        }
        // Answers are queued for each row, needed or not; a dialog that opens when it should not
        // shows up in the counts below.
        m_prompts.saveAnswers.push_back(chosen);
        m_prompts.openAnswers.push_back(QString()); // the Import dialog is cancelled
        // Import and New ask about the edit first, as their buttons do; 不保存 goes on.
        m_prompts.saveChangesAnswers.push_back(IUserPrompts::SaveChangesAnswer::DontSave);

        Press(c.keys);

        // Without a document there is no edit to ask about. "new Ctrl+O" expects one question even
        // though the import is cancelled afterwards, while "none Ctrl+N" expects none.
        const bool dropsEdits = c.document != Document::None &&
                                (c.keys.key() == Qt::Key_O || c.keys.key() == Qt::Key_N);
        EXPECT_EQ(m_prompts.saveChangesQuestions.size(), dropsEdits ? 1U : 0U);
        EXPECT_EQ(m_prompts.saveRequests.size(), c.saveDialogs);
        EXPECT_EQ(m_prompts.openFilters.size(), c.openDialogs);
        EXPECT_TRUE(m_prompts.messages.empty());
        EXPECT_EQ(NameOnDisk(chosen), c.written == Written::ChosenFile ? "typed" : "");
        // Save As must leave the imported file alone: "file Ctrl+Shift+S" puts "typed" in the
        // chosen file and "sample" stays here.
        EXPECT_EQ(NameOnDisk(imported), c.written == Written::OwnFile ? "typed" : "sample");
        const QString captions[] = {QString(), QStringLiteral("Untitle - *"), imported, chosen};
        EXPECT_EQ(ShownCaption(), captions[static_cast<int>(c.caption)]);
    }
}

TEST_F(MainWindowTest, TabKeysMoveBetweenTheTabsAndWrapAround) {
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int from;
        int to;
    };
    // The rows assume three tabs, 0 to 2: forward from 2 wraps to 0, and back from 0 wraps to 2.
    constexpr Case kCases[] = {
        {Qt::Key_Tab, kCtrl, 0, 1},
        {Qt::Key_Tab, kCtrl, 1, 2},
        {Qt::Key_Tab, kCtrl, 2, 0},
        // With Shift held the keyboard reports Backtab.
        {Qt::Key_Backtab, kCtrlShift, 0, 2},
        {Qt::Key_Backtab, kCtrlShift, 2, 1},
        {Qt::Key_Tab, kCtrlShift, 1, 0},
        {Qt::Key_PageDown, kCtrl, 0, 1},
        {Qt::Key_PageDown, kCtrl, 2, 0},
        {Qt::Key_PageUp, kCtrl, 0, 2},
        {Qt::Key_PageUp, kCtrl, 2, 1},
    };
    Start();
    Click(mw::kNew);
    for (const Case& c : kCases) {
        // Setting the start explicitly keeps the rows independent, so one window serves them all.
        Tabs()->setCurrentIndex(c.from);
        Press(QKeyCombination(c.modifiers, c.key));
        EXPECT_EQ(Tabs()->currentIndex(), c.to) << c.key << " from " << c.from;
        for (int i = 0; i < Tabs()->count(); ++i) {
            // Each tab's data holds its page widget. Checking every page catches a key that moves
            // the tab bar but leaves the old page showing.
            EXPECT_EQ(Tabs()->tabData(i).value<QWidget*>()->isVisible(), i == c.to)
                << c.key << " from " << c.from << ", page " << i;
        }
    }
}

// Qt treats [*] in a window title as the place for its modified mark and removes it when the
// window is unmodified; [*][*] stands for a literal [*]. A path used as a title without escaping
// would therefore lose characters, so names with one and with two marks are tried, through both
// Save As and Import.
TEST_F(MainWindowTest, CaptionIsThePathExactlyAsChosen) {
    Start();
    Click(mw::kNew);
    EXPECT_EQ(ShownCaption(), QStringLiteral("Untitle - *"));
    struct Case {
        const char* name;
        bool import;
    };
    constexpr Case kCases[] = {
        {"odd[*]name.epfx", false},
        {"[*].epfx", false},
        {"two[*][*]marks.epfx", true},
        {"plain.epfx", true},
    };
    for (const Case& c : kCases) {
        const QString path = PathIn(QString::fromUtf8(c.name));
        if (c.import) {
            // Import reads a real file, so it has to exist before the click.
            ASSERT_TRUE(SaveProfile(ProfileSettings{}, path));
            m_prompts.openAnswers.push_back(path);
            Click(mw::kImport);
        } else {
            m_prompts.saveAnswers.push_back(path);
            Click(mw::kSaveAs);
            EXPECT_TRUE(QFile::exists(path)) << c.name;
        }
        EXPECT_EQ(ShownCaption(), path) << c.name;
    }
}

TEST_F(MainWindowTest, ButtonsPressedByAScreenReaderRunTheirCommands) {
    Start();
    const auto press = [this](int id) {
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(Item(id));
        QAccessibleActionInterface* actions = accessible->actionInterface();
        // Read before the press, since the press may change the button's state. The action is then
        // run even if it was not offered, which lets the disabled case check both things.
        const bool offered =
            actions->actionNames().contains(QAccessibleActionInterface::pressAction());
        actions->doAction(QAccessibleActionInterface::pressAction());
        return offered;
    };
    // Disabled without a document: nothing to press, and pressing does nothing.
    EXPECT_FALSE(press(mw::kSaveAs));
    // Delivers events the press may have queued, so the check that follows does not simply come
    // too early.
    QApplication::processEvents();
    EXPECT_TRUE(m_prompts.saveRequests.empty());

    EXPECT_TRUE(press(mw::kNew));
    // An accessible press may take effect only once the event loop runs, so the result is waited
    // for instead of read at once.
    EXPECT_TRUE(QTest::qWaitFor([this] { return ShownCaption() == "Untitle - *"; }));
    m_prompts.saveAnswers.push_back(QString()); // cancelled
    EXPECT_TRUE(press(mw::kSaveAs));
    EXPECT_TRUE(QTest::qWaitFor([this] { return m_prompts.saveRequests.size() == 1; }));
}

} // namespace
