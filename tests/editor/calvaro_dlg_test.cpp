#include "../support/test_files.h"
#include "editor/calvaro_dlg.h"
#include "platform/dialog_units.h"
#include "res/editor_templates.h"
#include "fake_user_prompts.h"
#include "res/page_templates.h"
#include "profile_fixtures.h"
#include "profile/profile_io.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <gtest/gtest.h>
#include <memory>

namespace {

namespace mw = main_window_ids;
namespace basic = basic_page_ids;
namespace h264 = h264_page_ids;
namespace aac = aac_page_ids;

// A profile with every field away from its default.
ProfileSettings SampleProfile() {
    return FullProfile();
}

QString SampleName() {
    return QString::fromStdString(FullProfile().common.name);
}

// Chinese is typed through an input method, which commits whole strings.
void TypeThroughInputMethod(QWidget* widget, const QString& text) {
    QInputMethodEvent event;
    event.setCommitString(text);
    QApplication::sendEvent(widget, &event);
}

class CalvaroDlgTest : public ::testing::Test {
protected:
    QString PathIn(const QString& name) const { return m_dir.filePath(name); }

    QString WriteSample(const QString& name, const ProfileSettings& profile = SampleProfile()) {
        const QString path = PathIn(name);
        EXPECT_TRUE(SaveProfile(profile, path));
        return path;
    }

    void Start(const QString& startupPath = QString()) {
        m_dlg = std::make_unique<CCalvaroDlg>(m_prompts);
        m_dlg->m_document.m_filePath = startupPath;
        m_dlg->OnInitDialog();
        m_dlg->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_dlg.get()));
    }

    QWidget* Item(int id) const { return m_dlg->GetDlgItem(id); }
    QTabBar* Tabs() const { return qobject_cast<QTabBar*>(Item(mw::kTab)); }

    void Click(int id) {
        auto* button = qobject_cast<QAbstractButton*>(Item(id));
        ASSERT_NE(button, nullptr) << id;
        QTest::mouseClick(button, Qt::LeftButton);
    }

    void ClickTab(int index) {
        QTest::mouseClick(Tabs(), Qt::LeftButton, {}, Tabs()->tabRect(index).center());
    }

    QLineEdit* BasicEdit(int id) const {
        return qobject_cast<QLineEdit*>(m_dlg->m_commonPage.GetDlgItem(id));
    }
    QComboBox* AacList(int id) const {
        return qobject_cast<QComboBox*>(m_dlg->m_aacPage.GetDlgItem(id));
    }

    void Drop(const QStringList& paths) {
        QMimeData data;
        QList<QUrl> urls;
        for (const QString& path : paths) {
            urls.push_back(QUrl::fromLocalFile(path));
        }
        data.setUrls(urls);
        // As a drag arrives: enter first (which makes the window the drop target), then drop.
        const QPoint where(m_dlg->width() / 2, m_dlg->height() / 2);
        QDragEnterEvent enter(where, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(m_dlg.get(), &enter);
        ASSERT_TRUE(enter.isAccepted());
        QDropEvent drop(QPointF(where), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(m_dlg.get(), &drop);
    }

    void ExpectButtons(bool saveEnabled) const {
        EXPECT_EQ(Item(mw::kSave)->isEnabled(), saveEnabled);
        EXPECT_EQ(Item(mw::kSaveAs)->isEnabled(), saveEnabled);
        EXPECT_TRUE(Item(mw::kImport)->isEnabled());
        EXPECT_TRUE(Item(mw::kNew)->isEnabled());
    }

    QTemporaryDir m_dir;
    CFakeUserPrompts m_prompts;
    std::unique_ptr<CCalvaroDlg> m_dlg;
};

TEST_F(CalvaroDlgTest, StartWithoutPathHasNoDocument) {
    Start();
    EXPECT_EQ(m_dlg->windowTitle(), QString());
    ExpectButtons(false);
    EXPECT_EQ(m_dlg->m_document.GetKind(), CDocumentState::Kind::NoDocument);
    ASSERT_EQ(Tabs()->count(), 3);
    EXPECT_EQ(Tabs()->tabText(0), QStringLiteral("基本配置"));
    EXPECT_EQ(Tabs()->tabText(1), QStringLiteral("H264 配置"));
    EXPECT_EQ(Tabs()->tabText(2), QStringLiteral("AAC 配置"));
    EXPECT_EQ(m_dlg->m_pCurrentPage, &m_dlg->m_commonPage);
    EXPECT_TRUE(m_dlg->m_commonPage.isVisible());
    EXPECT_FALSE(m_dlg->m_h264Page.isVisible());
    EXPECT_EQ(BasicEdit(basic::kName)->text(), QStringLiteral("default"));
    EXPECT_FALSE(BasicEdit(basic::kName)->isEnabled());
    EXPECT_TRUE(m_prompts.messages.empty());
    EXPECT_FALSE(m_dlg->windowIcon().isNull());
    // 239 x 230 dialog units of the window's 9-point font.
    const CDialogUnits units = CDialogUnits::FromFont(CDialogUnits::TemplateFont(9));
    EXPECT_EQ(m_dlg->size(), QSize(units.ToPixelsX(239), units.ToPixelsY(230)));
}

TEST_F(CalvaroDlgTest, StartWithReadableFileShowsItWithAnEmptyCaption) {
    const QString path = WriteSample(QStringLiteral("start.epfx"));
    Start(path);
    EXPECT_EQ(m_dlg->windowTitle(), QString());
    ExpectButtons(true);
    EXPECT_EQ(m_dlg->m_document.m_filePath, path);
    EXPECT_EQ(m_dlg->m_profile, SampleProfile());
    EXPECT_EQ(BasicEdit(basic::kName)->text(), SampleName());
    EXPECT_TRUE(BasicEdit(basic::kName)->isEnabled());
    EXPECT_EQ(BasicEdit(basic::kWidth)->text(), QStringLiteral("640"));
    EXPECT_EQ(AacList(aac::kOutputType)->currentIndex(), 1);
}

TEST_F(CalvaroDlgTest, StartWithUnreadableFileReportsItFirst) {
    const QString path = PathIn(QStringLiteral("broken.epfx"));
    ASSERT_TRUE(test_files::WriteBytes(path, "<Profile><Name>cut off"));

    m_dlg = std::make_unique<CCalvaroDlg>(m_prompts);
    m_dlg->m_document.m_filePath = path;
    m_dlg->OnInitDialog();
    // The message comes while the window initialises, before it is shown.
    ASSERT_EQ(m_prompts.messages.size(), 1u);
    EXPECT_FALSE(m_dlg->isVisible());
    EXPECT_EQ(m_prompts.messages[0].text, QStringLiteral("无效配置文件"));
    EXPECT_EQ(m_prompts.messages[0].caption, QStringLiteral("错误"));
    m_dlg->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_dlg.get()));
    EXPECT_TRUE(m_dlg->m_document.m_filePath.isEmpty());
    EXPECT_EQ(m_dlg->m_profile, ProfileSettings{});
    ExpectButtons(false);
    EXPECT_FALSE(BasicEdit(basic::kName)->isEnabled());
}

TEST_F(CalvaroDlgTest, NewShowsDefaultsEnabledAndSaveAsksForAName) {
    Start(WriteSample(QStringLiteral("open.epfx")));
    Click(mw::kNew);
    EXPECT_EQ(m_dlg->windowTitle(), QStringLiteral("Untitle - *"));
    EXPECT_EQ(m_dlg->m_document.GetKind(), CDocumentState::Kind::NewDocument);
    EXPECT_EQ(m_dlg->m_profile, ProfileSettings{});
    EXPECT_EQ(BasicEdit(basic::kName)->text(), QStringLiteral("default"));
    EXPECT_TRUE(BasicEdit(basic::kName)->isEnabled());
    ExpectButtons(true);

    m_prompts.saveAnswers.push_back(QString());
    Click(mw::kSave);
    ASSERT_EQ(m_prompts.saveRequests.size(), 1u);
    EXPECT_EQ(m_prompts.saveRequests[0].proposedName, QStringLiteral("Untitle"));
    EXPECT_EQ(m_prompts.saveRequests[0].filter, QStringLiteral("Profile Files(*.epfx)"));
    // Cancelled: still a new document.
    EXPECT_EQ(m_dlg->windowTitle(), QStringLiteral("Untitle - *"));
    EXPECT_EQ(m_dlg->m_document.m_isNewDocument, 1);
}

TEST_F(CalvaroDlgTest, SaveAsWritesThePagesUnderTheSuffixedName) {
    struct Case {
        const char* typed;
        const char* written;
    };
    const Case cases[] = {
        {"plain", "plain.epfx"},
        {"upper.EPFX", "upper.EPFX"},
        {"other.xml", "other.xml.epfx"},
    };
    Start();
    Click(mw::kNew);
    for (const Case& c : cases) {
        BasicEdit(basic::kName)->clear();
        QTest::keyClicks(BasicEdit(basic::kName), QString::fromUtf8(c.typed));
        m_prompts.saveAnswers.push_back(PathIn(QString::fromUtf8(c.typed)));
        Click(mw::kSaveAs);
        const QString written = PathIn(QString::fromUtf8(c.written));
        EXPECT_EQ(m_dlg->windowTitle(), written);
        EXPECT_EQ(m_dlg->m_document.m_filePath, written);
        EXPECT_EQ(m_dlg->m_document.m_isNewDocument, 0);
        ProfileSettings back;
        ASSERT_TRUE(LoadProfile(written, back)) << c.written;
        EXPECT_EQ(back.common.name, c.typed);
    }
}

TEST_F(CalvaroDlgTest, SaveOfAFileDocumentWritesInPlaceAndKeepsTheCaption) {
    const QString path = WriteSample(QStringLiteral("edit.epfx"));
    Start(path);
    BasicEdit(basic::kName)->clear();
    TypeThroughInputMethod(BasicEdit(basic::kName), QStringLiteral("改名"));
    ClickTab(2); // AAC: choose MPEG-2 there, which only a save stores
    AacList(aac::kMpegVersion)->setCurrentIndex(1);
    Click(mw::kSave);
    EXPECT_TRUE(m_prompts.saveRequests.empty());
    EXPECT_EQ(m_dlg->windowTitle(), QString());
    ProfileSettings back;
    ASSERT_TRUE(LoadProfile(path, back));
    EXPECT_EQ(back.common.name, "改名");
    EXPECT_EQ(back.aac.mpegVersion, 1);
    EXPECT_EQ(back.common.audioEncoder, "MP3");
    EXPECT_EQ(back.h264, SampleProfile().h264);
}

TEST_F(CalvaroDlgTest, FailedSaveIsReportedAndChangesNothing) {
    const QString path = WriteSample(QStringLiteral("keep.epfx"));
    Start(path);
    const std::string before = test_files::ReadBytes(path);

    // Save As onto a folder: refused, and the document stays the file it was.
    ASSERT_TRUE(QDir(m_dir.path()).mkdir(QStringLiteral("folder.epfx")));
    m_prompts.saveAnswers.push_back(PathIn(QStringLiteral("folder.epfx")));
    Click(mw::kSaveAs);
    // Save As into a folder that does not exist.
    m_prompts.saveAnswers.push_back(PathIn(QStringLiteral("missing/x.epfx")));
    Click(mw::kSaveAs);
    ASSERT_EQ(m_prompts.messages.size(), 2u);
    for (const auto& message : m_prompts.messages) {
        EXPECT_EQ(message.text, QStringLiteral("保存配置文件失败"));
        EXPECT_EQ(message.caption, QStringLiteral("错误"));
    }
    EXPECT_EQ(m_dlg->windowTitle(), QString());
    EXPECT_EQ(m_dlg->m_document.m_filePath, path);
    EXPECT_EQ(test_files::ReadBytes(path), before);

    // A new document whose Save As fails stays new.
    Click(mw::kNew);
    m_prompts.saveAnswers.push_back(PathIn(QStringLiteral("missing/y")));
    Click(mw::kSave);
    EXPECT_EQ(m_prompts.messages.size(), 3u);
    EXPECT_EQ(m_dlg->windowTitle(), QStringLiteral("Untitle - *"));
    EXPECT_EQ(m_dlg->m_document.m_isNewDocument, 1);
    EXPECT_TRUE(m_dlg->m_document.m_filePath.isEmpty());
}

TEST_F(CalvaroDlgTest, ImportReadsAFileOrReportsItAndKeepsTheDocument) {
    Start();
    // Refused while there is no document: still none.
    const QString notProfile = PathIn(QStringLiteral("notes.txt"));
    ASSERT_TRUE(test_files::WriteBytes(notProfile, "<Other/>"));
    m_prompts.openAnswers.push_back(notProfile);
    Click(mw::kImport);
    ASSERT_EQ(m_prompts.messages.size(), 1u);
    EXPECT_EQ(m_prompts.messages[0].text, QStringLiteral("无效配置文件"));
    ExpectButtons(false);
    EXPECT_EQ(m_prompts.openFilters.at(0), QStringLiteral("Profile Files(*.epfx)"));

    // Any suffix is read when chosen in the dialog.
    const QString good = WriteSample(QStringLiteral("chosen.profile"));
    m_prompts.openAnswers.push_back(good);
    Click(mw::kImport);
    EXPECT_EQ(m_dlg->windowTitle(), good);
    EXPECT_EQ(m_dlg->m_document.m_filePath, good);
    EXPECT_EQ(BasicEdit(basic::kName)->text(), SampleName());
    ExpectButtons(true);

    // Refused after a good one: everything of the good one stays.
    m_prompts.openAnswers.push_back(notProfile);
    Click(mw::kImport);
    EXPECT_EQ(m_prompts.messages.size(), 2u);
    EXPECT_EQ(m_dlg->windowTitle(), good);
    EXPECT_EQ(m_dlg->m_document.m_filePath, good);
    EXPECT_EQ(m_dlg->m_profile, SampleProfile());

    // Cancelled: nothing happens.
    m_prompts.openAnswers.push_back(QString());
    Click(mw::kImport);
    EXPECT_EQ(m_prompts.messages.size(), 2u);
    EXPECT_EQ(m_dlg->m_document.m_filePath, good);
}

TEST_F(CalvaroDlgTest, DropTakesTheFirstProfileFileOnly) {
    Start();
    Click(mw::kNew);
    const QString first = WriteSample(QStringLiteral("FIRST.EPFX"));
    ProfileSettings other = SampleProfile();
    other.common.name = "second";
    const QString second = WriteSample(QStringLiteral("second.epfx"), other);

    const QString text = PathIn(QStringLiteral("readme.txt"));
    Drop({text, second});
    EXPECT_TRUE(m_prompts.messages.empty());
    EXPECT_EQ(m_dlg->windowTitle(), QStringLiteral("Untitle - *"));

    Drop({first, second, text});
    EXPECT_EQ(m_dlg->windowTitle(), first);
    EXPECT_EQ(m_dlg->m_document.m_filePath, first);
    EXPECT_EQ(m_dlg->m_document.m_isNewDocument, 0);
    EXPECT_EQ(BasicEdit(basic::kName)->text(), SampleName());

    // A profile path longer than any fixed buffer arrives whole.
    QString deep = m_dir.path();
    while (deep.size() < 300) {
        deep += QStringLiteral("/很长的文件夹名称-long-folder-name");
    }
    ASSERT_TRUE(QDir().mkpath(deep));
    const QString longPath = deep + QStringLiteral("/long.epfx");
    ASSERT_TRUE(SaveProfile(other, longPath));
    Drop({longPath});
    EXPECT_EQ(m_dlg->m_document.m_filePath, longPath);
    EXPECT_EQ(BasicEdit(basic::kName)->text(), QStringLiteral("second"));

    const QString broken = PathIn(QStringLiteral("broken.epfx"));
    ASSERT_TRUE(test_files::WriteBytes(broken, ""));
    Drop({broken});
    EXPECT_EQ(m_prompts.messages.size(), 1u);
    EXPECT_EQ(m_dlg->m_document.m_filePath, longPath);
}

TEST_F(CalvaroDlgTest, SwitchingTabsStoresAndReloadsThePages) {
    Start(WriteSample(QStringLiteral("tabs.epfx")));
    QWidget* basicPage = &m_dlg->m_commonPage;
    BasicEdit(basic::kName)->clear();
    QTest::keyClicks(BasicEdit(basic::kName), QStringLiteral("typed"));

    ClickTab(1);
    EXPECT_FALSE(basicPage->isVisible());
    EXPECT_TRUE(m_dlg->m_h264Page.isVisible());
    EXPECT_EQ(m_dlg->m_pCurrentPage, &m_dlg->m_h264Page);
    // The hidden Basic page stored its controls; the document itself waits for a save.
    EXPECT_EQ(m_dlg->m_commonPage.m_commonParams.name, "typed");
    EXPECT_EQ(m_dlg->m_profile.common.name, FullProfile().common.name);

    // Clicking the selected tab changes nothing.
    ClickTab(1);
    EXPECT_TRUE(m_dlg->m_h264Page.isVisible());

    // The AAC page keeps a choice across tab switches without storing it.
    ClickTab(2);
    AacList(aac::kOutputType)->setCurrentIndex(0);
    ClickTab(0);
    ClickTab(2);
    EXPECT_EQ(AacList(aac::kOutputType)->currentIndex(), 0);
    EXPECT_EQ(m_dlg->m_aacPage.m_aacParams.outputType, 1);

    ClickTab(0);
    EXPECT_EQ(BasicEdit(basic::kName)->text(), QStringLiteral("typed"));
}

TEST_F(CalvaroDlgTest, PagesAreSpreadBelowTheTabStripAboveTheButtonBand) {
    Start();
    const QRect tabs = Tabs()->geometry();
    const int tabBottom = tabs.y() + tabs.height();
    for (int index : {0, 1, 2}) {
        ClickTab(index);
        const QRect page = m_dlg->m_pCurrentPage->geometry();
        EXPECT_EQ(page, QRect(0, tabBottom, m_dlg->width(), m_dlg->height() - 55 - tabBottom));
    }
    // A resize does not move the page; the next show does.
    const QRect before = m_dlg->m_pCurrentPage->geometry();
    m_dlg->resize(m_dlg->width() + 40, m_dlg->height() + 40);
    QApplication::processEvents();
    EXPECT_EQ(m_dlg->m_pCurrentPage->geometry(), before);
    ClickTab(0);
    EXPECT_EQ(m_dlg->m_pCurrentPage->geometry().width(), m_dlg->width());
}

TEST_F(CalvaroDlgTest, AboutEntryOpensTheAboutBox) {
    Start();
    bool inspected = false;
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
        ASSERT_EQ(menu->actions().size(), 1);
        EXPECT_EQ(menu->actions().at(0)->text(), QStringLiteral("关于 Calvaro(&A)..."));
        menu->actions().at(0)->trigger();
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
    QTest::keyClick(BasicEdit(basic::kName), Qt::Key_Return);
    EXPECT_TRUE(m_dlg->isVisible());
    // Outside the pages Esc is Cancel, which ends the run at once.
    Item(mw::kNew)->setFocus();
    QTest::keyClick(Item(mw::kNew), Qt::Key_Escape);
    EXPECT_FALSE(m_dlg->isVisible());
    EXPECT_EQ(m_dlg->result(), QDialog::Rejected);
}

} // namespace
