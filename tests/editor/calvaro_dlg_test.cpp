/*
 * Drives the profile editor's main window with synthetic clicks, typing, drops and key presses,
 * then checks its caption, its controls, the prompts it raised and the profile files on disk. A
 * test writes a profile into a temporary folder, opens the window on it, queues answers in the
 * fake prompts, acts, and reads the file back through the loader. Input is handled synchronously,
 * so an answer must be queued before the action that asks for it. The window refers to the
 * fixture's prompts object, which therefore has to outlive it. A derived fixture runs six commands
 * against the same question about unsaved edits.
 */
#include "../support/files_as_nobody.h"
#include "../support/profile_paths.h"
#include "../support/test_files.h"
#include "editor/calvaro_dlg.h"
#include "fake_user_prompts.h"
#include "platform/dialog_builder.h"
#include "platform/dialog_units.h"
#include "profile/profile_io.h"
#include "profile_fixtures.h"
#include "qstring_print.h"
#include "res/editor_templates.h"
#include "res/page_templates.h"
#include "tmpfs_mount.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QSettings>
#include <QSlider>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace mw = main_window_ids;
namespace basic = basic_page_ids;
namespace h264 = h264_page_ids;
namespace aac = aac_page_ids;

using Answer = IUserPrompts::SaveChangesAnswer;
using OnDisk = IUserPrompts::ChangedOnDiskAnswer;

// A profile with every field away from its default.
ProfileSettings SampleProfile() {
    // Tests below rely on particular values in this record: the name "Full 配置", width 640, audio
    // codec MP3, a maximum key interval of 120 and AAC output type 1. Changing the fixture means
    // changing those expectations too.
    return FullProfile();
}

// The record holds the name as UTF-8 bytes in a std::string, while the edits show a QString.
// Converting here lets tests compare the two directly.
QString SampleName() {
    return QString::fromStdString(FullProfile().common.name);
}

// Goes back to the disk, so a check sees what was stored and not what the window still holds. A
// failed load is recorded as a test failure, but the caller goes on with whatever the record
// contains.
ProfileSettings Read(const QString& path) {
    ProfileSettings record;
    EXPECT_TRUE(LoadProfile(path, record)) << path.toStdString();
    return record;
}

// Chinese is typed through an input method, which commits whole strings.
void TypeThroughInputMethod(QWidget* widget, const QString& text) {
    // The commit string arrives in one event, unlike QTest::keyClicks, which sends one key per
    // character. sendEvent delivers it at once, so the widget holds the text when this returns.
    QInputMethodEvent event;
    event.setCommitString(text);
    QApplication::sendEvent(widget, &event);
}

// GoogleTest builds a new fixture object for each test, so folder, queued answers and window never
// carry over from one test to the next. No window exists until the test calls Create or Start.
class CalvaroDlgTest : public ::testing::Test {
protected:
    // The remembered folder of the file dialogs lives in this test's own settings.
    CalvaroDlgTest() {
        // setPath affects QSettings objects created after it, not existing ones. In the
        // constructor it runs before any test body can build a window that reads settings.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           m_dir.filePath(QStringLiteral("settings")));
    }

    // Composes the path without creating or checking anything, so tests also use it for files that
    // must not exist. A name may contain folders, such as "missing/x.epfx".
    QString PathIn(const QString& name) const { return m_dir.filePath(name); }

    // Takes the name as given and adds no suffix, which lets a test write "chosen.profile".
    // Calling it again with the same name puts the file back to the given record, as the
    // unsaved-edits test does for each of its runs.
    QString WriteSample(const QString& name, const ProfileSettings& profile = SampleProfile()) {
        const QString path = PathIn(name);
        EXPECT_TRUE(SaveProfile(profile, path));
        return path;
    }

    // Builds the window as the program does, the start-up path in the system's bytes.
    void Create(const QByteArray& startupPath) {
        // On a second Create in one test the new window is built before the assignment destroys
        // the old one. Widget pointers fetched from the old window are dangling afterwards.
        m_dlg = std::make_unique<CCalvaroDlg>(m_prompts, startupPath.toStdString());
        // The start-up file is read by the end of this call, so a refusal is already in
        // m_prompts.messages when Create returns, with the window still hidden. Tests that look at
        // that moment use Create and not Start.
        m_dlg->OnInitDialog();
    }

    void Start(const QString& startupPath = QString()) {
        // An empty string becomes an empty path, which means starting without a document.
        Create(QFile::encodeName(startupPath));
        m_dlg->show();
        // Typing and focus checks need a window that is really on screen. ASSERT_ macros leave the
        // function they stand in with a plain return, so this helper has to return void.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_dlg.get()));
    }

    // Finds the window's own controls: buttons and tab strip. Controls on a page are looked up
    // through that page instead, as BasicEdit, H264Edit and AacList do.
    QWidget* Item(int id) const { return m_dlg->GetDlgItem(id); }
    QTabBar* Tabs() const { return qobject_cast<QTabBar*>(Item(mw::kTab)); }

    // Searches by type through all descendants, hidden pages included, so it works whichever tab
    // is in front. It gives null if the window has no such page.
    template <class Page> Page* PageOf() const { return m_dlg->findChild<Page*>(); }
    // The page shown below the tab strip.
    QWidget* ShownPage() const {
        // isVisible is false for a child of a hidden window, so before the window is shown this
        // finds nothing and returns null.
        for (auto* page : m_dlg->findChildren<CPropertyPageBase*>()) {
            if (page->isVisible()) {
                return page;
            }
        }
        return nullptr;
    }

    void Click(int id) {
        // The cast gives null both for an unknown id and for a control that is no button; the
        // check below then fails with the id rather than crashing in mouseClick.
        auto* button = qobject_cast<QAbstractButton*>(Item(id));
        ASSERT_NE(button, nullptr) << id;
        // The handler has finished, prompts included, when mouseClick returns. Answers for
        // whatever the click will ask must already be in m_prompts.
        QTest::mouseClick(button, Qt::LeftButton);
    }

    void ClickTab(int index) {
        // Clicks the middle of the tab as a person would, so the page switch runs through the tab
        // strip's own signals. Index 0 is the basic page, 1 is H264 and 2 is AAC.
        QTest::mouseClick(Tabs(), Qt::LeftButton, {}, Tabs()->tabRect(index).center());
    }

    QLineEdit* BasicEdit(int id) const {
        // The ids passed here are the basic page's own, which is why the lookup starts at the page
        // and not at the window.
        return qobject_cast<QLineEdit*>(PageOf<CCommonProfileDialog>()->GetDlgItem(id));
    }
    QLineEdit* H264Edit(int id) const {
        return qobject_cast<QLineEdit*>(PageOf<CH264ProfileDialog>()->GetDlgItem(id));
    }
    QComboBox* AacList(int id) const {
        // Works with another tab in front too: one test reads the AAC output type right after
        // start, while the basic page is shown.
        return qobject_cast<QComboBox*>(PageOf<CAACProfileDialog>()->GetDlgItem(id));
    }

    void TypeName(const QString& name) {
        // Emptying the edit first makes the typed text replace the old name instead of being added
        // to it. For Chinese text use TypeThroughInputMethod, since keyClicks sends single key
        // presses.
        BasicEdit(basic::kName)->clear();
        QTest::keyClicks(BasicEdit(basic::kName), name);
    }

    void DropUrls(const QList<QUrl>& urls) {
        // Both events below keep a pointer to this object and no copy, so it has to live until the
        // drop has been handled.
        QMimeData data;
        data.setUrls(urls);
        // As a drag arrives: enter first (which makes the window the drop target), then drop.
        const QPoint where(m_dlg->width() / 2, m_dlg->height() / 2);
        QDragEnterEvent enter(where, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(m_dlg.get(), &enter);
        // The drag is accepted for whatever file URLs the tests bring, a text file or /dev/null
        // included. Which file is taken, or whether one is, is decided at the drop.
        ASSERT_TRUE(enter.isAccepted());
        QDropEvent drop(QPointF(where), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(m_dlg.get(), &drop);
    }

    void Drop(const QStringList& paths) {
        // Keeps the order of the paths, which matters because the window looks at the first one. A
        // name whose bytes are not valid text cannot pass through a QString, so such a test calls
        // DropUrls itself.
        QList<QUrl> urls;
        for (const QString& path : paths) {
            urls.push_back(QUrl::fromLocalFile(path));
        }
        DropUrls(urls);
    }

    void ExpectButtons(bool saveEnabled) const {
        // saveEnabled stands for "there is a document": both save buttons follow it together,
        // while Import and New are usable either way.
        EXPECT_EQ(Item(mw::kSave)->isEnabled(), saveEnabled);
        EXPECT_EQ(Item(mw::kSaveAs)->isEnabled(), saveEnabled);
        EXPECT_TRUE(Item(mw::kImport)->isEnabled());
        EXPECT_TRUE(Item(mw::kNew)->isEnabled());
    }

    // The one error box shown so far.
    void ExpectOneError(const char* text, const QString& reason) const {
        // Guards the indexing below, and also proves that nothing else was reported. A test that
        // provokes several errors clears messages between them.
        ASSERT_EQ(m_prompts.messages.size(), 1u);
        EXPECT_EQ(m_prompts.messages[0].text, QString::fromUtf8(text));
        EXPECT_EQ(m_prompts.messages[0].reason, reason);
        EXPECT_EQ(m_prompts.messages[0].caption, QStringLiteral("错误"));
    }

    // Members are destroyed in reverse order: the window goes first, then the prompts it refers
    // to, then the folder with its files. Keep m_dlg last.
    QTemporaryDir m_dir;
    // Works in two directions: tests push answers into its lists, and the window's questions,
    // errors and file dialogs are recorded in others for checking.
    CFakeUserPrompts m_prompts;
    // Null until Create. Tests that loop over several files reset it at the end of each round, so
    // that no two windows overlap.
    std::unique_ptr<CCalvaroDlg> m_dlg;
};

QString Reason(const QString& path, const char* why) {
    // Two lines of text, "文件：" (file) with the path and "原因：" (reason) with the cause. It must
    // match the window's message exactly, full-width colons and line break included.
    return QStringLiteral("文件：") + path + QStringLiteral("\n原因：") + QString::fromUtf8(why);
}

TEST_F(CalvaroDlgTest, StartWithoutPathHasNoDocument) {
    Start();
    EXPECT_EQ(m_dlg->windowTitle(), QString());
    ExpectButtons(false);
    // Fatal on a wrong count, since the next lines index the tabs 0 to 2.
    ASSERT_EQ(Tabs()->count(), 3);
    EXPECT_EQ(Tabs()->tabText(0), QStringLiteral("基本配置"));
    EXPECT_EQ(Tabs()->tabText(1), QStringLiteral("H264 配置"));
    EXPECT_EQ(Tabs()->tabText(2), QStringLiteral("AAC 配置"));
    EXPECT_EQ(ShownPage(), PageOf<CCommonProfileDialog>());
    EXPECT_FALSE(PageOf<CH264ProfileDialog>()->isVisible());
    // Without a document the pages still show default values, but their controls are disabled.
    // Text alone therefore does not tell a new document from none; the enabled state does.
    EXPECT_EQ(BasicEdit(basic::kName)->text(), QStringLiteral("default"));
    EXPECT_FALSE(BasicEdit(basic::kName)->isEnabled());
    EXPECT_TRUE(m_prompts.messages.empty());
    // The sizes title bars and task switchers ask for, no larger.
    const QList<QSize> iconSizes = m_dlg->windowIcon().availableSizes();
    // The comparison depends on order as well as content, so the icon has to offer its sizes from
    // smallest to largest.
    EXPECT_EQ(iconSizes, (QList<QSize>{{16, 16}, {24, 24}, {32, 32}, {48, 48}, {64, 64}}));
    // 239 x 230 dialog units of the window's 9-point font.
    const CDialogUnits units = CDialogUnits::FromFont(CDialogUnits::TemplateFont(9));
    // The expected size is computed with the same kind of units the window uses, so the check
    // holds whatever font metrics the machine has.
    EXPECT_EQ(m_dlg->size(), QSize(units.ToPixelsX(239), units.ToPixelsY(230)));
    // Nothing to lose: the window closes without a question.
    m_dlg->close();
    EXPECT_FALSE(m_dlg->isVisible());
    EXPECT_TRUE(m_prompts.saveChangesQuestions.empty());
}

TEST_F(CalvaroDlgTest, StartWithReadableFileShowsItWithAnEmptyCaption) {
    const QString path = WriteSample(QStringLiteral("start.epfx"));
    Start(path);
    // A file given at start-up leaves the caption empty, while an imported or dropped one puts its
    // path there. Several tests use the empty caption to tell that the start-up file is still the
    // document.
    EXPECT_EQ(m_dlg->windowTitle(), QString());
    ExpectButtons(true);
    EXPECT_EQ(BasicEdit(basic::kName)->text(), SampleName());
    EXPECT_TRUE(BasicEdit(basic::kName)->isEnabled());
    EXPECT_EQ(BasicEdit(basic::kWidth)->text(), QStringLiteral("640"));
    EXPECT_EQ(AacList(aac::kOutputType)->currentIndex(), 1);
    // Save writes to the start-up file without a dialog.
    TypeName(QStringLiteral("saved"));
    Click(mw::kSave);
    EXPECT_TRUE(m_prompts.saveRequests.empty());
    EXPECT_EQ(Read(path).common.name, "saved");
}

TEST_F(CalvaroDlgTest, StartWithUnreadableFileReportsWhyFirst) {
    const QString path = PathIn(QStringLiteral("broken.epfx"));
    ASSERT_TRUE(test_files::WriteBytes(path, "<Profile><Name>cut off"));

    Create(QFile::encodeName(path));
    // The message comes while the window initialises, before it is shown.
    EXPECT_FALSE(m_dlg->isVisible());
    ExpectOneError(
        "无效配置文件",
        Reason(path, "不是格式正确的 XML（第 1 行，第 22 列）：开始标记与结束标记不匹配。"));
    m_dlg->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_dlg.get()));
    // After the refusal the window is in the state of a start without a file: nothing to save,
    // default values, controls disabled.
    ExpectButtons(false);
    EXPECT_EQ(BasicEdit(basic::kName)->text(), QStringLiteral("default"));
    EXPECT_FALSE(BasicEdit(basic::kName)->isEnabled());
}

// What every control of the window's pages shows: text, selection, check and state.
QStringList PageControls(const CCalvaroDlg& dlg) {
    // Gives one string per control, "objectName=content", with " (disabled)" added where it
    // applies. Two windows built the same way list their controls in the same order, so the lists
    // can be compared entry by entry.
    QStringList shown;
    for (const CPropertyPageBase* page : dlg.findChildren<CPropertyPageBase*>()) {
        // Direct children are the page's own controls. A deeper search would also list the helper
        // widgets Qt creates inside them.
        for (const QWidget* control : page->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            QString state = control->objectName() + QLatin1Char('=');
            if (const auto* edit = qobject_cast<const QLineEdit*>(control)) {
                state += edit->text();
            } else if (const auto* list = qobject_cast<const QComboBox*>(control)) {
                // The index and not the text, so a list without a selection shows as -1.
                state += QString::number(list->currentIndex());
            } else if (const auto* button = qobject_cast<const QAbstractButton*>(control)) {
                state += button->text() + (button->isChecked() ? "+" : "-");
            } else if (const auto* slider = qobject_cast<const QSlider*>(control)) {
                // The range is part of the state: the slider serves the bitrate as well as the
                // quantizer, so an equal position with other limits is a difference worth seeing.
                state += QStringLiteral("%1..%2@%3")
                             .arg(slider->minimum())
                             .arg(slider->maximum())
                             .arg(slider->value());
            } else if (const auto* label = qobject_cast<const QLabel*>(control)) {
                state += label->text();
            }
            // The enabled state is recorded for every kind of control, so a page with equal values
            // but a wrongly enabled field still compares as different.
            shown.append(state + (control->isEnabled() ? "" : " (disabled)"));
        }
    }
    return shown;
}

TEST_F(CalvaroDlgTest, AStartUpFileThatCannotBeReadLeavesEveryPageAsWithoutAFile) {
    // A second window beside the fixture's own, sharing the same prompts. As a local it is
    // destroyed before the fixture's members.
    CCalvaroDlg withoutFile(m_prompts);
    withoutFile.OnInitDialog();
    const QString path = PathIn(QStringLiteral("broken.epfx"));
    ASSERT_TRUE(test_files::WriteBytes(path, "<Profile><Name>cut off"));
    Create(QFile::encodeName(path));
    // Before either is shown, when no page has reloaded for its own show.
    EXPECT_EQ(PageControls(*m_dlg), PageControls(withoutFile));
}

TEST_F(CalvaroDlgTest, AStartUpFileShowsAsTheSameFileDroppedOnAWindowWithoutOne) {
    // The copy has three flags inverted, so with the sample each of them is loaded once set and
    // once clear. The third profile adds the plain defaults.
    ProfileSettings other = SampleProfile();
    other.common.sizeDefault = !other.common.sizeDefault;
    other.common.framerateDefault = !other.common.framerateDefault;
    other.h264.bPreset = !other.h264.bPreset;
    const ProfileSettings profiles[] = {SampleProfile(), other, ProfileSettings{}};
    int n = 0;
    for (const ProfileSettings& profile : profiles) {
        const QString path = WriteSample(QStringLiteral("p%1.epfx").arg(n++), profile);
        // The empty path gives a window without a document, the starting point for the drop. It
        // also replaces the window of the previous round.
        Create(QByteArray());
        Drop({path});
        // The snapshot has to be taken now: the next Create destroys this window. Neither window
        // is shown, so no page gets a chance to refresh itself on show.
        const QStringList dropped = PageControls(*m_dlg);
        Create(QFile::encodeName(path));
        EXPECT_EQ(PageControls(*m_dlg), dropped) << path.toStdString();
    }
}

TEST_F(CalvaroDlgTest, StartWithMissingFileSaysItDoesNotExist) {
    // The file is never written; PathIn only names it.
    const QString path = PathIn(QStringLiteral("nowhere.epfx"));
    Create(QFile::encodeName(path));
    ExpectOneError("无效配置文件", Reason(path, "文件不存在。"));
    ExpectButtons(false);
}

TEST_F(CalvaroDlgTest, NonRegularFilesAreRefusedAtOnceWithoutWaiting) {
    // A FIFO without a writer would block a plain open for ever.
    const QString fifo = PathIn(QStringLiteral("pipe.epfx"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString folder = PathIn(QStringLiteral("folder.epfx"));
    ASSERT_TRUE(QDir(m_dir.path()).mkdir(QStringLiteral("folder.epfx")));
    const char* why = "这不是普通文件（而是文件夹、管道或设备）。";

    // The window is built on the pipe itself. If the loader opened it in the ordinary way, the
    // test would hang here instead of failing.
    Create(QFile::encodeName(fifo));
    ExpectOneError("无效配置文件", Reason(fifo, why));
    // Drops the start-up error so that the count below covers the loop alone.
    m_prompts.messages.clear();

    m_dlg->show();
    // Each path is tried by the Import button and by a drop. Three imports and two drops give five
    // errors, as /dev/null is passed over when dropped.
    for (const QString& path : {fifo, folder, QStringLiteral("/dev/null")}) {
        m_prompts.openAnswers.push_back(path);
        Click(mw::kImport);
        Drop({path});
    }
    const QString device = QStringLiteral("/dev/null");
    const QString expected[] = {fifo, folder, device};
    ASSERT_EQ(m_prompts.messages.size(), 5u); // /dev/null has no profile suffix to drop
    for (std::size_t i = 0; i < m_prompts.messages.size(); ++i) {
        // The messages come in pairs per path: i / 2 gives 0 for the pipe's two, 1 for the
        // folder's two, and 2 for the single one from /dev/null.
        EXPECT_EQ(m_prompts.messages[i].reason, Reason(expected[i / 2], why)) << i;
    }
    ExpectButtons(false);
}

TEST_F(CalvaroDlgTest, EveryRefusedImportSaysWhichFileAndWhy) {
    // Empty bytes mean that the table itself gives no content: "missing.epfx" is then never
    // created, while "no_tune.epfx" gets its text from the code below.
    struct Case {
        const char* name;
        std::string_view bytes;
        const char* why;
    };
    // The columns count from 1. In "  <Name>a</Nme>" the wrong closing name starts at column 12;
    // in the attribute case column 12 is the unquoted 1; with two roots the first element fills
    // columns 1 to 10, so the second starts at 11.
    const Case cases[] = {
        {"missing.epfx", {}, "文件不存在。"},
        {"malformed.epfx", "<Profile>\n  <Name>a</Nme>\n</Profile>",
         "不是格式正确的 XML（第 2 行，第 12 列）：开始标记与结束标记不匹配。"},
        {"bad_attribute.epfx", "<Profile a=1/>",
         "不是格式正确的 XML（第 1 行，第 12 列）：元素属性有误。"},
        {"two_roots.epfx", "<Profile/><Profile/>",
         "不是格式正确的 XML（第 1 行，第 11 列）：根元素不止一个。"},
        {"other_root.epfx", "<Other/>", "根元素不是“Profile”。"},
        {"no_tune.epfx", {}, "缺少元素 VideoParams/EncoderParams/Tune。"},
    };
    Start();
    std::string withoutTune = SerializeProfile(SampleProfile());
    const std::size_t tune = withoutTune.find("<Tune>");
    // The 7 is the length of "</Tune>", so the closing tag goes too. With "<Tune>x</Tune>" at
    // position 0 the closing tag is found at 7, and 7 + 7 - 0 = 14 characters are removed, the
    // whole element.
    withoutTune.erase(tune, withoutTune.find("</Tune>") + 7 - tune);
    for (const Case& c : cases) {
        const QString path = PathIn(QString::fromUtf8(c.name));
        // Comparing through string_view compares the characters; two const char pointers would
        // compare addresses.
        if (std::string_view(c.name) == "no_tune.epfx") {
            ASSERT_TRUE(test_files::WriteBytes(path, withoutTune));
        } else if (!c.bytes.empty()) {
            ASSERT_TRUE(test_files::WriteBytes(path, c.bytes));
        }
        // ExpectOneError wants exactly one message, so the error of the previous case has to go
        // first.
        m_prompts.messages.clear();
        m_prompts.openAnswers.push_back(path);
        Click(mw::kImport);
        ExpectOneError("无效配置文件", Reason(path, c.why));
    }
    // Larger than the limit: a sparse file costs no disk.
    const QString huge = PathIn(QStringLiteral("huge.epfx"));
    {
        // The inner block closes the file before the window is asked to import it.
        QFile file(huge);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_TRUE(file.resize(qint64{17} * 1024 * 1024));
    }
    m_prompts.messages.clear();
    m_prompts.openAnswers.push_back(huge);
    Click(mw::kImport);
    ExpectOneError("无效配置文件", Reason(huge, "文件太大，超出了配置文件的大小上限。"));
    // After all these refusals there is still no document, so both save buttons are still
    // disabled.
    ExpectButtons(false);
}

// The superuser reads every file, so as root (as in CI) the import reads as nobody, who
// may pass through the folder but not read the file.
TEST_F(CalvaroDlgTest, AFileThatMayNotBeReadSaysSo) {
    const QString path = WriteSample(QStringLiteral("locked.epfx"));
    // Leaves the owner write permission alone, so reading is refused to an ordinary user, even to
    // the one who created the file.
    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::WriteOwner));
    ASSERT_TRUE(
        QFile::setPermissions(m_dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                QFileDevice::ExeOwner | QFileDevice::ExeOther));
    // The window is started under the normal identity. Only the import below runs with the reduced
    // one.
    Start();
    m_prompts.openAnswers.push_back(path);
    {
        const CFilesAsNobody asNobody;
        // Switching is needed for root alone; for anyone else the permission bits already refuse
        // the read, and the helper is expected to be inactive.
        ASSERT_EQ(asNobody.Active(), ::geteuid() == 0);
        Click(mw::kImport);
    }
    ExpectOneError("无效配置文件", Reason(path, "没有读取该文件的权限。"));
}

// A screen reader names the window as its title bar does: the program while the caption is
// empty, the caption once there is one.
TEST_F(CalvaroDlgTest, AScreenReaderNamesTheWindowAsItsTitleBarDoes) {
    // The application name is what the accessible name falls back to while the caption is empty.
    // It is set for the whole process, so it outlasts this test.
    QApplication::setApplicationName(QStringLiteral("Calvaro"));
    const auto name = [this] {
        // Asks the accessibility interface anew on each call, so the result follows the caption as
        // it changes.
        return QAccessible::queryAccessibleInterface(m_dlg.get())->text(QAccessible::Name);
    };
    Start(WriteSample(QStringLiteral("open.epfx")));
    EXPECT_EQ(m_dlg->windowTitle(), QString());
    EXPECT_EQ(name(), QStringLiteral("Calvaro"));
    Click(mw::kNew);
    EXPECT_EQ(name(), QStringLiteral("Untitle - *"));
    const QString saved = m_dir.filePath(QStringLiteral("named.epfx"));
    m_prompts.saveAnswers.push_back(saved);
    Click(mw::kSave);
    EXPECT_EQ(name(), QDir::toNativeSeparators(saved));
}

TEST_F(CalvaroDlgTest, NewShowsDefaultsEnabledAndSaveAsksForAName) {
    Start(WriteSample(QStringLiteral("open.epfx")));
    Click(mw::kNew);
    // The opened file was not edited, so New replaces it without asking.
    EXPECT_TRUE(m_prompts.saveChangesQuestions.empty());
    EXPECT_EQ(m_dlg->windowTitle(), QStringLiteral("Untitle - *"));
    EXPECT_EQ(BasicEdit(basic::kName)->text(), QStringLiteral("default"));
    EXPECT_TRUE(BasicEdit(basic::kName)->isEnabled());
    ExpectButtons(true);

    // An empty answer from the save dialog stands for Cancel.
    m_prompts.saveAnswers.push_back(QString());
    Click(mw::kSave);
    ASSERT_EQ(m_prompts.saveRequests.size(), 1u);
    // The proposed file name is the caption without its " - *" part.
    EXPECT_EQ(m_prompts.saveRequests[0].proposedName, QStringLiteral("Untitle"));
    EXPECT_EQ(m_prompts.saveRequests[0].filter, QStringLiteral("Profile Files(*.epfx)"));
    // Cancelled: still a new document, and Save asks for a name again.
    EXPECT_EQ(m_dlg->windowTitle(), QStringLiteral("Untitle - *"));
    // No answer is queued for this one. What counts is the second request: cancelling did not give
    // the document a file name.
    Click(mw::kSave);
    EXPECT_EQ(m_prompts.saveRequests.size(), 2u);
}

TEST_F(CalvaroDlgTest, SaveAsWritesThePagesUnderTheSuffixedName) {
    struct Case {
        const char* typed;
        const char* written;
    };
    // The suffix is recognised in either case and otherwise appended, never put in place of
    // another one: "upper.EPFX" stays as typed, and "other.xml" becomes "other.xml.epfx".
    const Case cases[] = {
        {"plain", "plain.epfx"},
        {"upper.EPFX", "upper.EPFX"},
        {"other.xml", "other.xml.epfx"},
    };
    Start();
    Click(mw::kNew);
    for (const Case& c : cases) {
        // The typed file name doubles as the profile name, so reading the file back shows that
        // this round wrote it and not an earlier one.
        TypeName(QString::fromUtf8(c.typed));
        m_prompts.saveAnswers.push_back(PathIn(QString::fromUtf8(c.typed)));
        Click(mw::kSaveAs);
        const QString written = PathIn(QString::fromUtf8(c.written));
        EXPECT_EQ(m_dlg->windowTitle(), written);
        EXPECT_EQ(Read(written).common.name, c.typed);
    }
    EXPECT_TRUE(m_prompts.replaceQuestions.empty());
    // The document is the last file now: Save writes there without a dialog.
    TypeName(QStringLiteral("again"));
    Click(mw::kSave);
    // Three requests from the three Save As clicks; the plain Save added none.
    EXPECT_EQ(m_prompts.saveRequests.size(), 3u);
    EXPECT_EQ(Read(PathIn(QStringLiteral("other.xml.epfx"))).common.name, "again");
}

TEST_F(CalvaroDlgTest, SaveAsAsksBeforeReplacingAnotherFile) {
    const QString own = WriteSample(QStringLiteral("own.epfx"));
    ProfileSettings otherRecord = SampleProfile();
    otherRecord.common.name = "other";
    const QString other = WriteSample(QStringLiteral("other.epfx"), otherRecord);
    Start(own);
    TypeName(QStringLiteral("mine"));

    // Declined: the other file stays, the document stays its own file.
    m_prompts.saveAnswers.push_back(PathIn(QStringLiteral("other")));
    m_prompts.replaceAnswers.push_back(false);
    Click(mw::kSaveAs);
    ASSERT_EQ(m_prompts.replaceQuestions.size(), 1u);
    // The answer was "other" but the question names "other.epfx", so the suffix is added before
    // the window looks for an existing file. Otherwise a file could be replaced without a
    // question.
    EXPECT_EQ(m_prompts.replaceQuestions[0], other);
    EXPECT_EQ(Read(other).common.name, "other");
    EXPECT_EQ(m_dlg->windowTitle(), QString());

    // Its own file is replaced without a question.
    m_prompts.saveAnswers.push_back(own);
    Click(mw::kSaveAs);
    EXPECT_EQ(m_prompts.replaceQuestions.size(), 1u);
    EXPECT_EQ(Read(own).common.name, "mine");
    // So is it under another name: through a symbolic link, or through "..".
    const QString link = PathIn(QStringLiteral("link.epfx"));
    // The link leads to the document's own file. The "sub" folder has to exist as well, or
    // "sub/../own.epfx" would not resolve.
    ASSERT_TRUE(QFile::link(own, link));
    ASSERT_TRUE(QDir(m_dir.path()).mkdir(QStringLiteral("sub")));
    for (const QString& alias : {link, PathIn(QStringLiteral("sub/../own.epfx"))}) {
        TypeName(QStringLiteral("alias"));
        m_prompts.saveAnswers.push_back(alias);
        Click(mw::kSaveAs);
        EXPECT_EQ(m_prompts.replaceQuestions.size(), 1u) << alias.toStdString();
        EXPECT_EQ(Read(own).common.name, "alias") << alias.toStdString();
        // The caption takes the name as chosen, not the resolved one, although the same file was
        // written.
        EXPECT_EQ(m_dlg->windowTitle(), alias);
        // Puts the name back to "mine", so that the next alias is a real change again and the last
        // save in this test finds the name it expects.
        TypeName(QStringLiteral("mine"));
    }
    // Writing through an alias is the window's own change to the file, so it must not be taken for
    // another program's.
    EXPECT_TRUE(m_prompts.changedOnDiskQuestions.empty());

    // Accepted: replaced.
    m_prompts.saveAnswers.push_back(other);
    m_prompts.replaceAnswers.push_back(true);
    Click(mw::kSaveAs);
    EXPECT_EQ(m_prompts.replaceQuestions.size(), 2u);
    EXPECT_EQ(Read(other).common.name, "mine");
    EXPECT_EQ(m_dlg->windowTitle(), other);
}

TEST_F(CalvaroDlgTest, SaveOfAFileDocumentWritesInPlaceAndKeepsTheCaption) {
    const QString path = WriteSample(QStringLiteral("edit.epfx"));
    Start(path);
    BasicEdit(basic::kName)->clear();
    // Non-ASCII text goes the whole way here: input method, edit, UTF-8 in the file and back.
    TypeThroughInputMethod(BasicEdit(basic::kName), QStringLiteral("改名"));
    ClickTab(2); // AAC: choose MPEG-2 there, which only a save stores
    AacList(aac::kMpegVersion)->setCurrentIndex(1);
    Click(mw::kSave);
    EXPECT_TRUE(m_prompts.saveRequests.empty());
    EXPECT_TRUE(m_prompts.changedOnDiskQuestions.empty());
    EXPECT_EQ(m_dlg->windowTitle(), QString());
    const ProfileSettings back = Read(path);
    EXPECT_EQ(back.common.name, "改名");
    EXPECT_EQ(back.aac.mpegVersion, 1);
    // Nobody touched the audio codec or the H264 page, so their values have to come back just as
    // they were loaded.
    EXPECT_EQ(back.common.audioEncoder, "MP3");
    EXPECT_EQ(back.h264, SampleProfile().h264);
    // Saved: nothing left to ask about.
    m_dlg->close();
    EXPECT_TRUE(m_prompts.saveChangesQuestions.empty());
    EXPECT_FALSE(m_dlg->isVisible());
}

TEST_F(CalvaroDlgTest, SaveAsksBeforeOverwritingAFileAnotherProgramChanged) {
    const QString path = WriteSample(QStringLiteral("shared.epfx"));
    Start(path);
    // Saving twice with nobody else writing asks nothing.
    TypeName(QStringLiteral("first"));
    Click(mw::kSave);
    // The second save follows the window's own write. It stays silent only if the window notes the
    // file's new state after each save.
    Click(mw::kSave);
    EXPECT_TRUE(m_prompts.changedOnDiskQuestions.empty());

    ProfileSettings theirs = SampleProfile();
    theirs.common.name = "theirs";
    // Writes behind the window's back, which stands for another program changing the file.
    ASSERT_TRUE(SaveProfile(theirs, path));
    TypeName(QStringLiteral("mine"));
    m_prompts.changedOnDiskAnswers.push_back(OnDisk::Cancel);
    Click(mw::kSave);
    ASSERT_EQ(m_prompts.changedOnDiskQuestions.size(), 1u);
    EXPECT_EQ(m_prompts.changedOnDiskQuestions[0],
              QStringLiteral("配置文件已被其他程序修改，是否覆盖？"));
    // Cancel leaves the other program's content in place, and the window still holds "mine" for
    // the next attempt.
    EXPECT_EQ(Read(path).common.name, "theirs");

    m_prompts.changedOnDiskAnswers.push_back(OnDisk::Overwrite);
    Click(mw::kSave);
    EXPECT_EQ(m_prompts.changedOnDiskQuestions.size(), 2u);
    EXPECT_EQ(Read(path).common.name, "mine");
    // Overwritten by us: the next save asks nothing.
    Click(mw::kSave);
    EXPECT_EQ(m_prompts.changedOnDiskQuestions.size(), 2u);
}

TEST_F(CalvaroDlgTest, ReloadReadsTheChangedFileWithoutAskingAboutEdits) {
    const QString path = WriteSample(QStringLiteral("shared.epfx"));
    Start(path);
    ProfileSettings theirs = SampleProfile();
    theirs.common.name = "theirs";
    ASSERT_TRUE(SaveProfile(theirs, path));
    TypeName(QStringLiteral("mine"));
    m_prompts.changedOnDiskAnswers.push_back(OnDisk::Reload);
    Click(mw::kSave);
    EXPECT_EQ(m_prompts.changedOnDiskQuestions.size(), 1u);
    // Choosing Reload already means giving up the edits, so the usual question about unsaved
    // changes would ask the same thing twice.
    EXPECT_TRUE(m_prompts.saveChangesQuestions.empty());
    EXPECT_EQ(BasicEdit(basic::kName)->text(), QStringLiteral("theirs"));
    EXPECT_EQ(Read(path).common.name, "theirs");
    // What was read is the document now: no edits, no change on disk.
    m_dlg->close();
    EXPECT_TRUE(m_prompts.saveChangesQuestions.empty());
    EXPECT_FALSE(m_dlg->isVisible());
}

TEST_F(CalvaroDlgTest, TheWindowKeepsItsSizeAsTheDialogItIs) {
    Start();
    const QSize size = m_dlg->size();
    // Equal minimum and maximum sizes are what fix the window; Qt then clamps the resize below
    // back to the same size.
    EXPECT_EQ(m_dlg->minimumSize(), size);
    EXPECT_EQ(m_dlg->maximumSize(), size);
    m_dlg->resize(size * 2);
    EXPECT_EQ(m_dlg->size(), size);
    // The buttons stay inside it.
    for (const int id : {mw::kSave, mw::kSaveAs, mw::kImport, mw::kNew}) {
        EXPECT_TRUE(m_dlg->rect().contains(Item(id)->geometry())) << id;
    }
}

TEST_F(CalvaroDlgTest, ALongNameAndDescriptionShowTheirStart) {
    ProfileSettings profile = SampleProfile();
    profile.common.name = std::string(300, 'n');
    profile.common.description = std::string(300, 'd');
    Start(WriteSample(QStringLiteral("long.epfx"), profile));
    // QLineEdit::setText leaves the cursor at the end, and a long text is then scrolled to show
    // its tail. The page has to move the cursor back to 0 for the start to be seen.
    EXPECT_EQ(BasicEdit(basic::kName)->cursorPosition(), 0);
    EXPECT_EQ(BasicEdit(basic::kDescription)->cursorPosition(), 0);
}

TEST_F(CalvaroDlgTest, FailedSaveSaysWhyAndChangesNothing) {
    const QString path = WriteSample(QStringLiteral("keep.epfx"));
    Start(path);
    // Kept as bytes, so that the comparison after the failed saves would catch even a rewrite with
    // equal values.
    const std::string before = test_files::ReadBytes(path);

    ASSERT_TRUE(QDir(m_dir.path()).mkdir(QStringLiteral("folder.epfx")));
    const QString readOnly = WriteSample(QStringLiteral("readonly.epfx"));
    ASSERT_TRUE(
        QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    const QString linked = WriteSample(QStringLiteral("linked.epfx"));
    // The second name makes the file's link count 2. Saving by replacement would give one name a
    // new file and leave the other with the old content, so the window is expected to refuse.
    ASSERT_EQ(::link(QFile::encodeName(linked).constData(),
                     QFile::encodeName(PathIn(QStringLiteral("other-name.epfx"))).constData()),
              0);
    struct Case {
        const char* typed;
        const char* written;
        const char* why;
    };
    const Case cases[] = {
        // The replace question for the folder is answered yes: writing still fails.
        {"folder.epfx", "folder.epfx", "这个名称是一个文件夹。"},
        {"missing/x.epfx", "missing/x.epfx", "要保存到的文件夹不存在。"},
        {"readonly.epfx", "readonly.epfx", "该文件是只读的。"},
        {"linked.epfx", "linked.epfx",
         "该文件还有其他名称（硬链接），替换它会使这些名称与它分开，因此没有保存。"},
    };
    for (const Case& c : cases) {
        m_prompts.messages.clear();
        // Queued for each case, whether or not it asks. As all the answers are yes, one left
        // unused cannot change a later case.
        m_prompts.replaceAnswers.push_back(true);
        m_prompts.saveAnswers.push_back(PathIn(QString::fromUtf8(c.typed)));
        Click(mw::kSaveAs);
        ExpectOneError("保存配置文件失败", Reason(PathIn(QString::fromUtf8(c.written)), c.why));
        // The caption is still that of the start-up file, so a failed Save As has not moved the
        // document to the new path.
        EXPECT_EQ(m_dlg->windowTitle(), QString());
    }
    EXPECT_EQ(test_files::ReadBytes(path), before);
    // Still the same document: Save writes to its file.
    Click(mw::kSave);
    EXPECT_NE(test_files::ReadBytes(path), std::string());

    // A new document whose Save As fails stays new.
    Click(mw::kNew);
    m_prompts.messages.clear();
    // The typed name has no suffix, but the error names "missing/y.epfx", the file that was really
    // to be written.
    m_prompts.saveAnswers.push_back(PathIn(QStringLiteral("missing/y")));
    Click(mw::kSave);
    ExpectOneError("保存配置文件失败",
                   Reason(PathIn(QStringLiteral("missing/y.epfx")), "要保存到的文件夹不存在。"));
    EXPECT_EQ(m_dlg->windowTitle(), QStringLiteral("Untitle - *"));
}

TEST_F(CalvaroDlgTest, ASaveOnAFullDiskSaysSo) {
    // A small file system of its own, where the test may mount one.
    const QString mountPoint = PathIn(QStringLiteral("small"));
    ASSERT_TRUE(QDir().mkpath(mountPoint));
    CTmpfsMount small(QFile::encodeName(mountPoint).toStdString(), "4k");
    if (!small) {
        // Mounting needs rights that many machines do not give, so the test is skipped there
        // rather than failed.
        GTEST_SKIP() << "cannot mount a small file system here";
    }
    const QString filler = mountPoint + QStringLiteral("/filler");
    // 8192 bytes cannot fit on a file system of 4 KiB. The result is not checked, because falling
    // short is what fills it.
    test_files::WriteBytes(filler, std::string(8192, 'x'));
    Start();
    Click(mw::kNew);
    TypeName(QString(2000, QLatin1Char('n')));
    m_prompts.saveAnswers.push_back(mountPoint + QStringLiteral("/full.epfx"));
    Click(mw::kSaveAs);
    ExpectOneError("保存配置文件失败",
                   Reason(mountPoint + QStringLiteral("/full.epfx"), "磁盘空间不足。"));
    // Unmounting fails while a file on it is open, so success shows that the failed save closed
    // what it had opened.
    EXPECT_TRUE(small.Unmount()); // nothing left open on it
}

TEST_F(CalvaroDlgTest, ImportReadsAFileOrReportsItAndKeepsTheDocument) {
    Start();
    // Refused while there is no document: still none.
    const QString notProfile = PathIn(QStringLiteral("notes.txt"));
    // The content decides and not the name: this file is refused for its root element, and further
    // down "chosen.profile" is read without the usual suffix.
    ASSERT_TRUE(test_files::WriteBytes(notProfile, "<Other/>"));
    m_prompts.openAnswers.push_back(notProfile);
    Click(mw::kImport);
    ExpectOneError("无效配置文件", Reason(notProfile, "根元素不是“Profile”。"));
    ExpectButtons(false);
    EXPECT_EQ(m_prompts.openFilters.at(0), QStringLiteral("Profile Files(*.epfx)"));

    // Any suffix is read when chosen in the dialog.
    const QString good = WriteSample(QStringLiteral("chosen.profile"));
    m_prompts.openAnswers.push_back(good);
    Click(mw::kImport);
    EXPECT_EQ(m_dlg->windowTitle(), good);
    EXPECT_EQ(BasicEdit(basic::kName)->text(), SampleName());
    ExpectButtons(true);

    // Refused after a good one: everything of the good one stays.
    m_prompts.openAnswers.push_back(notProfile);
    Click(mw::kImport);
    // Two messages in all: the refusal at the beginning and this one.
    EXPECT_EQ(m_prompts.messages.size(), 2u);
    EXPECT_EQ(m_dlg->windowTitle(), good);
    EXPECT_EQ(BasicEdit(basic::kName)->text(), SampleName());

    // Cancelled: nothing happens.
    m_prompts.openAnswers.push_back(QString());
    // An empty path from the open dialog is a cancelled dialog and not an error, so the message
    // count stays at 2.
    Click(mw::kImport);
    EXPECT_EQ(m_prompts.messages.size(), 2u);
    EXPECT_EQ(m_dlg->windowTitle(), good);
    // Save still writes to the good file.
    TypeName(QStringLiteral("kept"));
    Click(mw::kSave);
    EXPECT_EQ(Read(good).common.name, "kept");
}

TEST_F(CalvaroDlgTest, DropTakesTheFirstProfileFileOnly) {
    Start();
    Click(mw::kNew);
    // The upper-case suffix has to count as a profile in a drop too.
    const QString first = WriteSample(QStringLiteral("FIRST.EPFX"));
    ProfileSettings other = SampleProfile();
    other.common.name = "second";
    const QString second = WriteSample(QStringLiteral("second.epfx"), other);

    const QString text = PathIn(QStringLiteral("readme.txt"));
    // The text file comes first, so nothing is opened, although a profile follows it. The text
    // file does not even exist, and no error is shown.
    Drop({text, second});
    EXPECT_TRUE(m_prompts.messages.empty());
    EXPECT_EQ(m_dlg->windowTitle(), QStringLiteral("Untitle - *"));

    Drop({first, second, text});
    EXPECT_EQ(m_dlg->windowTitle(), first);
    EXPECT_EQ(BasicEdit(basic::kName)->text(), SampleName());

    // A profile path longer than any fixed buffer arrives whole.
    QString deep = m_dir.path();
    // Each round adds 26 characters, or 42 bytes in UTF-8. The length comes from many short
    // folders because file systems commonly limit a single name to 255 bytes.
    while (deep.size() < 300) {
        deep += QStringLiteral("/很长的文件夹名称-long-folder-name");
    }
    ASSERT_TRUE(QDir().mkpath(deep));
    const QString longPath = deep + QStringLiteral("/long.epfx");
    ASSERT_TRUE(SaveProfile(other, longPath));
    Drop({longPath});
    EXPECT_EQ(m_dlg->windowTitle(), longPath);
    EXPECT_EQ(BasicEdit(basic::kName)->text(), QStringLiteral("second"));

    const QString broken = PathIn(QStringLiteral("broken.epfx"));
    ASSERT_TRUE(test_files::WriteBytes(broken, ""));
    Drop({broken});
    ExpectOneError("无效配置文件",
                   Reason(broken, "不是格式正确的 XML（第 1 行，第 1 列）：没有根元素。"));
    EXPECT_EQ(m_dlg->windowTitle(), longPath);
}

TEST_F(CalvaroDlgTest, ANameThatIsNoTextOpensAndSavesThatVeryFile) {
    // The bytes "bad\xFF.epfx" show as "bad\uFFFD.epfx", whose bytes name another file.
    const std::string badBytes = QFile::encodeName(m_dir.path()).toStdString() + "/bad\xFF.epfx";
    ProfileSettings other = SampleProfile();
    other.common.name = "lookalike";
    const QString lookalike = WriteSample(QStringLiteral("bad\uFFFD.epfx"), other);
    // Writes through the raw bytes of the name; a QString path would end up at the lookalike.
    ASSERT_TRUE(test_files::WriteNativeBytes(badBytes, SerializeProfile(SampleProfile())));
    const std::string lookalikeBefore = test_files::ReadBytes(lookalike);
    // Reads by bytes as well. The Read helper takes a QString and could not name this file.
    const auto nameOnDisk = [&] {
        ProfileSettings record;
        EXPECT_TRUE(ReadProfileAt(badBytes, record));
        return record.common.name;
    };

    // From the command line: its bytes as given.
    Create(QByteArray::fromStdString(badBytes));
    EXPECT_TRUE(m_prompts.messages.empty());
    m_dlg->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_dlg.get()));
    ExpectButtons(true);
    EXPECT_EQ(BasicEdit(basic::kName)->text(), SampleName());
    TypeName(QStringLiteral("from-argv"));
    Click(mw::kSave);
    EXPECT_TRUE(m_prompts.messages.empty());
    EXPECT_TRUE(m_prompts.saveRequests.empty());
    EXPECT_EQ(nameOnDisk(), "from-argv");

    // Dropped, as a file manager sends it: percent-encoded bytes. Another program wrote
    // the file meanwhile, which the drop reads.
    ProfileSettings rewritten = SampleProfile();
    rewritten.common.name = "rewritten";
    ASSERT_TRUE(test_files::WriteNativeBytes(badBytes, SerializeProfile(rewritten)));
    // The URL is put together by hand because %FF carries the byte unchanged, whereas
    // QUrl::fromLocalFile starts from a QString that cannot hold it.
    DropUrls({QUrl(QStringLiteral("file://") + m_dir.path() + QStringLiteral("/bad%FF.epfx"))});
    EXPECT_TRUE(m_prompts.messages.empty());
    // The caption can only show the replacement character. It looks like the lookalike's path, so
    // the name read from the file is what tells the two apart.
    EXPECT_EQ(m_dlg->windowTitle(), m_dir.path() + QStringLiteral("/bad\uFFFD.epfx"));
    EXPECT_EQ(BasicEdit(basic::kName)->text(), QStringLiteral("rewritten"));
    TypeName(QStringLiteral("from-drop"));
    Click(mw::kSave);
    EXPECT_TRUE(m_prompts.messages.empty());
    EXPECT_EQ(nameOnDisk(), "from-drop");

    // The lookalike was never touched, and no third file appeared (listed in the file
    // system's bytes: Qt's listing shows both names alike).
    EXPECT_EQ(test_files::ReadBytes(lookalike), lookalikeBefore);
    std::vector<std::string> names;
    if (DIR* folder = ::opendir(QFile::encodeName(m_dir.path()).constData())) {
        while (const dirent* entry = ::readdir(folder)) {
            names.emplace_back(entry->d_name);
        }
        ::closedir(folder);
    }
    // readdir gives no particular order. Strings compare as unsigned bytes, so the name with \xEF
    // sorts before the one with \xFF.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{".", "..", "bad\xEF\xBF\xBD.epfx", "bad\xFF.epfx"}));
    // QTemporaryDir cannot remove a name Qt cannot spell.
    EXPECT_EQ(::unlink(badBytes.c_str()), 0);
}

// ---- Unsaved edits -------------------------------------------------------------------

enum class Command { New, Import, Drop, CloseBox, EscOutsidePage, EnterOnTabs };

// Gives failure messages a readable command name. The switch has no default, so a compiler that
// checks enum switches can point out an enumerator added without a name.
const char* NameOf(Command command) {
    switch (command) {
    case Command::New:
        return "New";
    case Command::Import:
        return "Import";
    case Command::Drop:
        return "Drop";
    case Command::CloseBox:
        return "CloseBox";
    case Command::EscOutsidePage:
        return "EscOutsidePage";
    case Command::EnterOnTabs:
        return "EnterOnTabs";
    }
    return "?";
}

// Each test runs a command through Run, then checks with ExpectDone that it took effect, or
// compares the window with its state before if the command was stopped. A new Command needs a case
// in Run, in ExpectDone and in NameOf.
class UnsavedEditsTest : public CalvaroDlgTest {
protected:
    // The focus is where the command leaves it before any question: on the button or
    // tab strip the person used, elsewhere where it was.
    void Run(Command command, const QString& otherFile) {
        switch (command) {
        case Command::New:
            // Focus is set by hand so that m_focusBefore is certain, whether or not a synthetic
            // click moves the focus on this platform.
            Item(mw::kNew)->setFocus();
            m_focusBefore = Item(mw::kNew);
            Click(mw::kNew);
            break;
        case Command::Import:
            // The open dialog's answer has to be waiting before the click, even though the
            // question about edits comes up in the same command.
            m_prompts.openAnswers.push_back(otherFile);
            Item(mw::kImport)->setFocus();
            m_focusBefore = Item(mw::kImport);
            Click(mw::kImport);
            break;
        case Command::Drop:
            // A drop and the close box use no control of the window, so the focus is expected to
            // stay where the last typing left it.
            m_focusBefore = QApplication::focusWidget();
            Drop({otherFile});
            break;
        case Command::CloseBox:
            m_focusBefore = QApplication::focusWidget();
            m_dlg->close();
            break;
        case Command::EscOutsidePage:
            Item(mw::kNew)->setFocus();
            m_focusBefore = Item(mw::kNew);
            QTest::keyClick(Item(mw::kNew), Qt::Key_Escape);
            break;
        case Command::EnterOnTabs:
            Tabs()->setFocus();
            m_focusBefore = Tabs();
            // Return on the tab strip closes the window, as Esc does outside the pages. Inside a
            // page neither key does.
            QTest::keyClick(Tabs(), Qt::Key_Return);
            break;
        }
    }

    // Points into the current window, so it is valid until that window is reset. Run sets it again
    // for each command.
    QWidget* m_focusBefore = nullptr;

    // What the window shows once the command went on.
    void ExpectDone(Command command, const QString& otherFile) {
        // Import and Drop share one expectation: the other file's path in the caption and "other"
        // as its profile name, so the file passed in has to hold a profile of that name.
        switch (command) {
        case Command::New:
            EXPECT_EQ(m_dlg->windowTitle(), QStringLiteral("Untitle - *"));
            EXPECT_EQ(BasicEdit(basic::kName)->text(), QStringLiteral("default"));
            break;
        case Command::Import:
        case Command::Drop:
            EXPECT_EQ(m_dlg->windowTitle(), otherFile);
            EXPECT_EQ(BasicEdit(basic::kName)->text(), QStringLiteral("other"));
            break;
        case Command::CloseBox:
        case Command::EscOutsidePage:
        case Command::EnterOnTabs:
            EXPECT_FALSE(m_dlg->isVisible());
            break;
        }
    }
};

TEST_F(UnsavedEditsTest, EachCommandAsksOnlyAboutEditsAndDoesWhatTheAnswerSays) {
    const Command commands[] = {Command::New,      Command::Import,         Command::Drop,
                                Command::CloseBox, Command::EscOutsidePage, Command::EnterOnTabs};
    struct Case {
        bool edited;
        Answer answer;
        bool asked;
        bool goesOn;
        const char* nameOnDisk;
    };
    // Only an edited document answered with Save changes the file to "edited". The unedited case
    // queues an answer too, to show that it is not used, and Cancel is the one case in which the
    // command stops.
    const Case cases[] = {
        {false, Answer::Save, false, true, "Full 配置"},
        {true, Answer::Save, true, true, "edited"},
        {true, Answer::DontSave, true, true, "Full 配置"},
        {true, Answer::Cancel, true, false, "Full 配置"},
    };
    ProfileSettings otherRecord = SampleProfile();
    otherRecord.common.name = "other";
    for (const Command command : commands) {
        for (const Case& c : cases) {
            const std::string label = std::string(NameOf(command)) + (c.edited ? " edited " : " ") +
                                      std::to_string(static_cast<int>(c.answer));
            // Clears questions and answers of the previous run. No window exists at this point, so
            // none sees the change halfway.
            m_prompts = CFakeUserPrompts();
            // Written anew for each of the 24 runs (6 commands by 4 cases), because the Save case
            // leaves "edited" in it.
            const QString path = WriteSample(QStringLiteral("doc.epfx"));
            const QString other = WriteSample(QStringLiteral("other.epfx"), otherRecord);
            Start(path);
            if (c.edited) {
                TypeName(QStringLiteral("edited"));
            }
            m_prompts.saveChangesAnswers.push_back(c.answer);
            Run(command, other);

            if (c.asked) {
                ASSERT_EQ(m_prompts.saveChangesQuestions.size(), 1u) << label;
                // The question shows the file's name without its folder, even though the caption
                // is empty for a start-up file.
                EXPECT_EQ(m_prompts.saveChangesQuestions[0],
                          QStringLiteral("是否保存对“doc.epfx”的修改？"));
            } else {
                EXPECT_TRUE(m_prompts.saveChangesQuestions.empty()) << label;
            }
            EXPECT_EQ(Read(path).common.name, c.nameOnDisk) << label;
            EXPECT_TRUE(m_prompts.saveRequests.empty()) << label;
            if (c.goesOn) {
                ExpectDone(command, other);
            } else {
                EXPECT_TRUE(m_dlg->isVisible()) << label;
                EXPECT_EQ(m_dlg->windowTitle(), QString()) << label;
                EXPECT_EQ(BasicEdit(basic::kName)->text(), QStringLiteral("edited")) << label;
                // After Cancel the person should be able to go on from the same control, so the
                // question must give the focus back.
                EXPECT_EQ(QApplication::focusWidget(), m_focusBefore) << label;
            }
            // Without this, the next Start would build its window while the old one still exists
            // and may hold the focus.
            m_dlg.reset();
        }
    }
}

TEST_F(UnsavedEditsTest, SaveThatIsCancelledOrFailsStopsTheCommand) {
    Start();
    Click(mw::kNew);
    TypeName(QStringLiteral("edited"));
    // A new document saves through Save As; cancelling its dialog keeps everything.
    m_prompts.saveChangesAnswers.push_back(Answer::Save);
    // Answers the save dialog with Cancel. That has to stop the close as well, or the edit would
    // be lost although the person chose Save.
    m_prompts.saveAnswers.push_back(QString());
    m_dlg->close();
    EXPECT_EQ(m_prompts.saveRequests.size(), 1u);
    EXPECT_TRUE(m_dlg->isVisible());
    EXPECT_EQ(BasicEdit(basic::kName)->text(), QStringLiteral("edited"));

    // A failed save likewise.
    m_prompts.saveChangesAnswers.push_back(Answer::Save);
    m_prompts.saveAnswers.push_back(PathIn(QStringLiteral("missing/x")));
    Click(mw::kNew);
    EXPECT_EQ(m_prompts.messages.size(), 1u);
    // The name is still there, so New did not go on after the failed save; it would have put
    // "default" here.
    EXPECT_EQ(BasicEdit(basic::kName)->text(), QStringLiteral("edited"));

    // Saved under a name: the window closes, the file holds the edit.
    m_prompts.saveChangesAnswers.push_back(Answer::Save);
    m_prompts.saveAnswers.push_back(PathIn(QStringLiteral("named")));
    m_dlg->close();
    EXPECT_FALSE(m_dlg->isVisible());
    EXPECT_EQ(Read(PathIn(QStringLiteral("named.epfx"))).common.name, "edited");
}

TEST_F(UnsavedEditsTest, EditingBackSwitchingTabsAndRefusedDropsAreNoEdits) {
    Start(WriteSample(QStringLiteral("doc.epfx")));
    TypeName(QStringLiteral("changed"));
    BasicEdit(basic::kName)->clear();
    // Ends with the name the file holds. Being edited is thus judged by comparing values, not by
    // whether a key was pressed.
    TypeThroughInputMethod(BasicEdit(basic::kName), SampleName());
    ClickTab(1);
    H264Edit(h264::kMaxKeyInt)->clear();
    QTest::keyClicks(H264Edit(h264::kMaxKeyInt), QStringLiteral("99"));
    H264Edit(h264::kMaxKeyInt)->clear();
    // 120 is the value the sample profile holds, so the detour over 99 leaves no difference.
    QTest::keyClicks(H264Edit(h264::kMaxKeyInt), QStringLiteral("120"));
    ClickTab(2);
    AacList(aac::kOutputType)->setCurrentIndex(0);
    AacList(aac::kOutputType)->setCurrentIndex(1);
    ClickTab(0);
    Drop({PathIn(QStringLiteral("notes.txt"))});
    Click(mw::kNew);
    // New would have asked if one of the detours above, or the refused drop, had counted as an
    // edit.
    EXPECT_TRUE(m_prompts.saveChangesQuestions.empty());
    EXPECT_EQ(m_dlg->windowTitle(), QStringLiteral("Untitle - *"));

    // An edit on any page counts, the AAC list's included (a new document shows 0).
    ClickTab(2);
    AacList(aac::kOutputType)->setCurrentIndex(1);
    m_prompts.saveChangesAnswers.push_back(Answer::Cancel);
    m_dlg->close();
    EXPECT_EQ(m_prompts.saveChangesQuestions.size(), 1u);
    EXPECT_TRUE(m_dlg->isVisible());
}

// ---- Values nobody edited ------------------------------------------------------------

TEST_F(CalvaroDlgTest, OpenVisitEveryTabAndSaveKeepsEveryValue) {
    const char* fixtures[] = {
        "editor/bitrate_above_range.epfx",
        "editor/keyframe_interval_above_range.epfx",
        "editor/quantizer_above_range.epfx",
        "editor/negative_width.epfx",
        "editor/tiny_frame_rate.epfx",
        "editor/lists_without_entry.epfx",
        "profile_full.epfx",
    };
    for (const char* fixture : fixtures) {
        const QString path = PathIn(QStringLiteral("copy.epfx"));
        // QFile::copy does not overwrite an existing file, so the copy of the previous fixture has
        // to go first.
        QFile::remove(path);
        ASSERT_TRUE(QFile::copy(test_files::DataPath(fixture), path)) << fixture;
        // Read before the window opens the file, as the reference for what Save must give back.
        const ProfileSettings opened = Read(path);
        Start(path);
        for (int tab : {1, 2, 0, 1, 0}) {
            ClickTab(tab);
        }
        // The edits lose the focus on the way, as a person tabbing through would do.
        ClickTab(1);
        H264Edit(h264::kValue)->setFocus();
        // Moving the focus takes it from the value edit, and the tab click after it takes it from
        // this one. Leaving a field is where a typed value is corrected, so a value merely shown
        // must pass through it unchanged.
        H264Edit(h264::kMaxKeyInt)->setFocus();
        ClickTab(0);
        m_dlg->close(); // nothing edited: no question, the window closes
        EXPECT_TRUE(m_prompts.saveChangesQuestions.empty()) << fixture;
        // Closing hides the window but does not delete it, as the fixture owns it. Shown again, it
        // can still save.
        m_dlg->show();
        Click(mw::kSave);
        const ProfileSettings saved = Read(path);
        EXPECT_EQ(saved, opened) << fixture;
        // Compares the bits of the number on top of the equality above, which would treat 0.0 and
        // -0.0 as the same.
        EXPECT_EQ(std::memcmp(&saved.common.framerate, &opened.common.framerate, sizeof(double)), 0)
            << fixture;
        m_dlg.reset();
    }
}

TEST_F(CalvaroDlgTest, OutOfRangeValuesShowAsLoadedTheSliderAtItsEnd) {
    struct Case {
        const char* fixture;
        const char* shownValue;
        int sliderPosition;
        const char* shownMaxKeyInt;
    };
    // The edit shows the file's number while the slider stops at its limit: 6000 against 5000, 80
    // against 69. In the third case the bitrate of 1500 is within range, and the key interval of
    // 300 is shown although a typed one is cut to 250.
    const Case cases[] = {
        {"editor/bitrate_above_range.epfx", "6000", 5000, "120"},
        {"editor/quantizer_above_range.epfx", "80", 69, "120"},
        {"editor/keyframe_interval_above_range.epfx", "1500", 1500, "300"},
    };
    for (const Case& c : cases) {
        // Opens the test data in place, which is fine because nothing here saves. A test that
        // saves has to work on a copy.
        Start(test_files::DataPath(c.fixture));
        ClickTab(1);
        EXPECT_EQ(H264Edit(h264::kValue)->text(), QString::fromUtf8(c.shownValue)) << c.fixture;
        auto* slider =
            qobject_cast<QSlider*>(PageOf<CH264ProfileDialog>()->GetDlgItem(h264::kSlider));
        EXPECT_EQ(slider->value(), c.sliderPosition) << c.fixture;
        EXPECT_EQ(H264Edit(h264::kMaxKeyInt)->text(), QString::fromUtf8(c.shownMaxKeyInt))
            << c.fixture;
        m_dlg.reset();
    }
}

TEST_F(CalvaroDlgTest, TypedValuesAreStillCorrected) {
    const QString path = PathIn(QStringLiteral("typed.epfx"));
    ASSERT_TRUE(QFile::copy(test_files::DataPath("editor/bitrate_above_range.epfx"), path));
    Start(path);
    ClickTab(1);
    struct Case {
        int id;
        const char* typed;
    };
    // Typed values are held to the limits: 7000 becomes 5000 and 400 becomes 250. The file's own
    // 6000 would have been kept if nobody had typed over it.
    const Case cases[] = {{h264::kValue, "7000"}, {h264::kMaxKeyInt, "400"}};
    for (const Case& c : cases) {
        H264Edit(c.id)->clear();
        QTest::keyClicks(H264Edit(c.id), QString::fromUtf8(c.typed));
    }
    ClickTab(0);
    Click(mw::kSave);
    const ProfileSettings saved = Read(path);
    EXPECT_EQ(saved.h264.bitrate, 5000);
    EXPECT_EQ(saved.h264.maxKeyInt, 250);
}

// ---- Window layout and the About box -------------------------------------------------

TEST_F(CalvaroDlgTest, SwitchingTabsKeepsEditsUntilASave) {
    const QString path = WriteSample(QStringLiteral("tabs.epfx"));
    Start(path);
    auto* basicPage = PageOf<CCommonProfileDialog>();
    TypeName(QStringLiteral("typed"));

    ClickTab(1);
    EXPECT_FALSE(basicPage->isVisible());
    EXPECT_EQ(ShownPage(), PageOf<CH264ProfileDialog>());
    // The file waits for a save.
    EXPECT_EQ(Read(path).common.name, FullProfile().common.name);

    // Clicking the selected tab changes nothing.
    ClickTab(1);
    // The H264 page has to stay in front: selecting the current tab again must not hide its page.
    EXPECT_EQ(ShownPage(), PageOf<CH264ProfileDialog>());

    // The AAC page keeps a choice across tab switches.
    ClickTab(2);
    AacList(aac::kOutputType)->setCurrentIndex(0);
    ClickTab(0);
    ClickTab(2);
    // The choice survived being hidden and shown again, so showing a page must not reload it from
    // the last saved values.
    EXPECT_EQ(AacList(aac::kOutputType)->currentIndex(), 0);

    ClickTab(0);
    EXPECT_EQ(BasicEdit(basic::kName)->text(), QStringLiteral("typed"));
    Click(mw::kSave);
    EXPECT_EQ(Read(path).common.name, "typed");
    EXPECT_EQ(Read(path).aac.outputType, 0);
}

TEST_F(CalvaroDlgTest, ABitrateTypedBeforeAModeChangeIsShownAndSaved) {
    ProfileSettings profile;
    profile.h264.bitrate = 2500; // ABR
    const QString path = WriteSample(QStringLiteral("web.epfx"), profile);
    Start(path);
    ClickTab(1);
    QLineEdit* value = H264Edit(h264::kValue);
    value->setFocus();
    value->selectAll();
    QTest::keyClicks(value, QStringLiteral("3000"));
    // Leaves the edit, so that the typed bitrate is taken over before the mode changes what the
    // edit stands for.
    QTest::keyClick(value, Qt::Key_Tab);
    auto* modes = qobject_cast<QComboBox*>(PageOf<CH264ProfileDialog>()->GetDlgItem(h264::kRcMode));
    modes->setFocus();
    // With the list closed, each Down selects the next entry at once. The way from ABR to CBR
    // leads through CQP, where the edit shows another value, and 3000 has to come back afterwards.
    QTest::keyClick(modes, Qt::Key_Down); // CQP
    QTest::keyClick(modes, Qt::Key_Down); // CBR
    EXPECT_EQ(modes->currentText(), QStringLiteral("CBR"));
    EXPECT_EQ(value->text(), QStringLiteral("3000"));
    Click(mw::kSave);
    const ProfileSettings back = Read(path);
    // CBR is chosen by its place in the list but stored as 4, so the page has to translate between
    // the two.
    EXPECT_EQ(back.h264.rcMode, 4);
    EXPECT_EQ(back.h264.bitrate, 3000);
}

TEST_F(CalvaroDlgTest, AnAudioCodecOutsideTheListIsKeptBySave) {
    ProfileSettings profile;
    profile.common.audioEncoder = "Opus";
    const QString path = WriteSample(QStringLiteral("opus.epfx"), profile);
    Start(path);
    // The list has no entry for "Opus" and shows AAC instead. Saving what the list shows would
    // change the file's codec without anyone having touched it.
    EXPECT_EQ(
        qobject_cast<QComboBox*>(PageOf<CCommonProfileDialog>()->GetDlgItem(basic::kAudioCodec))
            ->currentText(),
        QStringLiteral("AAC"));
    TypeName(QStringLiteral("renamed"));
    Click(mw::kSave);
    const ProfileSettings back = Read(path);
    EXPECT_EQ(back.common.audioEncoder, "Opus");
    EXPECT_EQ(back.common.name, "renamed");
}

TEST_F(CalvaroDlgTest, PagesAreSpreadBelowTheTabStripAboveTheButtonBand) {
    Start();
    const QRect tabs = Tabs()->geometry();
    // Not QRect::bottom(), which is one less than y plus height for historical reasons and would
    // make the page overlap the strip by a pixel.
    const int tabBottom = tabs.y() + tabs.height();
    for (int index : {0, 1, 2}) {
        ClickTab(index);
        const QRect page = ShownPage()->geometry();
        // 55 pixels at the bottom are kept for the buttons. With a window 400 high and a strip
        // ending at 30, the page would be 400 - 55 - 30 = 315 high.
        EXPECT_EQ(page, QRect(0, tabBottom, m_dlg->width(), m_dlg->height() - 55 - tabBottom));
    }
    // A resize does not move the page; the next show does.
    const QRect before = ShownPage()->geometry();
    m_dlg->resize(m_dlg->width() + 40, m_dlg->height() + 40);
    QApplication::processEvents();
    EXPECT_EQ(ShownPage()->geometry(), before);
    ClickTab(0);
    EXPECT_EQ(ShownPage()->geometry().width(), m_dlg->width());
}

TEST_F(CalvaroDlgTest, AboutEntryOpensTheAboutBox) {
    Start();
    bool inspected = false;
    // Runs while the About box is open, inside the sendEvent call further down. The flag proves
    // that it ran at all, since a callback never called would pass its checks unnoticed.
    m_prompts.inspectModal = [&](QDialog& about) {
        inspected = true;
        auto* ok =
            qobject_cast<QAbstractButton*>(about.findChild<QWidget*>(QStringLiteral("ctl1")));
        ASSERT_NE(ok, nullptr);
        EXPECT_EQ(ok->text(), QStringLiteral("确定"));
        bool hasPicture = false;
        for (QLabel* label : about.findChildren<QLabel*>()) {
            hasPicture = hasPicture || !label->pixmap().isNull();
        }
        EXPECT_TRUE(hasPicture);
    };
    // The entry lives in the window's context menu here.
    QTimer::singleShot(0, [] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        // The encoder view's entry stands above it, the language menu below.
        ASSERT_EQ(menu->actions().size(), 3);
        EXPECT_EQ(menu->actions().at(1)->text(), QStringLiteral("关于 Calvaro(&A)..."));
        // The entry is triggered first and the menu closed afterwards, which ends the menu's loop
        // and lets sendEvent return.
        menu->actions().at(1)->trigger();
        menu->close();
    });
    const QPoint where = Tabs()->rect().center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, where, Tabs()->mapToGlobal(where));
    QApplication::sendEvent(Tabs(), &event);
    EXPECT_TRUE(inspected);
    ASSERT_EQ(m_prompts.modalDialogs.size(), 1u);
    EXPECT_EQ(m_prompts.modalDialogs[0], QStringLiteral("关于 Calvaro"));
}

TEST_F(CalvaroDlgTest, EscapeInsideAPageKeepsTheWindowOpen) {
    Start();
    Click(mw::kNew);
    BasicEdit(basic::kName)->setFocus();
    QTest::keyClick(BasicEdit(basic::kName), Qt::Key_Escape);
    // A Return typed into a field must not close the window either, though it does so on the tab
    // strip.
    QTest::keyClick(BasicEdit(basic::kName), Qt::Key_Return);
    EXPECT_TRUE(m_dlg->isVisible());
    // Outside the pages Esc is Cancel, which ends the run at once.
    Item(mw::kNew)->setFocus();
    // The new document has no edits, so this closes without a question.
    QTest::keyClick(Item(mw::kNew), Qt::Key_Escape);
    EXPECT_FALSE(m_dlg->isVisible());
    EXPECT_EQ(m_dlg->result(), QDialog::Rejected);
}

// "Untouched" means not edited since the last load or save: a value typed back to what
// the file held at the open, after a save of another value, is an edit and is written.
TEST_F(CalvaroDlgTest, AValueTypedBackAfterASaveIsSavedAndKeptAcrossTabs) {
    // Each case knows how to change one field, how to change it back, and how to tell from a saved
    // file whether the original value is there.
    struct Case {
        const char* what;
        int page;
        std::function<void(bool)> set; // false: the edit, true: back
        std::function<bool(const ProfileSettings&)> holdsOriginal;
    };
    ProfileSettings original;
    original.common.sizeDefault = false;
    original.common.width = 1280;
    original.h264.rcMode = 2;
    original.h264.bitrate = 2500;
    original.h264.bPreset = true;
    original.h264.preset = 6;
    // Finds the page through the tab's data, which holds its widget, and the edit through the
    // object name made from its id. This way one function serves both pages.
    const auto type = [this](int page, int id, const QString& text) {
        auto* edit =
            Tabs()->tabData(page).value<QWidget*>()->findChild<QLineEdit*>(ControlObjectName(id));
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
    };
    const Case cases[] = {
        {"width", 0,
         [&](bool back) {
             type(0, basic::kWidth, back ? QStringLiteral("1280") : QStringLiteral("1920"));
         },
         [](const ProfileSettings& p) { return p.common.width == 1280; }},
        {"bitrate", 1,
         [&](bool back) {
             type(1, h264::kValue, back ? QStringLiteral("2500") : QStringLiteral("3000"));
         },
         [](const ProfileSettings& p) { return p.h264.bitrate == 2500; }},
        {"preset", 1,
         [this](bool back) {
             auto* list = PageOf<CH264ProfileDialog>()->findChild<QComboBox*>(
                 ControlObjectName(h264::kPreset));
             list->setFocus();
             // Two steps up for the edit and the same two steps down to undo it, so the preset
             // ends at 6 again.
             QTest::keyClick(list, back ? Qt::Key_Down : Qt::Key_Up, {});
             QTest::keyClick(list, back ? Qt::Key_Down : Qt::Key_Up, {});
         },
         [](const ProfileSettings& p) { return p.h264.preset == 6; }},
    };
    for (const Case& c : cases) {
        const QString path = WriteSample(QStringLiteral("%1.epfx").arg(c.what), original);
        Start(path);
        ClickTab(c.page);
        c.set(false);
        Click(mw::kSave);
        // Proves that the first save really stored another value. Otherwise the check after typing
        // it back would pass without testing anything.
        EXPECT_FALSE(c.holdsOriginal(Read(path))) << c.what;
        c.set(true);
        Click(mw::kSave);
        EXPECT_TRUE(c.holdsOriginal(Read(path))) << c.what;
        // The pages keep it when the tab is left and shown again, and nothing is left to ask.
        ClickTab((c.page + 1) % 3);
        // Goes to a neighbouring tab and back, from 0 to 1 or from 1 to 2, so that the page is
        // hidden and shown once between the saves.
        ClickTab(c.page);
        Click(mw::kSave);
        EXPECT_TRUE(c.holdsOriginal(Read(path))) << c.what;
        m_dlg->close();
        EXPECT_TRUE(m_prompts.saveChangesQuestions.empty()) << c.what;
        m_dlg.reset();
    }
}

// A frame rate with a decimal comma is never stored as its prefix unannounced: Save names
// the field and what it would store, and writes nothing unless the person agrees.
TEST_F(CalvaroDlgTest, SaveSaysWhichFieldIsNotWhollyANumberBeforeWriting) {
    ProfileSettings profile;
    // The profile carries a frame rate of its own, so the field can be typed into and its value
    // counts.
    profile.common.framerateDefault = false;
    profile.common.framerate = 25.0;
    const QString path = WriteSample(QStringLiteral("rate.epfx"), profile);
    Start(path);
    BasicEdit(basic::kFramerate)->selectAll();
    QTest::keyClicks(BasicEdit(basic::kFramerate), QStringLiteral("29,97"));
    // Leaving the page and coming back keeps the text and its mark.
    ClickTab(1);
    ClickTab(0);
    EXPECT_EQ(BasicEdit(basic::kFramerate)->text(), QStringLiteral("29,97"));
    EXPECT_EQ(BasicEdit(basic::kFramerate)->toolTip(),
              QStringLiteral("“29,97”不是完整的数字，按 29.00 计"));

    // Declines the warning. The file must keep 25.0 and the edit the text as typed, so that the
    // person can correct it.
    m_prompts.detailAnswers.push_back(false);
    Click(mw::kSave);
    ASSERT_EQ(m_prompts.confirmations.size(), 1u);
    // The first entry is the question itself, the second names page and field. "29,97" is read up
    // to the comma, which gives 29.00.
    EXPECT_EQ(
        m_prompts.confirmations[0],
        (QStringList{
            QStringLiteral("有字段的内容不是完整的数字，保存时只能按读出的值保存。仍要保存吗？"),
            QStringLiteral("基本配置 › 帧率: “29,97”不是完整的数字，按 29.00 计")}));
    EXPECT_EQ(Read(path).common.framerate, 25.0);
    EXPECT_EQ(BasicEdit(basic::kFramerate)->text(), QStringLiteral("29,97"));

    m_prompts.detailAnswers.push_back(true);
    Click(mw::kSave);
    EXPECT_EQ(Read(path).common.framerate, 29.0);
    // The edit now shows what was stored, and nothing is marked or asked any more.
    EXPECT_EQ(BasicEdit(basic::kFramerate)->text(), QStringLiteral("29.00"));
    EXPECT_TRUE(BasicEdit(basic::kFramerate)->toolTip().isEmpty());
    Click(mw::kSave);
    // Two confirmations in all, from the declined and the accepted save; the third save found a
    // whole number in the edit.
    EXPECT_EQ(m_prompts.confirmations.size(), 2u);
}

} // namespace
