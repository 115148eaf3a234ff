/*
 * Drives the editor's test encode from the outside, with clicks, typed keys and a real FFmpeg, and
 * checks what a person would then see, keep or find left on disk. A test opens the editor on a
 * profile through the fixture, sets the length, starts the encode, waits for the panel to stop
 * running, then reads the report through Row or the status, reason and notes texts. Answers to
 * file dialogs are queued in m_prompts before the click that asks for them, and the same object
 * records what the window said. The cancel and close tests share StartLongEncode, then use
 * FfmpegChildren and TempEntries to show that process and files are gone. Outside the test that
 * switches languages, expected window texts are Chinese, so that test puts Chinese back.
 */
#include "../support/cli_process.h"
#include "../support/ffprobe_checks.h"
#include "../support/required_tools.h"
#include "platform/dialog_builder.h"
#include "platform/ui_language.h"
#include "res/editor_templates.h"
#include "res/page_templates.h"
#include "test_encode_fixture.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabBar>
#include <unistd.h>

// The window's test encode with the real FFmpeg: the table, the marks, cancel and close.
namespace {

// One report row as shown on screen, copied out as text so that it stays valid after the table is
// refilled or destroyed.
struct RowTexts {
    QString asked;
    QString got;
    QString miss;
    bool marked = false; // the warning icon
};

// The FFmpeg processes this test process started that still exist, zombies included.
int FfmpegChildren() {
    // Reads /proc, so it works on Linux only. A zombie keeps its name and parent until it is
    // waited for, so a count of 0 means that the child has ended and has also been reaped.
    int count = 0;
    const QString self = QString::number(getpid());
    for (const QString& pid : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        // Folders in /proc that belong to no process have no stat file to open, and a process may
        // end between the listing and this open. Neither is an error here.
        if (!stat.open(QIODevice::ReadOnly)) {
            continue;
        }
        // "pid (comm) state ppid ...": comm may hold spaces, so read after its ')'.
        const QString line = QString::fromUtf8(stat.readAll());
        // For "4242 (ffmpeg) S 4200 ..." open is 5 and close is 12, so comm is the 6 characters
        // from 6 on, "ffmpeg". The rest starts at 14, past the bracket and the space, and splits
        // into "S", "4200" and so on, which puts the parent's id at rest[1].
        const qsizetype open = line.indexOf(QLatin1Char('('));
        // Searched from the end, because the name itself may contain a closing bracket, while the
        // fields after it are a state letter and numbers.
        const qsizetype close = line.lastIndexOf(QLatin1Char(')'));
        const QString comm = line.mid(open + 1, close - open - 1);
        const QStringList rest = line.mid(close + 2).split(QLatin1Char(' '));
        // Only direct children count: a process started by a child has another parent id. The size
        // check keeps rest[1] in range when the line came back empty or cut short.
        if (comm == QStringLiteral("ffmpeg") && rest.size() > 1 && rest[1] == self) {
            ++count;
        }
    }
    return count;
}

class TestEncodePanelEncodeTest : public TestEncodeFixture {
protected:
    void SetUp() override { REQUIRE_TOOLS("ffmpeg", "ffprobe"); }

    // A fast profile: a quick x264 preset that still uses CABAC (x264 calls what ultrafast
    // makes Constrained Baseline, whatever profile is asked), 30 fps at 320x240.
    static ProfileSettings Small() {
        ProfileSettings profile;
        // With both "same as input" flags off, the size and rate below are what the profile asks
        // for. Tests rely on these numbers: 320x240 is the 4:3 of the stretched picture, and 30
        // fps over 2 seconds gives the 60 frames of the pattern encode.
        profile.common.sizeDefault = false;
        profile.common.width = 320;
        profile.common.height = 240;
        profile.common.framerateDefault = false;
        profile.common.framerate = 30;
        profile.h264.bPreset = true;
        profile.h264.preset = 1; // superfast
        return profile;
    }

    // The report's row named fact; empty texts when there is none.
    RowTexts Row(const QString& fact) const {
        auto* table = InPanel<QTableWidget>(CTestEncodePanel::kReportName);
        for (int row = 0; row < table->rowCount(); ++row) {
            // The fact is matched by its whole text in the window's language, and the first match
            // wins.
            if (table->item(row, CTestEncodePanel::kFactColumn)->text() == fact) {
                QTableWidgetItem* miss = table->item(row, CTestEncodePanel::kMissColumn);
                return {table->item(row, CTestEncodePanel::kAskedColumn)->text(),
                        table->item(row, CTestEncodePanel::kGotColumn)->text(), miss->text(),
                        !miss->icon().isNull()};
            }
        }
        // The ASSERT macros return nothing and so cannot be used in a function with a result. This
        // records the failure and lets the test go on with empty texts.
        ADD_FAILURE() << "no row " << fact.toStdString();
        return {};
    }

    // Starts a long encode of the pattern at its own 720p and waits until FFmpeg has made
    // its first frames.
    void StartLongEncode() {
        // Size and rate stay at their defaults here, unlike in Small, so that the encoder has
        // enough work to be still busy when a test interrupts it.
        ProfileSettings profile;
        profile.h264.bPreset = true;
        profile.h264.preset = 8; // veryslow: minutes for what is asked
        ASSERT_NO_FATAL_FAILURE(Open(profile));
        ASSERT_NO_FATAL_FAILURE(SetSeconds(600));
        Click(CTestEncodePanel::kStartName);
        ASSERT_TRUE(m_panel->IsRunning());
        auto* progress = InPanel<QProgressBar>(CTestEncodePanel::kProgressName);
        // The progress text mentions frames only once the encode has got going, so an interruption
        // after this point hits a working FFmpeg and not one that is just starting.
        ASSERT_TRUE(QTest::qWaitFor([&] { return progress->text().contains(QStringLiteral("帧")); },
                                    60000));
        // These three checks give the later ones their meaning: finding no process and no file
        // afterwards proves something only if both were there before. Call this inside
        // ASSERT_NO_FATAL_FAILURE, since a failed ASSERT leaves only this function.
        ASSERT_TRUE(m_panel->IsRunning());
        ASSERT_EQ(FfmpegChildren(), 1);
        ASSERT_FALSE(TempEntries().isEmpty());
    }
};

TEST_F(TestEncodePanelEncodeTest, PatternEncodeShowsWhatTheProfileAskedAndKeepsTheOutput) {
    ProfileSettings profile = Small();
    profile.h264.profile = 1; // main
    ASSERT_NO_FATAL_FAILURE(Open(profile));
    // The container the view shows is the one encoded into.
    auto* container = m_view->findChild<QComboBox*>(QLatin1String(CEncoderView::kContainerName));
    // The Down key picks the entry after the current one. The test stops if that is not mkv,
    // because the container row and the proposed file name below depend on it.
    container->setFocus();
    QTest::keyClick(container, Qt::Key_Down);
    ASSERT_EQ(container->currentText(), QStringLiteral("mkv"));
    ASSERT_NO_FATAL_FAILURE(SetSeconds(2));
    Click(CTestEncodePanel::kStartName);
    // Read straight after the click, before the test waits for anything, so the buttons must have
    // changed over within the click itself.
    EXPECT_FALSE(InPanel<QAbstractButton>(CTestEncodePanel::kStartName)->isEnabled());
    EXPECT_TRUE(InPanel<QAbstractButton>(CTestEncodePanel::kCancelName)->isEnabled());
    ASSERT_TRUE(WaitForEnd());
    EXPECT_EQ(Status(), QStringLiteral("全部达到要求。"));
    EXPECT_TRUE(InPanel<QAbstractButton>(CTestEncodePanel::kStartName)->isEnabled());
    EXPECT_FALSE(InPanel<QAbstractButton>(CTestEncodePanel::kCancelName)->isEnabled());
    EXPECT_EQ(InPanel<QProgressBar>(CTestEncodePanel::kProgressName)->value(), 100);
    // Once done, the bar no longer says the output is being measured.
    EXPECT_TRUE(InPanel<QProgressBar>(CTestEncodePanel::kProgressName)
                    ->text()
                    .startsWith(QStringLiteral("100% · ")))
        << InPanel<QProgressBar>(CTestEncodePanel::kProgressName)->text().toStdString();

    const RowTexts size = Row(QStringLiteral("画面尺寸"));
    EXPECT_EQ(size.got, QStringLiteral("320x240"));
    EXPECT_EQ(size.miss, QStringLiteral("达到"));
    EXPECT_FALSE(size.marked);
    EXPECT_EQ(Row(QStringLiteral("容器")).got, QStringLiteral("mkv"));
    EXPECT_EQ(Row(QStringLiteral("帧率")).got, QStringLiteral("30/1"));
    // 2 seconds at 30 frames a second.
    EXPECT_EQ(Row(QStringLiteral("帧数")).got, QStringLiteral("60"));
    const RowTexts h264Profile = Row(QStringLiteral("H264 档次"));
    EXPECT_EQ(h264Profile.got, QStringLiteral("Main"));
    EXPECT_EQ(h264Profile.miss, QStringLiteral("达到"));
    EXPECT_EQ(Row(QStringLiteral("视频编码")).got, QStringLiteral("h264"));
    EXPECT_EQ(Row(QStringLiteral("音频编码")).got, QStringLiteral("aac"));
    // The output against the pattern, scaled back to its 1280x720, with no verdict.
    for (const char16_t* fact :
         {u"SSIM（全部）", u"SSIM（dB）", u"PSNR（Y，dB）", u"PSNR（平均，dB）"}) {
        // Quality is measured but not judged: the asked column says so, the miss column stays
        // empty and no icon is set, whatever the figure is.
        const RowTexts quality = Row(QString::fromUtf16(fact));
        EXPECT_EQ(quality.asked, QStringLiteral("不评判"));
        EXPECT_FALSE(quality.got.isEmpty());
        EXPECT_EQ(quality.miss, QString());
        EXPECT_FALSE(quality.marked);
    }
    EXPECT_TRUE(Row(QStringLiteral("PSNR（Y，dB）")).got.endsWith(QStringLiteral(" dB")));
    EXPECT_EQ(Row(QStringLiteral("按输入尺寸比较（输出已缩放回）")).got,
              QStringLiteral("1280x720"));

    // Kept where the person says, whole, and playable.
    const QString kept = m_dir.filePath(QStringLiteral("kept.mkv"));
    // The fake gives this path when the click below asks where to save, so it has to be set first.
    m_prompts.saveAnswers = {kept};
    Click(CTestEncodePanel::kSaveOutputName);
    ASSERT_EQ(m_prompts.saveRequests.size(), 1U);
    EXPECT_EQ(m_prompts.saveRequests[0].proposedName, QStringLiteral("test-encode.mkv"));
    EXPECT_TRUE(m_prompts.messages.empty());
    // Probes the saved copy itself instead of trusting the report, which was made from the output
    // before it was kept.
    const std::vector<QJsonObject> streams = StreamsOf(Probe({"-show_streams"}, kept));
    const QJsonObject* video = StreamOf(streams, "video");
    ASSERT_NE(video, nullptr);
    EXPECT_EQ((*video)["width"].toInt(), 320);
    EXPECT_EQ((*video)["profile"].toString(), QStringLiteral("Main"));
}

TEST_F(TestEncodePanelEncodeTest, KeepingTheOutputWhereNoFileCanBeSaysWhy) {
    ASSERT_NO_FATAL_FAILURE(Open(Small()));
    ASSERT_NO_FATAL_FAILURE(SetSeconds(1));
    Click(CTestEncodePanel::kStartName);
    ASSERT_TRUE(WaitForEnd());
    // The folder in this path is never created, so the encode succeeds and only keeping its output
    // fails.
    const QString nowhere = m_dir.filePath(QStringLiteral("no such folder/kept.mp4"));
    m_prompts.saveAnswers = {nowhere};
    Click(CTestEncodePanel::kSaveOutputName);
    ASSERT_EQ(m_prompts.messages.size(), 1U);
    EXPECT_EQ(m_prompts.messages[0].text, QStringLiteral("无法保存试编码的输出"));
    // In the window's words for a file that cannot be written, as a profile's save says it.
    EXPECT_EQ(m_prompts.messages[0].reason,
              QStringLiteral("文件：%1\n原因：要保存到的文件夹不存在。")
                  .arg(QDir::toNativeSeparators(nowhere)));
    // The failed save must not create the folder or leave a partial file behind.
    EXPECT_FALSE(QFileInfo::exists(nowhere));
}

TEST_F(TestEncodePanelEncodeTest, AStillPictureMissesTheBitrateAndTheRowIsMarked) {
    const QString still = m_dir.filePath(QStringLiteral("gray.mkv"));
    // Two seconds of one flat colour, which x264 codes in very few bits, so the average stays far
    // below the 5000 kbit/s asked for.
    const ProcessResult made =
        RunProcess(QStringLiteral("ffmpeg"), {"-nostdin", "-loglevel", "error", "-f", "lavfi", "-i",
                                              "color=c=gray:size=320x240:rate=25", "-t", "2",
                                              "-c:v", "libx264", "-preset", "ultrafast", still});
    ASSERT_EQ(made.exitCode, 0) << made.err;
    ProfileSettings profile;
    profile.common.enableAudio = false;
    profile.h264.bitrate = 5000; // ABR, far more than a flat picture needs
    profile.h264.bPreset = true;
    profile.h264.preset = 0;
    ASSERT_NO_FATAL_FAILURE(Open(profile));
    m_prompts.openAnswers = {still};
    Click(CTestEncodePanel::kChooseFileName);
    EXPECT_EQ(InPanel<QLabel>(CTestEncodePanel::kFileLabelName)->text(),
              QStringLiteral("gray.mkv"));
    ASSERT_NO_FATAL_FAILURE(SetSeconds(2));
    Click(CTestEncodePanel::kStartName);
    ASSERT_TRUE(WaitForEnd());

    const RowTexts bitrate = Row(QStringLiteral("视频平均码率"));
    EXPECT_TRUE(bitrate.miss.startsWith(QStringLiteral("未达到：低于 ")))
        << bitrate.miss.toStdString();
    EXPECT_TRUE(bitrate.marked);
    const RowTexts size = Row(QStringLiteral("画面尺寸"));
    // The profile sets no size, so the report asks for the input's own size and says where that
    // number came from.
    EXPECT_EQ(size.asked, QStringLiteral("320x240（同输入）"));
    EXPECT_EQ(size.got, QStringLiteral("320x240"));
    EXPECT_FALSE(size.marked);
    // Only the start is compared, since the number of missed rows that follows depends on how the
    // encode turned out.
    EXPECT_TRUE(Status().startsWith(QStringLiteral("有 "))) << Status().toStdString();
}

TEST_F(TestEncodePanelEncodeTest, CancelStopsAtOnceAndLeavesNothing) {
    ASSERT_NO_FATAL_FAILURE(StartLongEncode());
    Click(CTestEncodePanel::kCancelName);
    EXPECT_FALSE(m_panel->IsRunning());
    // The panel counts as stopped as soon as the click returns, but the process may take a moment
    // to end and be reaped, hence the wait.
    EXPECT_TRUE(QTest::qWaitFor([] { return FfmpegChildren() == 0; }, 10000));
    EXPECT_TRUE(QTest::qWaitFor([this] { return Status() == QStringLiteral("已取消。"); }, 10000));
    EXPECT_EQ(TempEntries(), QStringList());
    EXPECT_TRUE(InPanel<QAbstractButton>(CTestEncodePanel::kStartName)->isEnabled());
    EXPECT_FALSE(InPanel<QAbstractButton>(CTestEncodePanel::kSaveOutputName)->isEnabled());
    // A cancelled encode gives no report, not even a partial one.
    EXPECT_EQ(InPanel<QTableWidget>(CTestEncodePanel::kReportName)->rowCount(), 0);
}

TEST_F(TestEncodePanelEncodeTest, ClosingTheViewOrTheEditorStopsTheEncodeAskingNothing) {
    enum class Way { CloseView, HideView, DestroyEditor };
    for (const Way way : {Way::CloseView, Way::HideView, Way::DestroyEditor}) {
        // Names the way in a failure message, as the checks after the switch are shared by the
        // three.
        SCOPED_TRACE(static_cast<int>(way));
        ASSERT_NO_FATAL_FAILURE(StartLongEncode());
        switch (way) {
        case Way::CloseView:
            m_view->close();
            EXPECT_FALSE(m_panel->IsRunning());
            break;
        case Way::HideView:
            m_view->hide();
            EXPECT_FALSE(m_panel->IsRunning());
            break;
        case Way::DestroyEditor:
            // The view and the panel are children of the editor and go with it, so m_view and
            // m_panel point at nothing from here on. That is why this case does not ask IsRunning.
            m_dlg.reset();
            break;
        }
        EXPECT_TRUE(QTest::qWaitFor([] { return FfmpegChildren() == 0; }, 10000));
        EXPECT_EQ(TempEntries(), QStringList());
        EXPECT_TRUE(m_prompts.saveChangesQuestions.empty());
        EXPECT_TRUE(m_prompts.messages.empty());
        // Open builds the new editor before its assignment destroys the old one, so without this
        // two would exist for a moment in the next round. After DestroyEditor it does nothing.
        m_dlg.reset();
    }
}

TEST_F(TestEncodePanelEncodeTest, AnOddWidthShowsFfmpegsReasonToSelectAndCopy) {
    ProfileSettings profile = Small();
    profile.common.width = 321;
    ASSERT_NO_FATAL_FAILURE(Open(profile));
    ASSERT_NO_FATAL_FAILURE(SetSeconds(1));
    Click(CTestEncodePanel::kStartName);
    ASSERT_TRUE(WaitForEnd());
    auto* reason = InPanel<QPlainTextEdit>(CTestEncodePanel::kReasonName);
    EXPECT_TRUE(reason->isVisible());
    // Being read-only does not imply that the text can be selected from the keyboard, so that flag
    // is checked on its own.
    EXPECT_TRUE(reason->isReadOnly());
    EXPECT_TRUE(reason->textInteractionFlags().testFlag(Qt::TextSelectableByKeyboard));
    EXPECT_TRUE(reason->toPlainText().contains(QStringLiteral("divisible by 2")))
        << reason->toPlainText().toStdString();
    EXPECT_TRUE(Status().startsWith(QStringLiteral("ffmpeg 失败"))) << Status().toStdString();
    EXPECT_FALSE(InPanel<QAbstractButton>(CTestEncodePanel::kSaveOutputName)->isEnabled());
    EXPECT_EQ(TempEntries(), QStringList());
    // Selected with the keyboard and copied, as a person would.
    reason->setFocus();
    QTest::keyClick(reason, Qt::Key_A, Qt::ControlModifier);
    // Sizes are compared, not texts: Qt separates the lines of a selection with U+2029 where
    // toPlainText has a newline. Each is one character, so the lengths agree when all is selected.
    EXPECT_EQ(reason->textCursor().selectedText().size(), reason->toPlainText().size());
}

// ffprobe's own lines stay as it wrote them; where they name the input, the window names it
// in its language.
TEST_F(TestEncodePanelEncodeTest, AToolsLinesNameTheInputInTheWindowsLanguage) {
    const QString text = m_dir.filePath(QStringLiteral("notes.txt"));
    {
        // The inner block closes the file, so its text is on disk before ffprobe reads it.
        QFile file(text);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not a film\n");
    }
    struct Case {
        UiLanguage language;
        const char* status;
        const char* line;
    };
    const Case cases[] = {
        {UiLanguage::Chinese, "ffprobe 失败，原因：",
         "输入文件: Invalid data found when processing input"},
        {UiLanguage::English,
         "ffprobe failed:", "the input: Invalid data found when processing input"},
    };
    for (const Case& c : cases) {
        // The language is installed before Open, so that the window is built with its texts.
        ASSERT_TRUE(CUiLanguage::Install(*qApp, c.language));
        ASSERT_NO_FATAL_FAILURE(Open(Small()));
        ASSERT_NO_FATAL_FAILURE(SetSeconds(1));
        m_prompts.openAnswers = {text};
        Click(CTestEncodePanel::kChooseFileName);
        Click(CTestEncodePanel::kStartName);
        ASSERT_TRUE(WaitForEnd());
        EXPECT_EQ(Status(), QString::fromUtf8(c.status));
        const QString reason =
            InPanel<QPlainTextEdit>(CTestEncodePanel::kReasonName)->toPlainText();
        // One whole line has to match, so extra words before or after the expected text would fail
        // the test.
        EXPECT_TRUE(reason.split(u'\n').contains(QString::fromUtf8(c.line)))
            << reason.toStdString();
        // The path under which the tool was handed the input means nothing to a person and must
        // not show through.
        EXPECT_FALSE(reason.contains(QStringLiteral("/dev/fd/"))) << reason.toStdString();
    }
    // The language belongs to the application and outlasts this test, and the tests after it
    // compare Chinese texts.
    CUiLanguage::Install(*qApp, UiLanguage::Chinese);
}

// A report is for the profile it was made with: an edit, another container or New mark
// it as no longer current; going back to that profile makes it current again.
TEST_F(TestEncodePanelEncodeTest, AReportForAProfileThatChangedSinceIsMarkedAsSuch) {
    ASSERT_NO_FATAL_FAILURE(Open(Small()));
    ASSERT_NO_FATAL_FAILURE(SetSeconds(1));
    Click(CTestEncodePanel::kStartName);
    ASSERT_TRUE(WaitForEnd());
    auto* stale = InPanel<QLabel>(CTestEncodePanel::kStaleName);
    auto* table = InPanel<QTableWidget>(CTestEncodePanel::kReportName);
    EXPECT_FALSE(stale->isVisible());
    EXPECT_TRUE(table->accessibleDescription().isEmpty());

    // The width on the Basic page, as a person types it.
    auto* tabs = qobject_cast<QTabBar*>(m_dlg->GetDlgItem(main_window_ids::kTab));
    auto* width = tabs->tabData(0).value<QWidget*>()->findChild<QLineEdit*>(
        ControlObjectName(basic_page_ids::kWidth));
    width->setFocus();
    width->selectAll();
    QTest::keyClicks(width, QStringLiteral("640"));
    // Called after each edit in the editor and before the mark is read, so the test need not wait
    // for the view to catch up. The container changes below are made in the view itself and need
    // no such call.
    m_view->UpdateNow();
    EXPECT_TRUE(stale->isVisible());
    EXPECT_EQ(
        stale->text(),
        QStringLiteral("配置已更改：以下结果是更改前的配置得到的，不代表当前配置。请重新试编码。"));
    // The table carries the same words for a screen reader, which would otherwise read old results
    // with no warning.
    EXPECT_EQ(table->accessibleDescription(), stale->text());

    width->selectAll();
    // The width is again the one the report was made with, so the mark goes away without a new
    // encode.
    QTest::keyClicks(width, QStringLiteral("320"));
    m_view->UpdateNow();
    EXPECT_FALSE(stale->isVisible());

    auto* container = m_view->findChild<QComboBox*>(QLatin1String(CEncoderView::kContainerName));
    container->setCurrentIndex(1);
    EXPECT_TRUE(stale->isVisible());
    container->setCurrentIndex(0);
    EXPECT_FALSE(stale->isVisible());

    // The shortcut belongs to the editor's window, so that is made active first. Width and
    // container are back to their first values by now, so the mark can come only from New.
    m_dlg->activateWindow();
    QTest::keyClick(m_dlg.get(), Qt::Key_N, Qt::ControlModifier);
    m_view->UpdateNow();
    EXPECT_TRUE(stale->isVisible());
}

// A vertical clip through a fixed landscape size: the window names the missed row beside
// the count and says the picture is stretched.
TEST_F(TestEncodePanelEncodeTest, AStretchedPictureIsNamedAndSaid) {
    const QString clip = m_dir.filePath(QStringLiteral("vertical.mp4"));
    const ProcessResult made =
        RunProcess(QStringLiteral("ffmpeg"),
                   {"-nostdin", "-v", "error", "-f", "lavfi", "-i",
                    "testsrc2=size=180x320:rate=30:duration=1", "-pix_fmt", "yuv420p", clip});
    ASSERT_EQ(made.exitCode, 0) << made.err;
    ASSERT_NO_FATAL_FAILURE(Open(Small()));
    m_prompts.openAnswers = {clip};
    Click(CTestEncodePanel::kChooseFileName);
    ASSERT_NO_FATAL_FAILURE(SetSeconds(1));
    Click(CTestEncodePanel::kStartName);
    ASSERT_TRUE(WaitForEnd());
    // 180x320 is 9:16 and the fixed 320x240 is 4:3, so the shape is the one miss. The size row is
    // met, because 320x240 is exactly what the profile asked for.
    EXPECT_EQ(Status(), QStringLiteral("有 1 项未达到要求。\n未达到：显示宽高比"));
    auto* notes = InPanel<QLabel>(CTestEncodePanel::kNotesName);
    EXPECT_TRUE(notes->isVisible());
    EXPECT_EQ(notes->text(), QStringLiteral("画面被拉伸：输入为 9:16，输出为 4:3。"));
    const RowTexts shape = Row(QStringLiteral("显示宽高比"));
    EXPECT_EQ(shape.asked, QStringLiteral("9:16（同输入）"));
    EXPECT_EQ(shape.got, QStringLiteral("4:3"));
    EXPECT_TRUE(shape.marked);
    // Square pixels show that the picture really was stretched: the output does not keep the 9:16
    // shape through a pixel ratio of its own.
    EXPECT_EQ(Row(QStringLiteral("像素宽高比")).got, QStringLiteral("1:1"));
}

// FFmpeg's reason wraps in the panel's width: nothing of it lies beyond a sideways scroll.
TEST_F(TestEncodePanelEncodeTest, FfmpegsReasonWrapsToThePanel) {
    ProfileSettings odd = Small();
    odd.common.width = 321; // x264 takes even widths only
    ASSERT_NO_FATAL_FAILURE(Open(odd));
    m_view->resize(420, m_view->height());
    ASSERT_NO_FATAL_FAILURE(SetSeconds(1));
    Click(CTestEncodePanel::kStartName);
    ASSERT_TRUE(WaitForEnd());
    auto* reason = InPanel<QPlainTextEdit>(CTestEncodePanel::kReasonName);
    ASSERT_TRUE(reason->isVisible());
    // Lets the pending resize and layout happen, so that the widths read below are those of the
    // narrowed panel.
    QApplication::processEvents();
    const QFontMetrics metrics(reason->font());
    qsizetype longest = 0;
    for (const QString& line : reason->toPlainText().split(QLatin1Char('\n'))) {
        longest = std::max<qsizetype>(longest, metrics.horizontalAdvance(line));
    }
    // Guards the check below: if the longest line fitted the view anyway, a missing scroll range
    // would say nothing about wrapping.
    ASSERT_GT(longest, reason->viewport()->width()) << reason->toPlainText().toStdString();
    EXPECT_EQ(reason->horizontalScrollBar()->maximum(), 0);
}

} // namespace
