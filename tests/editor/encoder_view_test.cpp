/*
 * Drives the encoder preview through the real main dialog: tests click, type and press keys, then
 * read the command line, the warnings list, the saved files and the questions asked. File choices
 * and questions go to a fake that is loaded with answers before an action and records what it was
 * asked. A test writes a profile if it needs one, starts the dialog on it and then opens the view,
 * which must exist before the helpers that read it are used. Typed edits may reach the view later
 * than the keystroke, so tests wait for the expected text or call UpdateNow.
 */
#include "../support/test_files.h"
#include "editor/calvaro_dlg.h"
#include "editor/encoder_view.h"
#include "fake_user_prompts.h"
#include "platform/ui_language.h"
#include "platform/ui_text.h"
#include "profile/profile_io.h"
#include "qstring_print.h"
#include "res/editor_templates.h"
#include "res/page_templates.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSettings>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

namespace {

namespace mw = main_window_ids;
namespace basic = basic_page_ids;
namespace h264 = h264_page_ids;

// gtest builds a new fixture for each test, so queued answers, recorded questions and profile
// files do not carry over. Process-wide state such as the installed language does, so a test that
// changes it has to put it back.
class EncoderViewTest : public ::testing::Test {
protected:
    // setPath affects only QSettings objects made afterwards, so it has to run before Start builds
    // the dialog. The folder member already exists when this body runs.
    EncoderViewTest() {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           m_dir.filePath(QStringLiteral("settings")));
    }

    // A function that returns a value cannot use ASSERT, so a failed save is recorded as a failure
    // and the path is returned all the same. The file name is fixed: a second call in one test
    // writes over the first profile.
    QString WriteProfileFile(const ProfileSettings& profile) {
        const QString path = m_dir.filePath(QStringLiteral("web.epfx"));
        EXPECT_TRUE(SaveProfileAt(profile, ProfilePathOf(path)));
        return path;
    }

    // Without an argument the dialog gets an empty path and starts with no profile open.
    // OnInitDialog is called by hand and comes before show. The ASSERT leaves only this function,
    // not the test that called it.
    void Start(const QString& path = QString()) {
        m_dlg = std::make_unique<CCalvaroDlg>(m_prompts, QFile::encodeName(path).toStdString());
        m_dlg->OnInitDialog();
        m_dlg->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_dlg.get()));
    }

    // Searched for on each call and not kept, so it gives null until the view has been built. The
    // first test relies on that to show that start-up builds none.
    CEncoderView* View() const { return m_dlg->findChild<CEncoderView*>(); }

    // Opens the view with Ctrl+E, as a person would, and waits for it.
    CEncoderView* OpenView() {
        m_dlg->activateWindow();
        QTest::keyClick(m_dlg.get(), Qt::Key_E, Qt::ControlModifier);
        CEncoderView* view = View();
        EXPECT_NE(view, nullptr);
        // EXPECT_NE does not stop the function, so null has to be ruled out again before waiting
        // on the window.
        if (view != nullptr) {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(view));
        }
        return view;
    }

    // The view must have been opened, since the result of View() is used directly. Type and object
    // name must both match: asking for the wrong widget type gives null just as a wrong name does.
    template <class T> T* InView(const char* name) const {
        return View()->findChild<T*>(QLatin1String(name));
    }
    QString Command() const {
        return InView<QPlainTextEdit>(CEncoderView::kCommandName)->toPlainText();
    }
    // Texts come back in row order, so an index into the result is also the row in the list
    // widget. With nothing to warn about the list is not empty but holds the single row 没有警告.
    QStringList Warnings() const {
        QStringList texts;
        auto* list = InView<QListWidget>(CEncoderView::kWarningsName);
        for (int row = 0; row < list->count(); ++row) {
            texts.append(list->item(row)->text());
        }
        return texts;
    }

    // The tab bar carries each page's widget as its tab data, so page is a tab index: 0 goes with
    // the basic_page_ids controls and 1 with the h264_page_ids ones. The id is looked up on that
    // page, so the two must belong together.
    QWidget* PageItem(int page, int id) const {
        auto* tabs = qobject_cast<QTabBar*>(m_dlg->GetDlgItem(mw::kTab));
        return qobject_cast<CPropertyPageBase*>(tabs->tabData(page).value<QWidget*>())
            ->GetDlgItem(id);
    }

    // Sends a mouse click to the middle of the tab instead of setting the index, so the page
    // changes the way it does for a person.
    void ClickTab(int index) {
        auto* tabs = qobject_cast<QTabBar*>(m_dlg->GetDlgItem(mw::kTab));
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(index).center());
    }

    // Types into a page as a person would, the main window active.
    void Retype(int page, int id, const QString& text) {
        m_dlg->activateWindow();
        // In an inactive window setFocus takes effect only once that window becomes active, so
        // activation is waited for before the field is focused and typed into.
        ASSERT_TRUE(
            QTest::qWaitFor([this] { return QApplication::activeWindow() == m_dlg.get(); }));
        ClickTab(page);
        auto* edit = qobject_cast<QLineEdit*>(PageItem(page, id));
        ASSERT_NE(edit, nullptr) << id;
        edit->setFocus();
        // With the old text selected, the first typed key replaces it. An empty text sends no key
        // at all and leaves the old text in place, so a caller that wants an empty field must
        // press Backspace itself.
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }

    // Members are destroyed in reverse order, so the dialog goes first, while the prompts it was
    // given and the folder with its profile still exist. Keep the dialog last.
    QTemporaryDir m_dir;
    CFakeUserPrompts m_prompts;
    std::unique_ptr<CCalvaroDlg> m_dlg;
};

TEST_F(EncoderViewTest, BuiltOnFirstUseOpenedByButtonMenuAndCtrlEAndRaisedAgain) {
    Start();
    EXPECT_EQ(View(), nullptr); // start-up builds nothing of it
    QWidget* button = m_dlg->GetDlgItem(mw::kEncoderView);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(qobject_cast<QAbstractButton*>(button)->text(), QStringLiteral("编码预览"));
    // In the tab strip's top-right corner, clear of the tabs.
    auto* tabs = qobject_cast<QTabBar*>(m_dlg->GetDlgItem(mw::kTab));
    EXPECT_EQ(button->geometry().right(), tabs->geometry().right());
    EXPECT_EQ(button->geometry().top(), tabs->geometry().top());
    EXPECT_GT(button->geometry().left(), tabs->tabRect(tabs->count() - 1).right());

    QTest::mouseClick(button, Qt::LeftButton);
    CEncoderView* view = View();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->isVisible());
    // The view is a window of its own yet a child of the dialog, so Qt deletes it together with
    // the dialog. It must not be modal, or the pages could not be edited while the preview is
    // open.
    EXPECT_TRUE(view->isWindow());
    EXPECT_EQ(view->parentWidget(), m_dlg.get());
    EXPECT_FALSE(view->isModal());
    EXPECT_EQ(view->windowTitle(), QStringLiteral("编码预览"));

    // Hidden first, so that Ctrl+E has something to show again. The count of one below proves that
    // the existing view came back and no second one was built.
    view->hide();
    OpenView();
    EXPECT_TRUE(view->isVisible());
    EXPECT_EQ(m_dlg->findChildren<CEncoderView*>().size(), 1);

    // The context menu lists the entry above About.
    view->hide();
    QStringList entries;
    // The menu is expected to run its own event loop inside sendEvent, so code placed after that
    // call would come too late to reach it. The zero timer is queued beforehand and fires in that
    // loop, where it notes the entries, triggers the first one and closes the menu so that
    // sendEvent can return.
    QTimer::singleShot(0, [&entries] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            for (QAction* action : menu->actions()) {
                entries.append(action->text());
            }
            menu->actions().front()->trigger();
            menu->close();
        }
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5),
                            m_dlg->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(m_dlg.get(), &event);
    EXPECT_EQ(entries,
              (QStringList{QStringLiteral("编码预览(&P)…"), QStringLiteral("关于 Calvaro(&A)..."),
                           QStringLiteral("语言 / Language")}));
    EXPECT_TRUE(view->isVisible());
}

TEST_F(EncoderViewTest, TypedBitrateShowsBeforeAnySaveAndChangesNothingElse) {
    ProfileSettings profile;
    profile.h264.bitrate = 2500;
    const QString path = WriteProfileFile(profile);
    // The raw bytes are kept and not the parsed profile, so a rewrite with equal values but
    // another layout would show up too.
    const std::string before = test_files::ReadBytes(path);
    Start(path);
    OpenView();
    EXPECT_TRUE(Command().contains(QStringLiteral(" -b:v 2500k ")));

    Retype(1, h264::kValue, QStringLiteral("3100"));
    // The starting point for the same check after the wait: without it, focus taken by the refresh
    // could not be told from focus that never arrived.
    ASSERT_EQ(QApplication::focusWidget(), PageItem(1, h264::kValue));
    EXPECT_TRUE(QTest::qWaitFor([this] {
        return Command().contains(QStringLiteral(" -b:v 3100k "));
    })) << Command().toStdString();
    // The person keeps typing where they were; the file is as it was.
    EXPECT_EQ(QApplication::focusWidget(), PageItem(1, h264::kValue));
    EXPECT_EQ(test_files::ReadBytes(path), before);

    // Typed back, the pages hold no edit: closing asks nothing, so the view stored nothing.
    Retype(1, h264::kValue, QStringLiteral("2500"));
    EXPECT_TRUE(
        QTest::qWaitFor([this] { return Command().contains(QStringLiteral(" -b:v 2500k ")); }));
    m_dlg->reject();
    EXPECT_TRUE(m_prompts.saveChangesQuestions.empty());
}

TEST_F(EncoderViewTest, PreviewKeepsLoadedValuesAndWhatSaveWrites) {
    ProfileSettings profile;
    profile.h264.bitrate = 9000; // beyond the slider: kept as loaded
    const QString path = WriteProfileFile(profile);
    Start(path);
    OpenView();
    EXPECT_TRUE(Command().contains(QStringLiteral(" -b:v 9000k ")));
    // An edit to another field gives Save something to write. If the pages had cut the bitrate to
    // the slider's range, the cut value would reach the file along with the new name.
    Retype(0, basic::kName, QStringLiteral("web2"));
    // Refreshes the preview now and not at some later moment, so the refresh has run before Save
    // and any harm it did to the loaded values would be saved.
    View()->UpdateNow();
    QTest::mouseClick(qobject_cast<QAbstractButton*>(m_dlg->GetDlgItem(mw::kSave)), Qt::LeftButton);
    ProfileSettings back;
    ASSERT_TRUE(ReadProfileAt(ProfilePathOf(path), back));
    EXPECT_EQ(back.h264.bitrate, 9000);
    EXPECT_EQ(back.common.name, "web2");
}

TEST_F(EncoderViewTest, EachContainerSetsTheExtensionAndItsOptions) {
    ProfileSettings profile;
    profile.aac.objectType = 2; // Low Complexity, which HandBrake keeps too
    Start(WriteProfileFile(profile));
    OpenView();
    // Only mp4 carries -movflags +faststart; the mkv, flv and ts commands differ from one another
    // in the output extension alone. The bitrates, the gap of 250 and the pixel format come from
    // the profile's defaults, so changing a default changes these texts.
    struct Case {
        const char* container;
        const char* command;
    } const cases[] = {
        {"mp4", "ffmpeg -i input.mov -c:v libx264 -b:v 1000k -g 250 -pix_fmt yuv420p -c:a aac "
                "-profile:a aac_low -b:a 128000 -movflags +faststart output.mp4"},
        {"mkv", "ffmpeg -i input.mov -c:v libx264 -b:v 1000k -g 250 -pix_fmt yuv420p -c:a aac "
                "-profile:a aac_low -b:a 128000 output.mkv"},
        {"flv", "ffmpeg -i input.mov -c:v libx264 -b:v 1000k -g 250 -pix_fmt yuv420p -c:a aac "
                "-profile:a aac_low -b:a 128000 output.flv"},
        {"ts", "ffmpeg -i input.mov -c:v libx264 -b:v 1000k -g 250 -pix_fmt yuv420p -c:a aac "
               "-profile:a aac_low -b:a 128000 output.ts"},
    };
    auto* box = InView<QComboBox>(CEncoderView::kContainerName);
    for (const Case& c : cases) {
        // The command is read straight after this call with no wait, so a change of container has
        // to rebuild it at once, unlike typing in the pages. findText matches the visible entry,
        // so the names in the table must be the ones listed in the box.
        box->setCurrentIndex(box->findText(QString::fromUtf8(c.container)));
        EXPECT_EQ(Command(), QString::fromUtf8(c.command)) << c.container;
        QTest::mouseClick(InView<QAbstractButton>(CEncoderView::kCopyName), Qt::LeftButton);
        // Checked inside the loop, so each copy has to replace the text left by the container
        // before it.
        EXPECT_EQ(QApplication::clipboard()->text(), QString::fromUtf8(c.command));
    }
    EXPECT_EQ(Warnings(), QStringList{QStringLiteral("没有警告")});
}

TEST_F(EncoderViewTest, EachNewWarningIsShownAndLeadsToItsControl) {
    // For an odd size the warning proposes the even number just below: 853 gives 852 and 479 gives
    // 478. A frame rate of 0 and a keyframe gap of 0 have warnings of their own, and the last row
    // shows that pages other than the first are reached as well.
    struct Case {
        int page;
        int id;
        const char* typed;
        const char* warning;
    } const cases[] = {
        {0, basic::kWidth, "853",
         "基本配置 › 视频宽度: 853 是奇数；4:2:0 的 H264（-pix_fmt "
         "yuv420p）不接受奇数尺寸，请用偶数，如 852"},
        {0, basic::kHeight, "479",
         "基本配置 › 视频高度: 479 是奇数；4:2:0 的 H264（-pix_fmt "
         "yuv420p）不接受奇数尺寸，请用偶数，如 478"},
        {0, basic::kFramerate, "0", "基本配置 › 帧率: 0 不是正的帧率"},
        {1, h264::kMaxKeyInt, "0",
         "H264 配置 › 最大关键帧间隔: 0 使每一帧都是关键帧（x264 -g 0 "
         "只编码帧内帧，同等画质下文件大得多）"},
    };
    // Size and frame rate are taken off their defaults and given plain values, 640x480 at 25, so
    // that the profile's own numbers count and the expected warning comes from what is typed.
    ProfileSettings profile;
    profile.common.sizeDefault = false;
    profile.common.width = 640;
    profile.common.height = 480;
    profile.common.framerateDefault = false;
    profile.common.framerate = 25.0;
    Start(WriteProfileFile(profile));
    OpenView();
    for (const Case& c : cases) {
        Retype(c.page, c.id, QString::fromUtf8(c.typed));
        const QString expected = QString::fromUtf8(c.warning);
        ASSERT_TRUE(QTest::qWaitFor([&] { return Warnings().contains(expected); }))
            << Warnings().join(QLatin1Char('\n')).toStdString();
        // Elsewhere first, then the warning leads back.
        ClickTab(2);
        // Tab 2 is not the page of any case, so ending up on c.page shows that the warning itself
        // switched the tab.
        auto* list = InView<QListWidget>(CEncoderView::kWarningsName);
        list->setCurrentRow(static_cast<int>(Warnings().indexOf(expected)));
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Return);
        auto* tabs = qobject_cast<QTabBar*>(m_dlg->GetDlgItem(mw::kTab));
        EXPECT_EQ(tabs->currentIndex(), c.page) << c.typed;
        // Asks the dialog for its own focus widget, which Qt remembers even while another window
        // is active. QApplication::focusWidget would depend on the activation that is only waited
        // for below.
        EXPECT_EQ(m_dlg->focusWidget(), PageItem(c.page, c.id)) << c.typed;
        EXPECT_TRUE(
            QTest::qWaitFor([this] { return QApplication::activeWindow() == m_dlg.get(); }));
        // Mended again, so the next case starts clean.
        Retype(c.page, c.id, QStringLiteral("8"));
        // One value mends every case: 8 is even for width and height, positive as a frame rate and
        // not zero as a keyframe gap. Waiting for the warning to go keeps a late refresh from
        // reaching into the next case.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !Warnings().contains(expected); }));
    }
}

TEST_F(EncoderViewTest, EveryControlIsNamedAndLabelsAreBuddies) {
    Start();
    CEncoderView* view = OpenView();
    for (QWidget* control : view->findChildren<QWidget*>()) {
        // findChildren also returns the inner widgets that Qt builds inside combo boxes and lists.
        // Only direct children of the view that can take focus need a name here.
        if (control->focusPolicy() != Qt::NoFocus && !control->isWindow() &&
            control->parentWidget() == view) {
            EXPECT_FALSE(control->accessibleName().isEmpty()) << control->metaObject()->className();
        }
    }
    // Every label that names a control (the ones with a mnemonic) leads to it; the test
    // encode's status and file name are labels of their own. Three are the rate–quality
    // curve's: range, points and target.
    int buddies = 0;
    for (QLabel* label : view->findChildren<QLabel*>()) {
        // Chinese texts put the mnemonic in brackets after the words, as in 编码预览(&P), so this pair
        // of characters picks out the labels that lead to a control.
        if (label->text().contains(QStringLiteral("(&"))) {
            EXPECT_NE(label->buddy(), nullptr) << label->text().toStdString();
            buddies += label->buddy() != nullptr ? 1 : 0;
        }
    }
    // The exact number catches a label that lost its mnemonic and would otherwise slip past the
    // filter unnoticed. Adding or removing such a label means changing it.
    EXPECT_EQ(buddies, 8);
    EXPECT_EQ(InView<QComboBox>(CEncoderView::kContainerName)->accessibleName(),
              QStringLiteral("容器"));
    EXPECT_FALSE(m_dlg->GetDlgItem(mw::kEncoderView)->accessibleName().isEmpty());
}

TEST_F(EncoderViewTest, ImportAsksWhichPresetAndSaveWritesWhatItHolds) {
    const QString path = WriteProfileFile(ProfileSettings{});
    Start(path);
    OpenView();
    // Answers are queued before the click because the whole import runs inside it. The choice
    // counts presets from 0 without the heading: the recorded list starts with the question, so
    // answer 1 means CBR silent and not Web ABR.
    m_prompts.openAnswers = {test_files::DataPath("handbrake/two_presets.json")};
    m_prompts.choiceAnswers = {1};
    QTest::mouseClick(InView<QAbstractButton>(CEncoderView::kImportName), Qt::LeftButton);
    ASSERT_EQ(m_prompts.choices.size(), 1u);
    EXPECT_EQ(m_prompts.choices[0],
              (QStringList{QStringLiteral("文件中有多个预设，请选择一个："),
                           QStringLiteral("Web ABR"), QStringLiteral("CBR silent")}));
    EXPECT_EQ(m_prompts.openFilters,
              std::vector<QString>{QStringLiteral("HandBrake Presets(*.json)")});
    EXPECT_TRUE(m_prompts.saveChangesQuestions.empty()); // nothing to replace yet
    EXPECT_TRUE(QTest::qWaitFor([this] {
        return Command().contains(QStringLiteral(" -b:v 900k "));
    })) << Command().toStdString();

    // The import is an edit of the document: the file is untouched until Save.
    ProfileSettings back;
    ASSERT_TRUE(ReadProfileAt(ProfilePathOf(path), back));
    // Compares the whole settings and not just the bitrate, so an early write of another field
    // would be noticed as well.
    EXPECT_EQ(back, ProfileSettings{});
    QTest::mouseClick(qobject_cast<QAbstractButton*>(m_dlg->GetDlgItem(mw::kSave)), Qt::LeftButton);
    ASSERT_TRUE(ReadProfileAt(ProfilePathOf(path), back));
    EXPECT_EQ(back.common.name, "CBR silent");
    EXPECT_EQ(back.h264.rcMode, 4);
    EXPECT_EQ(back.h264.bitrate, 900);
    EXPECT_FALSE(back.common.framerateDefault);
    EXPECT_EQ(back.common.framerate, 25.0);

    // With edits in the pages, the import asks first; Cancel leaves everything.
    Retype(0, basic::kName, QStringLiteral("edited"));
    m_prompts.saveChangesAnswers = {IUserPrompts::SaveChangesAnswer::Cancel};
    QTest::mouseClick(InView<QAbstractButton>(CEncoderView::kImportName), Qt::LeftButton);
    // The Save above settled the first import, so this question comes from the retyped name alone.
    // The filter list still has its one entry from that import, which shows that the question
    // comes before the file dialog and that Cancel never reaches it.
    EXPECT_EQ(m_prompts.saveChangesQuestions.size(), 1u);
    EXPECT_EQ(m_prompts.openFilters.size(), 1u);
    EXPECT_EQ(qobject_cast<QLineEdit*>(PageItem(0, basic::kName))->text(),
              QStringLiteral("edited"));
}

// HandBrake's ten seconds of frames at 30 fps is beyond the page's 0–250: the import says
// so at once, and the page shows and keeps the 300 the preset holds.
TEST_F(EncoderViewTest, ImportSaysAtOnceWhatThePagesCannotShowAndKeepsIt) {
    const QString path = WriteProfileFile(ProfileSettings{});
    Start(path);
    OpenView();
    m_prompts.openAnswers = {test_files::DataPath("handbrake/beyond_the_pages.json")};
    QTest::mouseClick(InView<QAbstractButton>(CEncoderView::kImportName), Qt::LeftButton);
    ASSERT_EQ(m_prompts.notices.size(), 1u);
    // A notice is a list of lines, so contains asks for a whole line equal to this text. On the
    // command, which is one string, the same call looks for a part of it.
    EXPECT_TRUE(
        m_prompts.notices[0].contains(QStringLiteral("H264 配置 › 最大关键帧间隔: 300 超出 0–250")))
        << m_prompts.notices[0].join(QStringLiteral("\n")).toStdString();
    EXPECT_EQ(qobject_cast<QLineEdit*>(PageItem(1, h264::kMaxKeyInt))->text(),
              QStringLiteral("300"));
    // Save takes the value back out of the page, so cutting 300 to 250 on the way in or on the way
    // out would show in the file.
    QTest::mouseClick(qobject_cast<QAbstractButton*>(m_dlg->GetDlgItem(mw::kSave)), Qt::LeftButton);
    ProfileSettings back;
    ASSERT_TRUE(ReadProfileAt(ProfilePathOf(path), back));
    EXPECT_EQ(back.h264.maxKeyInt, 300);
}

// What the import dropped or changed is listed in the window's language, the setting's key
// and value as the file writes them; in English in the command-line tool's words.
TEST_F(EncoderViewTest, ImportListsWhatItDroppedOrChangedInTheWindowsLanguage) {
    Start();
    OpenView();
    const QString preset = test_files::DataPath("handbrake/two_pass_filters.json");
    m_prompts.openAnswers = {preset};
    QTest::mouseClick(InView<QAbstractButton>(CEncoderView::kImportName), Qt::LeftButton);
    ASSERT_EQ(m_prompts.notices.size(), 1u);
    // The first line is the heading and eleven settings follow. The lists are compared whole, so
    // an extra line, a missing one or a change of order fails too.
    EXPECT_EQ(
        m_prompts.notices[0],
        (QStringList{
            QStringLiteral("导入时以下设置被略去或改变："),
            QStringLiteral("VideoFramerateMode \"pfr\"：峰值帧率改为恒定帧率 23.976"),
            QStringLiteral("VideoTwoPass true：两遍编码已略去"),
            QStringLiteral("VideoTurboTwoPass true：快速第一遍已略去"),
            QStringLiteral("VideoTune \"fastdecode\"：配置文件只保存一个 tune，已略去"),
            QStringLiteral(
                "AudioMixdown \"dpl2\"：配置文件保留输入的声道（即 HandBrake 的混音 \"none\"）"),
            QStringLiteral("VideoOptionExtra ref=5：x264 选项已略去"),
            QStringLiteral("Mp4HttpOptimize false：配置文件生成的 MP4 "
                           "总把索引放在开头，便于边下载边播放"),
            QStringLiteral("PictureCropMode 0：裁剪已略去"),
            QStringLiteral("PictureDeinterlaceFilter \"deinterlace\"：去隔行滤镜已略去"),
            QStringLiteral("PictureDenoiseFilter \"hqdn3d\"：降噪滤镜已略去"),
            QStringLiteral("FileFormat \"av_mkv\"：容器格式已略去"),
        }));

    ASSERT_TRUE(CUiLanguage::Install(*qApp, UiLanguage::English));
    // Holds no object and exists for its deleter, which puts Chinese back when the scope ends,
    // even if an ASSERT returns early. A shared_ptr made from null with a deleter still calls it;
    // a unique_ptr would not.
    const std::shared_ptr<void> chinese(
        nullptr, [](void*) { CUiLanguage::Install(*qApp, UiLanguage::Chinese); });
    // The first import left unsaved edits, so the second one asks about them. DontSave lets it go
    // on to the file choice, for which the same preset is queued again.
    m_prompts.saveChangesAnswers = {IUserPrompts::SaveChangesAnswer::DontSave};
    m_prompts.openAnswers = {preset};
    QTest::mouseClick(InView<QAbstractButton>(CEncoderView::kImportName), Qt::LeftButton);
    ASSERT_EQ(m_prompts.notices.size(), 2u);
    const QStringList& english = m_prompts.notices[1];
    // Asserted and not just expected, because the lines below read up to index 11. Twelve is the
    // heading and eleven settings, as in the Chinese list.
    ASSERT_EQ(english.size(), 12);
    EXPECT_EQ(english[0], QStringLiteral("These settings were left out or changed on import:"));
    EXPECT_EQ(
        english[1],
        QStringLiteral("VideoFramerateMode \"pfr\": a peak rate becomes the constant rate 23.976"));
    EXPECT_EQ(english[5],
              QStringLiteral("AudioMixdown \"dpl2\": a profile keeps the input's channels "
                             "(HandBrake's mixdown \"none\")"));
    EXPECT_EQ(english[11], QStringLiteral("FileFormat \"av_mkv\": the container dropped"));
    // Covers the lines whose English text is not spelled out above: one left untranslated would
    // still hold Chinese characters.
    for (const QString& line : english) {
        EXPECT_FALSE(HasChineseText(line)) << line.toStdString();
    }
}

// A preset file that cannot be used says why in the window's words beneath the file's name.
TEST_F(EncoderViewTest, ABrokenPresetFileIsRefusedInTheWindowsWords) {
    struct Case {
        const char* text;
        const char* reason;
    };
    const Case cases[] = {
        {R"({"PresetName": "x", "VideoEncoder": 5})",
         "预设 \"x\"：VideoEncoder 应为字符串，实为 5"},
        {R"({"PresetName": "x", "AudioList": [{"AudioEncoder": {"a": 1}}]})",
         "预设 \"x\"：AudioEncoder 应为字符串，实为 对象"},
        {R"({"PresetName": "x", "AudioList": [7]})", "预设 \"x\"：AudioList 应为对象，实为 7"},
        {R"({"PresetName": "x", "VideoTune": "film", "VideoTune": "grain"})",
         "预设 \"x\"：键 \"VideoTune\" 出现了不止一次"},
        {R"({"PresetList": []})", "不是 HandBrake 预设文件：其 PresetList 中没有预设"},
        {R"([1, 2])", "不是 HandBrake 预设文件：其列表中没有预设"},
        {R"({"Folder": false})", "不是 HandBrake 预设文件：既没有 PresetList 也没有 PresetName"},
        {"<Profile/>",
         "不是 HandBrake 预设文件：JSON 格式有误，位于第 1 行第 1 列：此处应为一个值"},
    };
    Start();
    OpenView();
    const QString path = m_dir.filePath(QStringLiteral("broken.json"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ASSERT_TRUE(test_files::WriteBytes(path, c.text));
        // The dialog and the prompts serve all cases, so earlier messages are dropped and the
        // count of one below belongs to this case.
        m_prompts.messages.clear();
        m_prompts.openAnswers = {path};
        QTest::mouseClick(InView<QAbstractButton>(CEncoderView::kImportName), Qt::LeftButton);
        ASSERT_EQ(m_prompts.messages.size(), 1u);
        EXPECT_EQ(m_prompts.messages[0].text, QStringLiteral("无法导入 HandBrake 预设"));
        // Both values go into a single arg call, which fills the places in one pass, so a percent
        // sign and digit inside the path would not be taken for a place to fill.
        EXPECT_EQ(m_prompts.messages[0].reason,
                  QStringLiteral("文件：%1\n原因：%2").arg(path, QString::fromUtf8(c.reason)));
        // Notices are not cleared between cases, so this covers the earlier ones too: a refused
        // file must not produce a list of dropped settings.
        EXPECT_TRUE(m_prompts.notices.empty());
    }
}

// A preset file that cannot be read at all says why as a profile's refusal does.
TEST_F(EncoderViewTest, APresetFileThatCannotBeReadSaysWhyInTheWindowsWords) {
    const QString large = m_dir.filePath(QStringLiteral("large.json"));
    QFile file(large);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The size is 16 × 1,048,576 + 1 = 16,777,217 bytes. The operand is made a qint64 first, so
    // the shift and the sum are done in the type that resize takes.
    ASSERT_TRUE(file.resize((qint64{16} << 20) + 1)); // sparse: nothing is written
    file.close();
    struct Case {
        QString path;
        const char* reason;
    };
    // Three ways of failing before any content is looked at: a path that was never created, the
    // temporary folder itself and the oversized file. Each needs its own reason, not one general
    // refusal.
    const Case cases[] = {
        {m_dir.filePath(QStringLiteral("missing.json")), "文件不存在。"},
        {m_dir.path(), "这不是普通文件（而是文件夹、管道或设备）。"},
        {large, "文件太大，超出了可读取的大小上限。"},
    };
    Start();
    OpenView();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        m_prompts.messages.clear();
        m_prompts.openAnswers = {c.path};
        QTest::mouseClick(InView<QAbstractButton>(CEncoderView::kImportName), Qt::LeftButton);
        ASSERT_EQ(m_prompts.messages.size(), 1u);
        EXPECT_EQ(m_prompts.messages[0].text, QStringLiteral("无法导入 HandBrake 预设"));
        EXPECT_EQ(m_prompts.messages[0].reason,
                  QStringLiteral("文件：%1\n原因：%2").arg(c.path, QString::fromUtf8(c.reason)));
    }
}

TEST_F(EncoderViewTest, ImportWithoutADocumentMakesANewOne) {
    Start();
    OpenView();
    m_prompts.openAnswers = {test_files::DataPath("handbrake/two_presets.json")};
    m_prompts.choiceAnswers = {0};
    QTest::mouseClick(InView<QAbstractButton>(CEncoderView::kImportName), Qt::LeftButton);
    // The same title that Ctrl+N gives in the shortcut test: with no profile open, the import goes
    // into a new document that has no file yet.
    EXPECT_EQ(m_dlg->windowTitle(), QStringLiteral("Untitle - *"));
    EXPECT_EQ(qobject_cast<QLineEdit*>(PageItem(0, basic::kName))->text(),
              QStringLiteral("Web ABR"));
    EXPECT_TRUE(m_dlg->GetDlgItem(mw::kSave)->isEnabled());
    // The imported values are edits: closing asks about them.
    m_prompts.saveChangesAnswers = {IUserPrompts::SaveChangesAnswer::Cancel};
    m_dlg->reject();
    EXPECT_EQ(m_prompts.saveChangesQuestions.size(), 1u);
}

TEST_F(EncoderViewTest, ExportShowsWhatDoesNotTravelThenWritesThePresetFile) {
    ProfileSettings profile;
    profile.common.name = "calvaro view";
    profile.h264.bitrate = 1500;
    profile.aac.objectType = 1; // Main: HandBrake's AAC writes Low Complexity
    Start(WriteProfileFile(profile));
    OpenView();
    auto* exportButton = InView<QAbstractButton>(CEncoderView::kExportName);
    const QString target = m_dir.filePath(QStringLiteral("preset"));
    // Declining the list of lost settings has to end the export. The save answer is queued all the
    // same, so a file dialog opened by mistake would leave a request to be found.
    m_prompts.detailAnswers = {false};
    m_prompts.saveAnswers = {target};
    QTest::mouseClick(exportButton, Qt::LeftButton);
    ASSERT_EQ(m_prompts.confirmations.size(), 1u);
    EXPECT_EQ(
        m_prompts.confirmations[0],
        (QStringList{
            QStringLiteral("以下设置无法带入 HandBrake 预设："),
            QStringLiteral(
                "AAC 配置 › 复杂度: 1 在 HandBrake 中没有设置：其 AAC 编码器写 Low Complexity")}));
    EXPECT_TRUE(m_prompts.saveRequests.empty()); // cancelled before the file dialog

    m_prompts.detailAnswers = {true};
    // The file answer queued before the refused attempt was not used then, so this click takes it.
    QTest::mouseClick(exportButton, Qt::LeftButton);
    ASSERT_EQ(m_prompts.saveRequests.size(), 1u);
    EXPECT_EQ(m_prompts.saveRequests[0].proposedName, QStringLiteral("calvaro view.json"));
    EXPECT_EQ(m_prompts.saveRequests[0].filter, QStringLiteral("HandBrake Presets(*.json)"));
    // The chosen name was preset, without an extension, so the export has to add it and write
    // preset.json.
    const std::string written = test_files::ReadBytes(target + QStringLiteral(".json"));
    const QJsonObject preset = QJsonDocument::fromJson(QByteArray::fromStdString(written))
                                   .object()[QStringLiteral("PresetList")]
                                   .toArray()[0]
                                   .toObject();
    EXPECT_EQ(preset[QStringLiteral("PresetName")].toString(), QStringLiteral("calvaro view"));
    EXPECT_EQ(preset[QStringLiteral("VideoAvgBitrate")].toInt(), 1500);

    // A second export asks before replacing; No keeps the file.
    Retype(1, h264::kValue, QStringLiteral("2000"));
    m_prompts.detailAnswers = {true};
    // This answer already ends in .json and must be used as it is: the replace question below
    // names the path without a second extension.
    m_prompts.saveAnswers = {target + QStringLiteral(".json")};
    // The bitrate was changed to 2000 just before, so a file replaced in spite of No would differ
    // from the bytes kept earlier. With unchanged settings it could look untouched.
    m_prompts.replaceAnswers = {false};
    QTest::mouseClick(exportButton, Qt::LeftButton);
    EXPECT_EQ(m_prompts.replaceQuestions, std::vector<QString>{target + QStringLiteral(".json")});
    EXPECT_EQ(test_files::ReadBytes(target + QStringLiteral(".json")), written);
}

// A preset that cannot be written says why in the window's words, as a profile's save does.
TEST_F(EncoderViewTest, AnExportThatCannotBeWrittenSaysWhyInTheWindowsWords) {
    Start();
    OpenView();
    const QString target = m_dir.filePath(QStringLiteral("no such folder/preset.json"));
    m_prompts.detailAnswers = {true};
    m_prompts.saveAnswers = {target};
    QTest::mouseClick(InView<QAbstractButton>(CEncoderView::kExportName), Qt::LeftButton);
    // The export must not create the missing folder but report it. The expected path is put into
    // the platform's own separators, whereas the import messages are compared with the path as
    // given.
    ASSERT_EQ(m_prompts.messages.size(), 1u);
    EXPECT_EQ(m_prompts.messages[0].text, QStringLiteral("导出 HandBrake 预设失败"));
    EXPECT_EQ(m_prompts.messages[0].reason,
              QStringLiteral("文件：%1\n原因：要保存到的文件夹不存在。")
                  .arg(QDir::toNativeSeparators(target)));
}

TEST_F(EncoderViewTest, OpensBesideTheWindowClosesWithEscAndTabsInTheOrderSeen) {
    Start();
    CEncoderView* view = OpenView();
    ASSERT_NE(view, nullptr);
    // On the screen and clear of the main window, whose 编码预览 button stays visible.
    const QRect main = m_dlg->frameGeometry();
    // frameGeometry takes in the title bar and borders, so two windows whose frames overlap fail
    // even when their contents do not.
    const QRect beside = view->frameGeometry();
    EXPECT_FALSE(main.intersects(beside))
        << main.x() << "," << main.width() << " vs " << beside.x() << "," << beside.width()
        << " on " << view->screen()->availableGeometry().width();
    EXPECT_TRUE(view->screen()->availableGeometry().contains(beside));

    auto* importButton = InView<QWidget>(CEncoderView::kImportName);
    auto* exportButton = InView<QWidget>(CEncoderView::kExportName);
    EXPECT_LT(importButton->x(), exportButton->x());
    // The position on screen and the focus chain are set separately in Qt, so both are checked:
    // Import stands left of Export and Tab goes from it straight to Export.
    EXPECT_EQ(importButton->nextInFocusChain(), exportButton);

    // Esc must close the view alone. If the key also reached the main dialog, it would count there
    // as a request to close.
    QTest::keyClick(view, Qt::Key_Escape);
    EXPECT_FALSE(view->isVisible());
    EXPECT_TRUE(m_dlg->isVisible());
}

TEST_F(EncoderViewTest, DocumentShortcutsWorkFromTheView) {
    ProfileSettings profile;
    profile.common.name = "before";
    const QString path = WriteProfileFile(profile);
    Start(path);
    Retype(0, basic::kName, QStringLiteral("after"));
    CEncoderView* view = OpenView();
    ASSERT_NE(view, nullptr);
    // Shortcuts are matched in the active window, so the view has to be active before the keys are
    // sent. The name was edited before the view opened, so Ctrl+S finds an unsaved change waiting.
    view->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(view));
    QTest::keyClick(view, Qt::Key_S, Qt::ControlModifier);
    ProfileSettings saved;
    ASSERT_TRUE(ReadProfileAt(ProfilePathOf(path), saved));
    EXPECT_EQ(saved.common.name, "after");
    // Save As and Import ask for a file, New for nothing once saved: each from the view.
    QTest::keyClick(view, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(m_prompts.saveRequests.size(), 1u);
    // Activated again before each further shortcut, so the keys go to the view whichever window
    // the previous command left active.
    view->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(view));
    QTest::keyClick(view, Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(m_prompts.openFolders.size(), 1u);
    view->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(view));
    // Nothing has been edited since Ctrl+S stored the new name, so New can go straight to an empty
    // document without a question to answer.
    QTest::keyClick(view, Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(m_dlg->windowTitle(), QStringLiteral("Untitle - *"));
}

TEST_F(EncoderViewTest, ATextThatIsNotWhollyANumberIsWarnedNamingTheField) {
    struct Case {
        int page;
        int id;
        const char* typed;
        const char* warning;
    };
    // The number is read as far as it goes: 29,97 stops at the comma and counts as 29.00, 12o0
    // stops at the letter and counts as 12, and an empty field counts as 0. The frame rate is
    // shown with two decimals, sizes as whole numbers.
    const Case cases[] = {
        {0, basic::kFramerate, "29,97", "基本配置 › 帧率: “29,97”不是完整的数字，按 29.00 计"},
        {0, basic::kWidth, "12o0", "基本配置 › 视频宽度: “12o0”不是完整的数字，按 12 计"},
        {0, basic::kHeight, "", "基本配置 › 视频高度: “”不是完整的数字，按 0 计"},
    };
    ProfileSettings profile;
    profile.common.sizeDefault = false;
    profile.common.framerateDefault = false;
    Start(WriteProfileFile(profile));
    CEncoderView* view = OpenView();
    ASSERT_NE(view, nullptr);
    for (const Case& c : cases) {
        Retype(c.page, c.id, QString::fromUtf8(c.typed));
        if (QString::fromUtf8(c.typed).isEmpty()) {
            // Typing an empty text sent no keys and left the old text selected, so this one key
            // clears the field.
            QTest::keyClick(qobject_cast<QLineEdit*>(PageItem(c.page, c.id)), Qt::Key_Backspace);
        }
        view->UpdateNow();
        EXPECT_TRUE(Warnings().contains(QString::fromUtf8(c.warning))) << c.warning;
        // The field itself says it too, to the eye and to a screen reader.
        auto* edit = qobject_cast<QLineEdit*>(PageItem(c.page, c.id));
        // Drops the page and field name up to the first colon and space. From 基本配置 › 帧率:
        // “29,97”不是完整的数字，按 29.00 计 the part from the opening quote on remains, since the field
        // need not name itself.
        const QString note = QString::fromUtf8(c.warning).section(QStringLiteral(": "), 1);
        EXPECT_EQ(edit->toolTip(), note);
        EXPECT_EQ(edit->accessibleDescription(), note);
        // Only the presence of a style is checked, so the look of the mark can change without
        // touching this test.
        EXPECT_FALSE(edit->styleSheet().isEmpty());
    }
    // Typed whole again: no warning and no mark.
    Retype(0, basic::kFramerate, QStringLiteral("29.97"));
    Retype(0, basic::kWidth, QStringLiteral("1200"));
    Retype(0, basic::kHeight, QStringLiteral("700"));
    view->UpdateNow();
    // Looks for this one phrase and not for an empty list, so other warnings about the new values
    // do not matter here.
    EXPECT_TRUE(Warnings().filter(QStringLiteral("不是完整的数字")).isEmpty())
        << Warnings().join('\n').toStdString();
    EXPECT_TRUE(qobject_cast<QLineEdit*>(PageItem(0, basic::kFramerate))->toolTip().isEmpty());
    EXPECT_TRUE(qobject_cast<QLineEdit*>(PageItem(0, basic::kFramerate))->styleSheet().isEmpty());
}

} // namespace
