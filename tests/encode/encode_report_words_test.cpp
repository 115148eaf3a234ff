/*
 * Rows made by Row() are handed to the functions that word a report, and the Chinese text they
 * return is compared as UTF-8. The fixture chooses the language before each test body, since the
 * expectations hold in that language alone. The first tests take single cells and names; the later
 * ones grow one report step by step and check how the summary and the list of rows change with it.
 */
#include "../support/words_restored.h"
#include "encode/encode_report_words.h"
#include "words/words.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace {

// The report's words in the language they are written in (the window's, unless a person
// chose another); this test's main chose the command-line tool's English.
class EncodeReportWordsTest : public ::testing::Test {
protected:
    // m_restored is a member, so it is built before this body changes the language and destroyed
    // only after the test has ended. As a local of this body it would be gone before the test
    // began.
    EncodeReportWordsTest() { CWords::Choose(kWrittenLanguage); }

    CWordsRestored m_restored;
};

using Asked = EncodeRow::Asked;
using Unit = EncodeRow::Unit;

// Leaving out the last argument means no miss. That differs from passing EncodeRow::Miss{}, which
// is a miss without an amount and is worded as a plain difference.
EncodeRow Row(EncodeFact fact, Asked asked, std::string askedValue, std::string got,
              std::optional<EncodeRow::Miss> miss = std::nullopt) {
    EncodeRow row;
    row.fact = fact;
    row.asked = asked;
    row.askedValue = std::move(askedValue);
    row.got = std::move(got);
    row.miss = miss;
    return row;
}

// A row and the four texts expected for it. The pointers refer to literals, and each is compared
// by content because the other side is a std::string.
struct WordingCase {
    EncodeRow row;
    const char* fact;
    const char* asked;
    const char* got;
    const char* miss;
};

TEST_F(EncodeReportWordsTest, EachRowSaysWhatWasAskedGotAndHowFarItMissed) {
    // A met row says 达到, but one that asked nothing or is not judged leaves the miss text empty.
    // With no stream, the codec row says so in both cells, while the AAC profile shows a dash as
    // its result. The word for a miss depends on the fact as well as the unit: extra frames are 多
    // for a frame count but 超出 for a keyframe gap. Numbers are rounded without their sign: 31
    // against 5000 kbit/s is -99.38 percent, shown as 低于 99.4%, and 30000/1001 less 25 is 4.97003,
    // shown as 4.97.
    const std::vector<WordingCase> cases{
        {Row(EncodeFact::Size, Asked::Value, "320x240", "320x240"), "画面尺寸", "320x240",
         "320x240", "达到"},
        {Row(EncodeFact::Size, Asked::FromInput, "1280x720", "1280x720"), "画面尺寸",
         "1280x720（同输入）", "1280x720", "达到"},
        {Row(EncodeFact::FileSize, Asked::Nothing, "", "123456"), "文件大小", "—", "123456", ""},
        {Row(EncodeFact::PsnrY, Asked::NotJudged, "", "38.12 dB"), "PSNR（Y，dB）", "不评判",
         "38.12 dB", ""},
        {Row(EncodeFact::AudioCodec, Asked::NoStream, "", ""), "音频编码", "无此流", "无此流",
         "达到"},
        {Row(EncodeFact::AacProfile, Asked::NoStream, "", ""), "AAC 档次", "无此流", "—", "达到"},
        {Row(EncodeFact::VideoBitrate, Asked::Value, "1000 kbit/s", "1123 kbit/s",
             EncodeRow::Miss{Unit::Percent, 12.3}),
         "视频平均码率", "1000 kbit/s", "1123 kbit/s", "高出 12.3%"},
        {Row(EncodeFact::VideoBitrate, Asked::Value, "5000 kbit/s", "31 kbit/s",
             EncodeRow::Miss{Unit::Percent, -99.38}),
         "视频平均码率", "5000 kbit/s", "31 kbit/s", "低于 99.4%"},
        {Row(EncodeFact::FrameCount, Asked::Value, "50", "53", EncodeRow::Miss{Unit::Frames, 3}),
         "帧数", "50", "53", "多 3 帧"},
        {Row(EncodeFact::FrameCount, Asked::Value, "50", "47", EncodeRow::Miss{Unit::Frames, -3}),
         "帧数", "50", "47", "少 3 帧"},
        {Row(EncodeFact::KeyframeGap, Asked::Value, "250", "260",
             EncodeRow::Miss{Unit::Frames, 10}),
         "最大关键帧间隔", "250", "260", "超出 10 帧"},
        {Row(EncodeFact::FrameRate, Asked::Value, "25/1", "30000/1001",
             EncodeRow::Miss{Unit::PerSecond, 4.97003}),
         "帧率", "25/1", "30000/1001", "多 4.97 帧/秒"},
        {Row(EncodeFact::FrameRate, Asked::Value, "30/1", "25/1",
             EncodeRow::Miss{Unit::PerSecond, -5}),
         "帧率", "30/1", "25/1", "少 5 帧/秒"},
        {Row(EncodeFact::H264Profile, Asked::Value, "Main", "High", EncodeRow::Miss{}), "H264 档次",
         "Main", "High", "不同"},
    };
    for (const WordingCase& test : cases) {
        EXPECT_EQ(encode_report_words::FactName(test.row.fact).toStdString(), test.fact);
        EXPECT_EQ(encode_report_words::AskedText(test.row).toStdString(), test.asked);
        EXPECT_EQ(encode_report_words::GotText(test.row).toStdString(), test.got);
        // Several cases share a fact, so the label narrows a failure down to the fact; the
        // compared texts tell which case it was.
        EXPECT_EQ(encode_report_words::MissText(test.row).toStdString(), test.miss) << test.fact;
    }
}

TEST_F(EncodeReportWordsTest, EveryFactHasItsOwnName) {
    // Rows() strings these same names together, so changing one also changes the lists expected in
    // the last test.
    const std::vector<std::pair<EncodeFact, const char*>> names{
        {EncodeFact::Container, "容器"},
        {EncodeFact::VideoCodec, "视频编码"},
        {EncodeFact::H264Profile, "H264 档次"},
        {EncodeFact::PixelFormat, "像素格式"},
        {EncodeFact::Size, "画面尺寸"},
        {EncodeFact::FrameRate, "帧率"},
        {EncodeFact::FrameCount, "帧数"},
        {EncodeFact::KeyframeGap, "最大关键帧间隔"},
        {EncodeFact::VideoBitrate, "视频平均码率"},
        {EncodeFact::AudioCodec, "音频编码"},
        {EncodeFact::AacProfile, "AAC 档次"},
        {EncodeFact::AudioBitrate, "音频码率"},
        {EncodeFact::SampleRate, "采样率"},
        {EncodeFact::Channels, "声道数"},
        {EncodeFact::FileSize, "文件大小"},
        {EncodeFact::SsimAll, "SSIM（全部）"},
        {EncodeFact::SsimDb, "SSIM（dB）"},
        {EncodeFact::PsnrY, "PSNR（Y，dB）"},
        {EncodeFact::PsnrAverage, "PSNR（平均，dB）"},
        {EncodeFact::QualityScaledBack, "按输入尺寸比较（输出已缩放回）"},
    };
    for (const auto& [fact, name] : names) {
        EXPECT_EQ(encode_report_words::FactName(fact).toStdString(), name);
    }
}

TEST_F(EncodeReportWordsTest, TheSummaryCountsTheMissedRows) {
    EncodeReport report;
    // The file size asked for nothing, so it does not keep the summary from saying that all was
    // reached.
    report.rows = {Row(EncodeFact::Size, Asked::Value, "320x240", "320x240"),
                   Row(EncodeFact::FileSize, Asked::Nothing, "", "1000")};
    EXPECT_EQ(encode_report_words::Summary(report).toStdString(), "全部达到要求。");
    // Added to the same report, which now has four rows; the summary gives the two misses and not
    // the total.
    report.rows.push_back(Row(EncodeFact::VideoBitrate, Asked::Value, "5000 kbit/s", "31 kbit/s",
                              EncodeRow::Miss{Unit::Percent, -99.4}));
    report.rows.push_back(Row(EncodeFact::FrameRate, Asked::Value, "30/1", "25/1",
                              EncodeRow::Miss{Unit::PerSecond, -5}));
    EXPECT_EQ(encode_report_words::Summary(report).toStdString(), "有 2 项未达到要求。");
}

// The window names the rows the summary counts, and a row the export could not ask never
// says it was reached.
TEST_F(EncodeReportWordsTest, MissedAndUnjudgedRowsAreNamedAndNotesAreSentences) {
    EncodeReport report;
    // The sizes differ, yet the row carries no miss: what could not be passed to the encoder is
    // not held against the output. The file size row is neither missed nor unjudged, so the count
    // below is 2 and not 3.
    report.rows = {Row(EncodeFact::VideoCodec, Asked::NotMapped, "H265", "h264"),
                   Row(EncodeFact::Size, Asked::NotMapped, "320x240", "1280x720"),
                   Row(EncodeFact::FileSize, Asked::Nothing, "", "1000 B")};
    // The asked value stays visible, with the reason added after it.
    EXPECT_EQ(encode_report_words::AskedText(report.rows[1]).toStdString(),
              "320x240（无法传给编码器）");
    // Unlike a NotJudged row, whose miss text is empty, a NotMapped row says outright that it is
    // not judged.
    EXPECT_EQ(encode_report_words::MissText(report.rows[1]).toStdString(), "不评判");
    EXPECT_EQ(encode_report_words::Summary(report).toStdString(), "有 2 项不评判。");
    EXPECT_EQ(encode_report_words::Rows(report).toStdString(), "不评判：视频编码、画面尺寸");

    // 139 less 180 gives the -41. From here on the report holds misses and unjudged rows together.
    report.rows.push_back(Row(EncodeFact::FrameCount, Asked::Value, "180", "139",
                              EncodeRow::Miss{Unit::Frames, -41}));
    // A row that takes its value from the input can miss too; a ratio has no amount to give, hence
    // the empty Miss.
    report.rows.push_back(
        Row(EncodeFact::DisplayAspect, Asked::FromInput, "9:16", "16:9", EncodeRow::Miss{}));
    // Misses take over the summary, and the two unjudged rows are no longer counted in it. Rows()
    // still names both groups, the missed ones first although they were added last.
    EXPECT_EQ(encode_report_words::Summary(report).toStdString(), "有 2 项未达到要求。");
    EXPECT_EQ(encode_report_words::Rows(report).toStdString(),
              "未达到：帧数、显示宽高比\n不评判：视频编码、画面尺寸");

    // The first text is the input's ratio and the second the output's; swapping them would turn
    // the sentence round.
    EXPECT_EQ(
        encode_report_words::NoteText({EncodeNote::Kind::Stretched, "9:16", "16:9"}).toStdString(),
        "画面被拉伸：输入为 9:16，输出为 16:9。");
    // The nominal rate comes first, then the average. 139/6 is about 23.17 frames a second, or 139
    // frames in 6 s; at a constant 30 the same 6 s hold 180, the frame count asked above.
    EXPECT_EQ(encode_report_words::NoteText({EncodeNote::Kind::VariableRateInput, "30/1", "139/6"})
                  .toStdString(),
              "输入为可变帧率（标称 30/1，平均 139/6）；帧数按该时长的恒定帧率输出计算。");
}

} // namespace
