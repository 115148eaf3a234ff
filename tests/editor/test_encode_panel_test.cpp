/*
 * Drives the test-encode panel's controls with mouse and keys and reads back its labels, button
 * states and the command shown beside it. The fake prompts stand in for the file chooser: a path
 * put in openAnswers is what the next choose click receives, and a click with no answer waiting
 * counts as cancelled. Each request is recorded, so openFilters and openFolders show whether the
 * chooser was reached and where it would have opened.
 */
#include "editor/recent_folder.h"
#include "test_encode_fixture.h"

#include <QClipboard>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QRadioButton>

// The test encode's controls, and what the panel says when FFmpeg is missing; no
// encode runs here.
namespace {

// Adds nothing to the fixture. Unlike the suite with real encodes it asks for no tools, so these
// tests also run where FFmpeg is not installed.
class TestEncodePanelTest : public TestEncodeFixture {};

TEST_F(TestEncodePanelTest, StartsFromThePatternAndTenSecondsEveryControlNamed) {
    ASSERT_NO_FATAL_FAILURE(Open(ProfileSettings{}));
    EXPECT_EQ(m_panel->title(), QStringLiteral("试编码"));
    EXPECT_TRUE(InPanel<QRadioButton>(CTestEncodePanel::kPatternName)->isChecked());
    EXPECT_EQ(InPanel<QRadioButton>(CTestEncodePanel::kPatternName)->text(),
              QStringLiteral("测试图案和音调"));
    auto* seconds = InPanel<QSpinBox>(CTestEncodePanel::kSecondsName);
    EXPECT_EQ(seconds->value(), 10);
    EXPECT_EQ(seconds->minimum(), 1);
    EXPECT_EQ(seconds->maximum(), 3600);
    EXPECT_EQ(seconds->accessibleName(), QStringLiteral("时长"));
    EXPECT_TRUE(InPanel<QAbstractButton>(CTestEncodePanel::kStartName)->isEnabled());
    EXPECT_FALSE(InPanel<QAbstractButton>(CTestEncodePanel::kCancelName)->isEnabled());
    EXPECT_FALSE(InPanel<QAbstractButton>(CTestEncodePanel::kSaveOutputName)->isEnabled());

    auto* report = InPanel<QTableWidget>(CTestEncodePanel::kReportName);
    EXPECT_EQ(report->accessibleName(), QStringLiteral("要求 / 实际"));
    QStringList headers;
    for (int column = 0; column < report->columnCount(); ++column) {
        headers.append(report->horizontalHeaderItem(column)->text());
    }
    EXPECT_EQ(headers, (QStringList{QStringLiteral("项目"), QStringLiteral("要求"),
                                    QStringLiteral("实际"), QStringLiteral("差距")}));
    for (QWidget* control : m_panel->findChildren<QWidget*>()) {
        // Holds only for the panel's own children that can take the focus. Inner parts, such as
        // the line edit inside the spin box, have another parent and are left out.
        if (control->focusPolicy() != Qt::NoFocus && control->parentWidget() == m_panel) {
            EXPECT_FALSE(control->objectName().isEmpty()) << control->metaObject()->className();
            EXPECT_FALSE(control->accessibleName().isEmpty())
                << control->objectName().toStdString();
        }
    }
}

TEST_F(TestEncodePanelTest, AChosenFileIsShownByNameAndAFileWithoutOneCannotStart) {
    ASSERT_NO_FATAL_FAILURE(Open(ProfileSettings{}));
    auto* start = InPanel<QAbstractButton>(CTestEncodePanel::kStartName);
    // With the media file option picked and no file chosen yet there is nothing to encode, so
    // Start must be off.
    QTest::mouseClick(InPanel<QRadioButton>(CTestEncodePanel::kMediaFileName), Qt::LeftButton);
    EXPECT_FALSE(start->isEnabled());

    Click(CTestEncodePanel::kChooseFileName); // the dialog cancelled
    // The request was recorded, so Start stays disabled because of the cancelled dialog and not
    // because the click went nowhere.
    ASSERT_EQ(m_prompts.openFilters.size(), 1U);
    EXPECT_FALSE(start->isEnabled());

    // No file is made at this path: its name alone is enough for the label and for Start.
    const QString clip = m_dir.filePath(QStringLiteral("holiday clip.mkv"));
    m_prompts.openAnswers = {clip};
    Click(CTestEncodePanel::kChooseFileName);
    EXPECT_EQ(InPanel<QLabel>(CTestEncodePanel::kFileLabelName)->text(),
              QStringLiteral("holiday clip.mkv"));
    EXPECT_TRUE(InPanel<QRadioButton>(CTestEncodePanel::kMediaFileName)->isChecked());
    EXPECT_TRUE(start->isEnabled());

    QTest::mouseClick(InPanel<QRadioButton>(CTestEncodePanel::kPatternName), Qt::LeftButton);
    EXPECT_TRUE(start->isEnabled());
}

TEST_F(TestEncodePanelTest, MissingFfmpegSaysWhichPackageAndTheViewGoesOn) {
    ASSERT_NO_FATAL_FAILURE(Open(ProfileSettings{}));
    const QString empty = m_dir.filePath(QStringLiteral("no tools"));
    ASSERT_TRUE(QDir().mkpath(empty));
    // An empty folder to look for the tools in hides FFmpeg even on a machine that has it.
    m_panel->SetToolFolder(empty);
    Click(CTestEncodePanel::kStartName);
    ASSERT_TRUE(WaitForEnd());
    EXPECT_EQ(Status(), QStringLiteral("未安装 ffmpeg；请安装软件包 ffmpeg。"));
    EXPECT_TRUE(InPanel<QAbstractButton>(CTestEncodePanel::kStartName)->isEnabled());
    EXPECT_FALSE(InPanel<QAbstractButton>(CTestEncodePanel::kSaveOutputName)->isEnabled());
    // The missing tool is told in the status line, with no message box to dismiss.
    EXPECT_TRUE(m_prompts.messages.empty());
    EXPECT_TRUE(TempEntries().isEmpty());
    // The rest of the view still answers: another container, another command.
    auto* command = m_view->findChild<QPlainTextEdit*>(QLatin1String(CEncoderView::kCommandName));
    const QString before = command->toPlainText();
    auto* container = m_view->findChild<QWidget*>(QLatin1String(CEncoderView::kContainerName));
    container->setFocus();
    QTest::keyClick(container, Qt::Key_Down);
    // Only a change is asked for, not a certain command, so the test does not depend on which
    // container comes next.
    EXPECT_NE(command->toPlainText(), before);
}

// The media chooser opens where the last media file was chosen, in this run and the next,
// apart from where profiles were opened.
TEST_F(TestEncodePanelTest, TheMediaChooserRemembersTheLastMediaFolder) {
    ASSERT_NO_FATAL_FAILURE(Open(ProfileSettings{}));
    const QString clips = m_dir.filePath(QStringLiteral("clips"));
    ASSERT_TRUE(QDir().mkpath(clips));
    // The answer is a file, and what is remembered is the folder it is in, clips.
    m_prompts.openAnswers = {clips + QStringLiteral("/first.mkv")};
    Click(CTestEncodePanel::kChooseFileName);
    Click(CTestEncodePanel::kChooseFileName); // cancelled
    ASSERT_EQ(m_prompts.openFolders.size(), 2U);
    // Entry 0 belongs to the first click, before anything was remembered; entry 1 is the cancelled
    // one, which still tells where it would have opened.
    EXPECT_EQ(m_prompts.openFolders[1], clips);

    // Builds a second editor and panel, so the folder cannot come from the first panel's own
    // members. The cancelled click before must not have cleared it.
    ASSERT_NO_FATAL_FAILURE(Open(ProfileSettings{}));
    Click(CTestEncodePanel::kChooseFileName);
    ASSERT_EQ(m_prompts.openFolders.size(), 3U);
    EXPECT_EQ(m_prompts.openFolders[2], clips);
    EXPECT_NE(CRecentFolder::Load(), clips);
}

// The command to copy reads the chosen media, quoted for the shell; the button says it
// copied, and then says again what it does.
TEST_F(TestEncodePanelTest, TheCopiedCommandReadsTheChosenMediaAndTheButtonSaysItCopied) {
    ASSERT_NO_FATAL_FAILURE(Open(ProfileSettings{}));
    auto* command = m_view->findChild<QPlainTextEdit*>(QLatin1String(CEncoderView::kCommandName));
    EXPECT_TRUE(command->toPlainText().startsWith(QStringLiteral("ffmpeg -i input.mov ")));

    const QString clip = m_dir.filePath(QStringLiteral("it's a $clip.mkv"));
    m_prompts.openAnswers = {clip};
    Click(CTestEncodePanel::kChooseFileName);
    // One shell word: in single quotes, the quote in the name closed, escaped and reopened.
    QString quoted = clip;
    // Each ' becomes '\'' and the whole is then put in quotes: it's a $clip.mkv ends as 'it'\''s a
    // $clip.mkv'. Replacing must come first, or the outer quotes would be escaped too. Within
    // single quotes the shell leaves the $ alone.
    quoted.replace(QStringLiteral("'"), QStringLiteral("'\\''"));
    quoted = QLatin1Char('\'') + quoted + QLatin1Char('\'');
    EXPECT_TRUE(command->toPlainText().startsWith(QStringLiteral("ffmpeg -i ") + quoted + ' '))
        << command->toPlainText().toStdString();
    EXPECT_FALSE(command->toPlainText().contains(QStringLiteral("input.mov")));

    auto* copy = m_view->findChild<QAbstractButton*>(QLatin1String(CEncoderView::kCopyName));
    QTest::mouseClick(copy, Qt::LeftButton);
    // The clipboard must hold the command exactly as shown, chosen file included.
    EXPECT_EQ(QApplication::clipboard()->text(), command->toPlainText());
    EXPECT_EQ(copy->text(), QStringLiteral("已复制"));
    // Waits up to four times the time the label stays changed, to leave room on a slow machine.
    EXPECT_TRUE(QTest::qWaitFor([copy] { return copy->text() == QStringLiteral("复制"); },
                                CEncoderView::kCopiedMilliseconds * 4));

    QTest::mouseClick(InPanel<QRadioButton>(CTestEncodePanel::kPatternName), Qt::LeftButton);
    EXPECT_TRUE(command->toPlainText().startsWith(QStringLiteral("ffmpeg -i input.mov ")));
}

} // namespace
