/*
 * Checks the Chinese wording of an encode report: hand-built rows go through the per-row text
 * functions, and a small report goes through the summary. No encoder runs and no video is read, so
 * a failure points to wording or rounding and not to measuring. Rows come from one helper, and
 * texts are compared as UTF-8 strings, so full-width brackets, commas and dashes must match
 * exactly.
 */
#include "editor/encode_report_zh.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace {

using Asked = EncodeRow::Asked;
using Unit = EncodeRow::Unit;

// Leaving miss out gives an empty optional, while EncodeRow::Miss{} gives a present miss with
// default contents. The H264Profile case uses the latter to get 不同, a difference with no amount.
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

struct Case {
    EncodeRow row;
    const char* fact;
    const char* asked;
    const char* got;
    const char* miss;
};

TEST(EncodeReportZhTest, EachRowSaysWhatWasAskedGotAndHowFarItMissed) {
    // The sign of a miss picks the word and the amount is printed without it: -99.38 percent reads
    // 低于 99.4%, rounded to one decimal, and 4.97003 per second reads 多 4.97. The unit alone does
    // not settle the word: 3 extra frames read 多 for the frame count, but 10 read 超出 for the
    // keyframe gap. An empty got differs by fact too: without a stream the codec row says 无此流 and
    // the profile row a dash.
    const std::vector<Case> cases{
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
    for (const Case& test : cases) {
        EXPECT_EQ(encode_report_zh::FactName(test.row.fact).toStdString(), test.fact);
        EXPECT_EQ(encode_report_zh::AskedText(test.row).toStdString(), test.asked);
        EXPECT_EQ(encode_report_zh::GotText(test.row).toStdString(), test.got);
        // An empty expected text is a real demand: rows with nothing asked or not judged must show
        // no verdict, where a met row shows 达到.
        EXPECT_EQ(encode_report_zh::MissText(test.row).toStdString(), test.miss) << test.fact;
    }
}

TEST(EncodeReportZhTest, EveryFactHasItsOwnName) {
    // Written out by hand, so a new fact is checked only once it gets a line here. The expected
    // names all differ, so matching them also shows that no two listed facts share one.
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
        EXPECT_EQ(encode_report_zh::FactName(fact).toStdString(), name);
    }
}

TEST(EncodeReportZhTest, TheSummaryCountsTheMissedRows) {
    EncodeReport report;
    // Neither row carries a miss, so a row with nothing asked must not count against the report.
    report.rows = {Row(EncodeFact::Size, Asked::Value, "320x240", "320x240"),
                   Row(EncodeFact::FileSize, Asked::Nothing, "", "1000")};
    EXPECT_EQ(encode_report_zh::Summary(report).toStdString(), "全部达到要求。");
    // These join the two rows above in the same report, so the count of 2 must come from the
    // misses and not from the four rows.
    report.rows.push_back(Row(EncodeFact::VideoBitrate, Asked::Value, "5000 kbit/s", "31 kbit/s",
                              EncodeRow::Miss{Unit::Percent, -99.4}));
    report.rows.push_back(Row(EncodeFact::FrameRate, Asked::Value, "30/1", "25/1",
                              EncodeRow::Miss{Unit::PerSecond, -5}));
    EXPECT_EQ(encode_report_zh::Summary(report).toStdString(), "有 2 项未达到要求。");
}

} // namespace
