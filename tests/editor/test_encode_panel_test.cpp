/*
 * Drives the test encode panel as a person would, by clicks and keys on controls found by object
 * name, and reads back what its labels, tables and buttons show. The tests get their view by
 * opening default profile settings through the fixture, which also supplies a temporary folder and
 * scripted prompts: answers go in through openAnswers, and the chooser's starting folders and
 * filters are recorded. One test hands the panel a finished outcome by emitting its runner's
 * signal, then holds the window against the command-line report. The interface language belongs to
 * the whole application, so a test that changes it installs it before opening the view and puts
 * Chinese back at its end.
 */
#include "editor/rate_quality_panel.h"
#include "editor/recent_folder.h"
#include "encode/encode_report_text.h"
#include "encode/test_encode.h"
#include "platform/ui_language.h"
#include "platform/ui_text.h"
#include "test_encode_fixture.h"

#include <QClipboard>
#include <QDoubleSpinBox>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QRegularExpression>

// The test encode's controls, and what the panel says when FFmpeg is missing; no
// encode runs here.
namespace {

// Adds nothing to the fixture; TEST_F takes the suite's name from the class, so this gives these
// tests a suite of their own.
class TestEncodePanelTest : public TestEncodeFixture {};

TEST_F(TestEncodePanelTest, StartsFromThePatternAndTenSecondsEveryControlNamed) {
    // A fatal assertion inside Open returns only from Open. The macro ends the test as well,
    // before m_panel is used.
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
    // The pattern needs no file, so Start is ready at once, while Cancel and Save have nothing to
    // act on until a run has begun or left an output.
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
    // Only the panel's direct children that can take the focus are held to this. Composite widgets
    // such as a spin box carry inner widgets of their own, and the parent test leaves those out. A
    // new focusable control placed straight on the panel needs both an object name and an
    // accessible name to pass.
    for (QWidget* control : m_panel->findChildren<QWidget*>()) {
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
    // Picking the file source before any file is chosen has to turn Start off, although the
    // pattern had it on a moment earlier.
    QTest::mouseClick(InPanel<QRadioButton>(CTestEncodePanel::kMediaFileName), Qt::LeftButton);
    EXPECT_FALSE(start->isEnabled());

    Click(CTestEncodePanel::kChooseFileName); // the dialog cancelled
    // One recorded filter proves that the chooser did open, so the disabled Start below comes from
    // a cancelled choice and not from a click that went nowhere.
    ASSERT_EQ(m_prompts.openFilters.size(), 1U);
    EXPECT_FALSE(start->isEnabled());

    // This test writes no such clip to disk: Start turns on for a chosen path without the file
    // having to exist. The space in the name has to reach the label unchanged, and the folder must
    // not appear there.
    const QString clip = m_dir.filePath(QStringLiteral("holiday clip.mkv"));
    m_prompts.openAnswers = {clip};
    Click(CTestEncodePanel::kChooseFileName);
    EXPECT_EQ(InPanel<QLabel>(CTestEncodePanel::kFileLabelName)->text(),
              QStringLiteral("holiday clip.mkv"));
    EXPECT_TRUE(InPanel<QRadioButton>(CTestEncodePanel::kMediaFileName)->isChecked());
    EXPECT_TRUE(start->isEnabled());

    // Going back to the pattern keeps Start on, this time because the pattern needs no file, with
    // the clip still chosen in the background.
    QTest::mouseClick(InPanel<QRadioButton>(CTestEncodePanel::kPatternName), Qt::LeftButton);
    EXPECT_TRUE(start->isEnabled());
}

TEST_F(TestEncodePanelTest, MissingFfmpegSaysWhichPackageAndTheViewGoesOn) {
    ASSERT_NO_FATAL_FAILURE(Open(ProfileSettings{}));
    // Pointing the panel at an empty folder makes the tools missing whatever the machine has
    // installed.
    const QString empty = m_dir.filePath(QStringLiteral("no tools"));
    ASSERT_TRUE(QDir().mkpath(empty));
    m_panel->SetToolFolder(empty);
    Click(CTestEncodePanel::kStartName);
    ASSERT_TRUE(WaitForEnd());
    EXPECT_EQ(Status(), QStringLiteral("未安装 ffmpeg；请安装软件包 ffmpeg。"));
    // A failed start must leave the panel ready for another try: Start is on again, nothing can be
    // saved, no message box was raised and no temporary entry is left behind.
    EXPECT_TRUE(InPanel<QAbstractButton>(CTestEncodePanel::kStartName)->isEnabled());
    EXPECT_FALSE(InPanel<QAbstractButton>(CTestEncodePanel::kSaveOutputName)->isEnabled());
    EXPECT_TRUE(m_prompts.messages.empty());
    EXPECT_TRUE(TempEntries().isEmpty());
    // The rest of the view still answers: another container, another command.
    auto* command = m_view->findChild<QPlainTextEdit*>(QLatin1String(CEncoderView::kCommandName));
    // The text is kept before the key press and compared as a whole afterwards, so the test
    // depends on no particular container or command, only on the Down key changing the selection
    // and the command following it.
    const QString before = command->toPlainText();
    auto* container = m_view->findChild<QWidget*>(QLatin1String(CEncoderView::kContainerName));
    container->setFocus();
    QTest::keyClick(container, Qt::Key_Down);
    EXPECT_NE(command->toPlainText(), before);
}

// The media chooser opens where the last media file was chosen, in this run and the next,
// apart from where profiles were opened.
TEST_F(TestEncodePanelTest, TheMediaChooserRemembersTheLastMediaFolder) {
    ASSERT_NO_FATAL_FAILURE(Open(ProfileSettings{}));
    const QString clips = m_dir.filePath(QStringLiteral("clips"));
    ASSERT_TRUE(QDir().mkpath(clips));
    // One answer serves one chooser. The first click takes it, so the second finds none and counts
    // as cancelled, yet its starting folder is still recorded.
    m_prompts.openAnswers = {clips + QStringLiteral("/first.mkv")};
    Click(CTestEncodePanel::kChooseFileName);
    Click(CTestEncodePanel::kChooseFileName); // cancelled
    ASSERT_EQ(m_prompts.openFolders.size(), 2U);
    EXPECT_EQ(m_prompts.openFolders[1], clips);

    // Opening a second view stands in for the next run: it can know the folder only from what the
    // first one stored. The prompts carry over, so this chooser is the third recorded, at index 2.
    ASSERT_NO_FATAL_FAILURE(Open(ProfileSettings{}));
    Click(CTestEncodePanel::kChooseFileName);
    ASSERT_EQ(m_prompts.openFolders.size(), 3U);
    EXPECT_EQ(m_prompts.openFolders[2], clips);
    // Choosing media must not move the folder remembered for profiles, or the next profile chooser
    // would open among the clips.
    EXPECT_NE(CRecentFolder::Load(), clips);
}

// The command to copy reads the chosen media, quoted for the shell; the button says it
// copied, and then says again what it does.
TEST_F(TestEncodePanelTest, TheCopiedCommandReadsTheChosenMediaAndTheButtonSaysItCopied) {
    ASSERT_NO_FATAL_FAILURE(Open(ProfileSettings{}));
    auto* command = m_view->findChild<QPlainTextEdit*>(QLatin1String(CEncoderView::kCommandName));
    EXPECT_TRUE(command->toPlainText().startsWith(QStringLiteral("ffmpeg -i input.mov ")));

    // The name holds three things a shell would act on if left bare: spaces, an apostrophe and a
    // dollar sign. Inside single quotes only the apostrophe still needs care.
    const QString clip = m_dir.filePath(QStringLiteral("it's a $clip.mkv"));
    m_prompts.openAnswers = {clip};
    Click(CTestEncodePanel::kChooseFileName);
    // One shell word: in single quotes, the quote in the name closed, escaped and reopened.
    QString quoted = clip;
    // The C++ literal stands for the four characters '\'' and so the end of the path, it's a
    // $clip.mkv, becomes it'\''s a $clip.mkv before the outer quotes go on.
    quoted.replace(QStringLiteral("'"), QStringLiteral("'\\''"));
    quoted = QLatin1Char('\'') + quoted + QLatin1Char('\'');
    EXPECT_TRUE(command->toPlainText().startsWith(QStringLiteral("ffmpeg -i ") + quoted + ' '))
        << command->toPlainText().toStdString();
    EXPECT_FALSE(command->toPlainText().contains(QStringLiteral("input.mov")));

    auto* copy = m_view->findChild<QAbstractButton*>(QLatin1String(CEncoderView::kCopyName));
    QTest::mouseClick(copy, Qt::LeftButton);
    EXPECT_EQ(QApplication::clipboard()->text(), command->toPlainText());
    EXPECT_EQ(copy->text(), QStringLiteral("已复制"));
    // The label returns on a timer, so the test polls for it, and four times the message's own
    // duration leaves room for a slow machine.
    EXPECT_TRUE(QTest::qWaitFor([copy] { return copy->text() == QStringLiteral("复制"); },
                                CEncoderView::kCopiedMilliseconds * 4));

    QTest::mouseClick(InPanel<QRadioButton>(CTestEncodePanel::kPatternName), Qt::LeftButton);
    EXPECT_TRUE(command->toPlainText().startsWith(QStringLiteral("ffmpeg -i input.mov ")));
}

// A report with every fact, every kind of asking, every way to miss and every note, as a
// finished encode hands it to the panel.
TestEncodeOutcome EveryKindOfRow() {
    using A = EncodeRow::Asked;
    using U = EncodeRow::Unit;
    using M = EncodeRow::Miss;
    // The outcome is written by hand and nothing here is measured, so rows that would not occur
    // together can share one report, such as two frame rates and two frame counts.
    TestEncodeOutcome outcome;
    outcome.status = TestEncodeOutcome::Status::Done;
    // Each row gives the fact, how it was asked, the asked text, the actual text and the miss, if
    // there is one. A miss carries a signed amount, with more than asked as positive: 30000/1001
    // against 25 is 4.97003, and 47 frames against 50 is -3. Unit None marks a miss that has no
    // amount, such as High for Main. Ten rows here hold a miss, and the comparison below counts on
    // that ten, so a row added with a miss changes the expected count too.
    outcome.report.rows = {
        {EncodeFact::Container, A::Value, "mp4", "mp4", std::nullopt},
        {EncodeFact::VideoCodec, A::NotMapped, "H265", "h264", std::nullopt},
        {EncodeFact::H264Profile, A::Value, "Main", "High", M{U::None, 0}},
        {EncodeFact::PixelFormat, A::FromInput, "yuv420p", "yuv420p", std::nullopt},
        {EncodeFact::BitDepth, A::Nothing, "", "8", std::nullopt},
        {EncodeFact::Chroma, A::Nothing, "", "", std::nullopt},
        {EncodeFact::Size, A::NotMapped, "320x240", "1280x720", std::nullopt},
        {EncodeFact::DisplayAspect, A::FromInput, "9:16", "16:9", M{U::None, 0}},
        {EncodeFact::SampleAspect, A::Value, "1:1", "1:1", std::nullopt},
        {EncodeFact::FrameRate, A::Value, "25/1", "30000/1001", M{U::PerSecond, 4.97003}},
        {EncodeFact::FrameRate, A::Value, "30/1", "25/1", M{U::PerSecond, -5}},
        {EncodeFact::FrameCount, A::Value, "50", "53", M{U::Frames, 3}},
        {EncodeFact::FrameCount, A::Value, "50", "47", M{U::Frames, -3}},
        {EncodeFact::KeyframeGap, A::Value, "\u2264 25", "30", M{U::Frames, 5}},
        {EncodeFact::VideoBitrate, A::Value, "2000 kbit/s", "1500 kbit/s", M{U::Percent, -25}},
        {EncodeFact::AudioCodec, A::InputHasNone, "", "", std::nullopt},
        {EncodeFact::AacProfile, A::NoStream, "", "", std::nullopt},
        {EncodeFact::AudioBitrate, A::Value, "128 kbit/s", "160 kbit/s", M{U::Percent, 12.34}},
        {EncodeFact::SampleRate, A::Value, "48000", "48000", std::nullopt},
        {EncodeFact::Channels, A::Value, "2", "1", M{U::None, 0}},
        {EncodeFact::FileSize, A::Nothing, "", "123456 B", std::nullopt},
        {EncodeFact::SsimAll, A::NotJudged, "", "0.981234", std::nullopt},
        {EncodeFact::SsimDb, A::NotJudged, "", "17.26 dB", std::nullopt},
        {EncodeFact::PsnrY, A::NotJudged, "", "inf dB", std::nullopt},
        {EncodeFact::PsnrAverage, A::NotJudged, "", "40.25 dB", std::nullopt},
        {EncodeFact::QualityScaledBack, A::NotJudged, "", "1280x720", std::nullopt},
    };
    // The order matters to the comparison test, which lists the expected mark of each note by
    // position.
    outcome.report.notes = {
        {EncodeNote::Kind::Stretched, "9:16", "16:9"},
        {EncodeNote::Kind::VariableRateInput, "30/1", "139/6"},
        {EncodeNote::Kind::VideoNotMapped, "H265", ""},
        {EncodeNote::Kind::AudioNotMapped, "FLAC", ""},
    };
    return outcome;
}

// The window in English and the command-line tool say the same of every row, note and
// count: the table's columns are the window's cells, its marks the window's verdicts.
TEST_F(TestEncodePanelTest, TheWindowInEnglishSaysWhatTheCommandLineSays) {
    // English goes in before Open so that the view is built in that language.
    ASSERT_TRUE(CUiLanguage::Install(*qApp, UiLanguage::English));
    ASSERT_NO_FATAL_FAILURE(Open(ProfileSettings{}));
    const TestEncodeOutcome outcome = EveryKindOfRow();
    auto* runner = m_panel->findChild<CTestEncode*>();
    ASSERT_NE(runner, nullptr);
    // Emitting the runner's own signal takes the panel down the path of a finished run without
    // starting a process. The checks follow with no wait, so the panel has to fill its table while
    // the signal is being delivered.
    emit runner->Finished(outcome);

    // The report splits into one heading line, a line for each row, the missed count, the not
    // judged count, the notes, and an empty string after the final line break. With 26 rows and 4
    // notes the rows are 1 to 26, the counts 27 and 28, the notes 29 to 32, and the size is 34.
    const QStringList cli =
        QString::fromStdString(encode_report_text::Table(outcome.report)).split(u'\n');
    const auto* report = InPanel<QTableWidget>(CTestEncodePanel::kReportName);
    const qsizetype rows = static_cast<qsizetype>(outcome.report.rows.size());
    ASSERT_EQ(report->rowCount(), rows);
    // Keeps the row lines and the line of the missed count within bounds before they are indexed.
    ASSERT_GT(cli.size(), rows + 1);
    // Columns are told apart by two or more spaces, so a single space inside a value, as in 2000
    // kbit/s, does not split it.
    static const QRegularExpression kColumnGap(QStringLiteral(" {2,}"));
    const QString missed = QStringLiteral("Missed: ");
    for (int row = 0; row < report->rowCount(); ++row) {
        const QString line = cli[row + 1];
        SCOPED_TRACE(line.toStdString());
        // The first two characters are the row's mark, not part of its first column.
        const QStringList columns = line.mid(2).split(kColumnGap);
        QStringList cells;
        for (int column = 0; column < CTestEncodePanel::kColumnCount; ++column) {
            cells.append(report->item(row, column)->text());
            EXPECT_FALSE(HasChineseText(cells.back())) << cells.back().toStdString();
        }
        // A blank cell would melt into the gaps around it and leave too few columns. The Chroma
        // row, with neither an asked nor an actual text, therefore shows that something is printed
        // even for nothing.
        ASSERT_GE(columns.size(), 3);
        EXPECT_EQ(columns.mid(0, 3), cells.mid(0, 3));
        const QString verdict = cells[CTestEncodePanel::kMissColumn];
        // The tool marks a miss at the start of the line and gives the amount in a fourth column,
        // while the window puts its word for a miss in front of that amount. Adding the word to
        // the column must give the cell exactly.
        if (line.startsWith(u"! ")) {
            ASSERT_EQ(columns.size(), 4);
            EXPECT_EQ(missed + columns[3], verdict);
        } else if (line.startsWith(u"? ")) {
            ASSERT_EQ(columns.size(), 4);
            EXPECT_EQ(columns[3], verdict);
            EXPECT_EQ(verdict, QStringLiteral("not judged"));
        } else {
            // An unmarked line has no fourth column at all; the window may say that the value was
            // got, or leave the cell empty.
            EXPECT_EQ(columns.size(), 3);
            EXPECT_TRUE(verdict == QStringLiteral("got") || verdict.isEmpty())
                << verdict.toStdString();
        }
    }

    // The counts: the table's lines name the rows the window's status names.
    const QStringList status = Status().split(u'\n');
    ASSERT_EQ(status.size(), 3) << Status().toStdString();
    EXPECT_FALSE(HasChineseText(Status()));
    ASSERT_TRUE(status[1].startsWith(missed));
    // The first 8 characters of the status line are its own heading, "Missed: ", and what follows
    // must match the tool's list word for word. The next line does the same with the 12 characters
    // of "Not judged: ".
    EXPECT_EQ(cli[rows + 1], QStringLiteral("10 of %1 rows missed: ").arg(rows) + status[1].mid(8));
    ASSERT_TRUE(status[2].startsWith(u"Not judged: "));
    EXPECT_EQ(cli[rows + 2],
              QStringLiteral("2 of %1 rows not judged: ").arg(rows) + status[2].mid(12));

    // The notes: the table marks each as the tool marks its warnings.
    const QStringList notes = InPanel<QLabel>(CTestEncodePanel::kNotesName)->text().split(u'\n');
    ASSERT_EQ(notes.size(), 4);
    // One mark for each note in the order EveryKindOfRow lists them; only the variable rate input
    // is a plain note. The window's label holds the sentences without these words.
    const char* marks[] = {"warning: ", "note: ", "warning: ", "warning: "};
    for (qsizetype i = 0; i < notes.size(); ++i) {
        EXPECT_FALSE(HasChineseText(notes[i])) << notes[i].toStdString();
        EXPECT_EQ(cli[rows + 3 + i], QString::fromUtf8(marks[i]) + notes[i]);
    }
    EXPECT_EQ(cli.size(), rows + 3 + notes.size() + 1); // the last line ends too
    CUiLanguage::Install(*qApp, UiLanguage::Chinese);
}

// Our own reasons for a failure in the window's language, under a heading in the same
// one: the test encode's (its input gone, in the window's words for a missing file) and
// the rate–quality run's (a range no curve spans). Neither runs a tool.
TEST_F(TestEncodePanelTest, AFailureOfOursIsSaidInTheWindowsLanguage) {
    // Tools that are there, so that the input is what fails.
    const QString tools = m_dir.filePath(QStringLiteral("tools"));
    ASSERT_TRUE(QDir().mkpath(tools));
    // The scripts have to be there and be executable to count as installed tools. Were one run, it
    // would only exit with status 1.
    for (const QString& tool : {QStringLiteral("ffmpeg"), QStringLiteral("ffprobe")}) {
        QFile script(tools + QLatin1Char('/') + tool);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\nexit 1\n");
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::ExeOwner);
    }
    // For each panel the heading is expected in the status label and the reason in the separate
    // text box.
    struct Case {
        UiLanguage language;
        const char* encodeHeading;
        const char* encodeReason;
        const char* rateHeading;
        const char* rateReason;
    };
    const Case cases[] = {
        {UiLanguage::Chinese, "试编码失败，原因：", "无法读取输入文件：文件不存在。",
         "编码失败，原因：", "这个范围不能构成一条曲线"},
        {UiLanguage::English,
         "The test encode failed:", "cannot read the input: The file does not exist.",
         "The encode failed:", "the range is not one a curve can span"},
    };
    for (const Case& c : cases) {
        // The language is changed first and the view opened again after it, so both panels are
        // built anew for each case.
        ASSERT_TRUE(CUiLanguage::Install(*qApp, c.language));
        ASSERT_NO_FATAL_FAILURE(Open(ProfileSettings{}));
        m_panel->SetToolFolder(tools);
        // The path can be chosen although no such file was made, so the failure shows up only once
        // the encode is started.
        m_prompts.openAnswers = {m_dir.filePath(QStringLiteral("gone.mkv"))};
        Click(CTestEncodePanel::kChooseFileName);
        Click(CTestEncodePanel::kStartName);
        ASSERT_TRUE(WaitForEnd(10000));
        EXPECT_EQ(Status(), QString::fromUtf8(c.encodeHeading));
        auto* reason = InPanel<QPlainTextEdit>(CTestEncodePanel::kReasonName);
        EXPECT_TRUE(reason->isVisible());
        EXPECT_EQ(reason->toPlainText(), QString::fromUtf8(c.encodeReason));

        // The range from 1 × to 1 ×: typed into both ends, as a person would.
        auto* rate = m_view->findChild<CRateQualityPanel*>();
        ASSERT_NE(rate, nullptr);
        for (const char* end : {CRateQualityPanel::kLowName, CRateQualityPanel::kHighName}) {
            auto* box = rate->findChild<QDoubleSpinBox*>(QLatin1String(end));
            ASSERT_NE(box, nullptr) << end;
            box->setFocus();
            // Selecting the old value first makes the typed digit replace it; otherwise the 1
            // would be added to what the box already holds.
            box->selectAll();
            QTest::keyClicks(box, QStringLiteral("1"));
            QTest::keyClick(box, Qt::Key_Tab);
            // Confirms that the box accepted 1 and did not correct it to a limit, since the
            // refusal expected below depends on both ends being equal.
            ASSERT_EQ(box->value(), 1.0) << end;
        }
        QTest::mouseClick(
            rate->findChild<QAbstractButton*>(QLatin1String(CRateQualityPanel::kCurveName)),
            Qt::LeftButton);
        // The rate panel reports its end through its own running flag. Waiting on it also covers a
        // refusal that comes before the first look.
        ASSERT_TRUE(QTest::qWaitFor([rate] { return !rate->IsRunning(); }, 10000));
        EXPECT_EQ(rate->findChild<QLabel*>(QLatin1String(CRateQualityPanel::kStatusName))->text(),
                  QString::fromUtf8(c.rateHeading));
        auto* rateReason =
            rate->findChild<QPlainTextEdit*>(QLatin1String(CRateQualityPanel::kReasonName));
        EXPECT_TRUE(rateReason->isVisible());
        EXPECT_EQ(rateReason->toPlainText(), QString::fromUtf8(c.rateReason));
    }
    CUiLanguage::Install(*qApp, UiLanguage::Chinese);
}

} // namespace
