#include "../support/cli_process.h"
#include "../support/required_tools.h"
#include "../support/x264_preset.h"
#include "editor/rate_quality_panel.h"
#include "editor/rate_quality_plot.h"
#include "platform/ui_language.h"
#include "res/editor_templates.h"
#include "res/page_templates.h"
#include "test_encode_fixture.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QRegularExpression>
#include <QTabBar>
#include <unistd.h>

// The encoder view's rate–quality curve and target search with the real FFmpeg, one
// second of the built-in pattern an encode, at a fast x264 preset the profile asks for.
namespace {

namespace mw = main_window_ids;

class RateQualityPanelEncodeTest : public TestEncodeFixture {
protected:
    void SetUp() override { REQUIRE_TOOLS("ffmpeg", "ffprobe"); }

    // Searches for an SSIM run at veryfast: on one second, ultrafast's ABR overshoots by a
    // factor that grows with x264's threads, and 17.5 dB could fall out of the range.
    static ProfileSettings Abr1000(std::string_view preset = "ultrafast") {
        ProfileSettings profile = WithX264Preset({}, preset);
        profile.common.enableAudio = false;
        profile.h264.rcMode = 2;
        profile.h264.bitrate = 1000;
        return profile;
    }

    // Must run before any other helper here, since they go through m_rate. A fatal assertion only
    // leaves the function it is in, so the calls are wrapped both here and in the tests to stop at
    // the first failure.
    void OpenWithRatePanel(const ProfileSettings& profile) {
        ASSERT_NO_FATAL_FAILURE(Open(profile));
        ASSERT_NO_FATAL_FAILURE(SetSeconds(1));
        m_rate = m_view->findChild<CRateQualityPanel*>();
        ASSERT_NE(m_rate, nullptr);
    }

    // Uses EXPECT because the fatal assertions can only be used in functions returning void.
    template <class T> T* InRate(const char* name) const {
        auto* control = m_rate->findChild<T*>(QLatin1String(name));
        EXPECT_NE(control, nullptr) << name;
        return control;
    }
    void ClickRate(const char* name) {
        QTest::mouseClick(InRate<QAbstractButton>(name), Qt::LeftButton);
    }
    // Types decibels into the target box, as a person would.
    void SetTarget(int measure, const QString& decibels) {
        // The measure is the combo box index: 0 gives SSIM and 1 gives PSNR in the status texts.
        // It is chosen before the number is typed.
        InRate<QComboBox>(CRateQualityPanel::kMeasureName)->setCurrentIndex(measure);
        auto* box = InRate<QDoubleSpinBox>(CRateQualityPanel::kTargetName);
        box->setFocus();
        // Selecting everything makes the typed digits replace the old value, and the Tab
        // afterwards leaves the box so that the entry is committed.
        box->selectAll();
        QTest::keyClicks(box, decibels);
        QTest::keyClick(box, Qt::Key_Tab);
    }
    bool WaitForRate(int milliseconds = 300000) {
        // Waiting this way keeps events running, which the panel needs to make progress. The
        // result is false if it is still running after the limit, five minutes by default.
        return QTest::qWaitFor([this] { return !m_rate->IsRunning(); }, milliseconds);
    }
    QString RateStatus() const { return InRate<QLabel>(CRateQualityPanel::kStatusName)->text(); }
    QStringList TableColumn(int column) const {
        auto* table = InRate<QTableWidget>(CRateQualityPanel::kTableName);
        QStringList texts;
        for (int row = 0; row < table->rowCount(); ++row) {
            texts << table->item(row, column)->text();
        }
        return texts;
    }
    QString BitrateOnPage() const {
        // Reads the edit box on the page itself, reached through the widget stored in the data of
        // tab 1, so it shows what the person would see rather than the panel's own idea of the
        // value.
        auto* tabs = qobject_cast<QTabBar*>(m_dlg->GetDlgItem(mw::kTab));
        auto* page = qobject_cast<CPropertyPageBase*>(tabs->tabData(1).value<QWidget*>());
        return qobject_cast<QLineEdit*>(page->GetDlgItem(h264_page_ids::kValue))->text();
    }

    CRateQualityPanel* m_rate = nullptr;
};

// The curve's three points in the table and on the plot, the profile's own marked, and
// the bitrates got rising from row to row.
TEST_F(RateQualityPanelEncodeTest, CurveFillsTableAndPlotWithTheOwnValueMarked) {
    ASSERT_NO_FATAL_FAILURE(OpenWithRatePanel(Abr1000()));
    auto* points = InRate<QSpinBox>(CRateQualityPanel::kPointsName);
    points->setValue(3);
    ClickRate(CRateQualityPanel::kCurveName);
    // Checked straight after the click, before any waiting, so the buttons must switch as part of
    // starting the run.
    EXPECT_TRUE(InRate<QAbstractButton>(CRateQualityPanel::kCancelName)->isEnabled());
    EXPECT_FALSE(InRate<QAbstractButton>(CRateQualityPanel::kSearchName)->isEnabled());
    ASSERT_TRUE(WaitForRate());
    EXPECT_EQ(RateStatus(), QStringLiteral("完成：3 次编码。"));
    EXPECT_EQ(TableColumn(CRateQualityPanel::kValueColumn),
              (QStringList{"400", "1000（配置）", "2000"}));
    const QStringList got = TableColumn(CRateQualityPanel::kGotColumn);
    ASSERT_EQ(got.size(), 3);
    // Compared as numbers, since as text "1000" would sort before "400".
    EXPECT_LT(got[0].toDouble(), got[1].toDouble());
    EXPECT_LT(got[1].toDouble(), got[2].toDouble());
    EXPECT_EQ(InRate<CRateQualityPlot>(CRateQualityPanel::kPlotName)->Points().size(), 3u);
    EXPECT_EQ(InRate<QProgressBar>(CRateQualityPanel::kProgressName)->value(),
              InRate<QProgressBar>(CRateQualityPanel::kProgressName)->maximum());
    // A curve yields no answer to apply, so the button stays off even after a complete run.
    EXPECT_FALSE(InRate<QAbstractButton>(CRateQualityPanel::kApplyName)->isEnabled());
    EXPECT_EQ(TempEntries(), QStringList());
}

// The answer goes into the H264 page only when the person says so, as an edit: the
// document is modified, the file on disk keeps 1000 and nothing is saved.
TEST_F(RateQualityPanelEncodeTest, SearchOffersItsAnswerAsAnUnsavedEdit) {
    ASSERT_NO_FATAL_FAILURE(OpenWithRatePanel(Abr1000("veryfast")));
    EXPECT_EQ(InRate<QDoubleSpinBox>(CRateQualityPanel::kTargetName)->value(), 18.0);
    SetTarget(0, QStringLiteral("17.5"));
    ClickRate(CRateQualityPanel::kSearchName);
    ASSERT_TRUE(WaitForRate());
    const QRegularExpressionMatch found =
        QRegularExpression(
            QStringLiteral("^达到 SSIM 17.50 dB 的最低码率：(\\d+) kbit/s（([1-6]) 次编码）$"))
            .match(RateStatus());
    ASSERT_TRUE(found.hasMatch()) << RateStatus().toStdString();
    const QString bitrate = found.captured(1);
    EXPECT_EQ(TableColumn(CRateQualityPanel::kValueColumn).size(), found.captured(2).toInt());
    EXPECT_TRUE(TableColumn(CRateQualityPanel::kValueColumn).contains(bitrate));
    EXPECT_EQ(TempEntries(), QStringList());
    QAbstractButton* save = qobject_cast<QAbstractButton*>(m_dlg->GetDlgItem(mw::kSave));
    const bool savedBefore = save->isEnabled();

    // Declined: nothing changes.
    m_prompts.detailAnswers = {false};
    ClickRate(CRateQualityPanel::kApplyName);
    ASSERT_EQ(m_prompts.confirmations.size(), 1u);
    EXPECT_EQ(m_prompts.confirmations[0][0],
              QStringLiteral("将 H264 配置 › 码率 改为 %1 kbit/s？").arg(bitrate));
    EXPECT_TRUE(m_prompts.confirmations[0].contains(
        QStringLiteral("这是未保存的修改：配置不会自动保存。")));
    EXPECT_EQ(BitrateOnPage(), QStringLiteral("1000"));
    EXPECT_EQ(save->isEnabled(), savedBefore);

    m_prompts.detailAnswers = {true};
    ClickRate(CRateQualityPanel::kApplyName);
    EXPECT_EQ(BitrateOnPage(), bitrate);
    EXPECT_TRUE(save->isEnabled());
    ProfileSettings onDisk;
    ASSERT_TRUE(ReadProfileAt(ProfilePathOf(m_dir.filePath(QStringLiteral("test.epfx"))), onDisk));
    EXPECT_EQ(onDisk.h264.bitrate, 1000);
    EXPECT_TRUE(m_prompts.saveChangesQuestions.empty());
    // The document holds an edit: closing asks about it.
    m_prompts.saveChangesAnswers = {IUserPrompts::SaveChangesAnswer::Cancel};
    m_dlg->reject();
    EXPECT_EQ(m_prompts.saveChangesQuestions.size(), 1u);
    ASSERT_TRUE(ReadProfileAt(ProfilePathOf(m_dir.filePath(QStringLiteral("test.epfx"))), onDisk));
    EXPECT_EQ(onDisk.h264.bitrate, 1000);
}

TEST_F(RateQualityPanelEncodeTest, ATargetNothingReachesIsSaidAndOffersNothing) {
    ASSERT_NO_FATAL_FAILURE(OpenWithRatePanel(Abr1000()));
    SetTarget(1, QStringLiteral("90"));
    ClickRate(CRateQualityPanel::kSearchName);
    ASSERT_TRUE(WaitForRate());
    EXPECT_EQ(RateStatus(), QStringLiteral("400 kbit/s 至 2000 kbit/s 范围内没有值能达到 PSNR "
                                           "90.00 dB（1 次编码）。"));
    EXPECT_FALSE(InRate<QAbstractButton>(CRateQualityPanel::kApplyName)->isEnabled());
    // The single row shows that the top of the range is tried first: when 2000 misses 90 dB the
    // search ends after one encode instead of trying lower bitrates.
    EXPECT_EQ(TableColumn(CRateQualityPanel::kValueColumn), QStringList{"2000"});
}

// Cancel in the second encode stops at once: no FFmpeg, no file, no half curve.
TEST_F(RateQualityPanelEncodeTest, CancelMidSweepLeavesNothing) {
    ASSERT_NO_FATAL_FAILURE(OpenWithRatePanel(Abr1000()));
    ASSERT_NO_FATAL_FAILURE(SetSeconds(3));
    ClickRate(CRateQualityPanel::kCurveName);
    auto* progress = InRate<QProgressBar>(CRateQualityPanel::kProgressName);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return progress->format().startsWith(QStringLiteral("第 2 次")) &&
                   ChildProcesses(getpid()) > 0 && !TempEntries().isEmpty();
        },
        120000));
    ClickRate(CRateQualityPanel::kCancelName);
    EXPECT_FALSE(m_rate->IsRunning());
    EXPECT_EQ(ChildProcesses(getpid()), 0);
    EXPECT_EQ(TempEntries(), QStringList());
    EXPECT_EQ(RateStatus(), QStringLiteral("已取消。"));
    EXPECT_EQ(TableColumn(CRateQualityPanel::kValueColumn), QStringList());
    EXPECT_TRUE(InRate<QAbstractButton>(CRateQualityPanel::kCurveName)->isEnabled());
}

// The English window says what the command-line tool says of a search, as a sentence, and
// counts one encode as one; its headings are the window's own, longer than the table's.
TEST_F(RateQualityPanelEncodeTest, TheEnglishWindowSaysASearchAsTheCommandLineDoes) {
    ASSERT_TRUE(CUiLanguage::Install(*qApp, UiLanguage::English));
    ASSERT_NO_FATAL_FAILURE(OpenWithRatePanel(Abr1000("veryfast")));
    SetTarget(1, QStringLiteral("90"));
    ClickRate(CRateQualityPanel::kSearchName);
    ASSERT_TRUE(WaitForRate());
    EXPECT_EQ(RateStatus(),
              QStringLiteral("No value from 400 kbit/s to 2000 kbit/s reaches PSNR 90.00 dB "
                             "(1 encode)."));
    auto* table = InRate<QTableWidget>(CRateQualityPanel::kTableName);
    QStringList headings;
    for (int column = 0; column < table->columnCount(); ++column) {
        headings << table->horizontalHeaderItem(column)->text();
    }
    EXPECT_EQ(headings, (QStringList{"Set (kbit/s)", "Got (kbit/s)", "SSIM (dB)", "PSNR (dB)"}));

    SetTarget(0, QStringLiteral("17.5"));
    ClickRate(CRateQualityPanel::kSearchName);
    ASSERT_TRUE(WaitForRate());
    const QRegularExpressionMatch found =
        QRegularExpression(
            QStringLiteral("^Lowest bitrate reaching SSIM 17.50 dB: (\\d+) kbit/s \\((\\d) "
                           "encodes?\\)$"))
            .match(RateStatus());
    EXPECT_TRUE(found.hasMatch()) << RateStatus().toStdString();
    EXPECT_EQ(RateStatus().endsWith(QStringLiteral(" encode)")), found.captured(2) == u"1");
    CUiLanguage::Install(*qApp, UiLanguage::Chinese);
}

} // namespace
