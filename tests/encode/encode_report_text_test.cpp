/*
 * Hand-built reports go through Table, Json and MissText, and the whole output is compared with
 * literals, so a change of spacing, key order or rounding fails here. SmallReport() gives the
 * table test and the JSON test the same five rows, which keeps the two forms comparable. Nothing
 * here chooses a language: the English expectations rest on the one already in force when the
 * tests run.
 */
#include "encode/encode_report_text.h"
#include "encode/encode_report_words.h"
#include "fields/json_writer.h"

#include <gtest/gtest.h>
#include <limits>

// The report as the command-line tool prints it.
namespace {

// The miss amounts are typed in, not worked out from the texts: 30 against 25 is 5 frames, 1500
// against 2000 kbit/s is -25 percent. Whoever edits a value here must edit its amount and both
// expected outputs.
EncodeReport SmallReport() {
    using A = EncodeRow::Asked;
    using U = EncodeRow::Unit;
    EncodeReport report;
    report.rows = {
        {EncodeFact::Size, A::FromInput, "1280x720", "1280x720", std::nullopt},
        {EncodeFact::KeyframeGap, A::Value, "\u2264 25", "30", EncodeRow::Miss{U::Frames, 5.0}},
        {EncodeFact::VideoBitrate, A::Value, "2000 kbit/s", "1500 kbit/s",
         EncodeRow::Miss{U::Percent, -25.0}},
        {EncodeFact::AudioCodec, A::NoStream, "", "", std::nullopt},
        {EncodeFact::FileSize, A::Nothing, "", "1000 B", std::nullopt},
    };
    return report;
}

TEST(EncodeReportTextTest, TheTableMarksMissesAndSaysByHowMuch) {
    EXPECT_EQ(encode_report_text::Table(SmallReport()),
              "  what                  asked                got\n"
              "  size                  1280x720 (as input)  1280x720\n"
              "! largest keyframe gap  \u2264 25                 30           5 frames more\n"
              "! video bitrate         2000 kbit/s          1500 kbit/s  25.0 % below\n"
              "  audio codec           no stream            no stream\n"
              "  file size             -                    1000 B\n"
              "2 of 5 rows missed: largest keyframe gap, video bitrate\n");
    // With only the met row left, the first column shrinks to four characters and the closing line
    // changes from a count to a plain sentence.
    EncodeReport good;
    good.rows = {SmallReport().rows[0]};
    EXPECT_EQ(encode_report_text::Table(good), "  what  asked                got\n"
                                               "  size  1280x720 (as input)  1280x720\n"
                                               "every row got what it asked\n");
}

TEST(EncodeReportTextTest, MissesReadTheWayTheyWent) {
    using U = EncodeRow::Unit;
    struct Case {
        U unit;
        double amount;
        const char* text;
    };
    // The sign picks the word and is dropped from the number, so -3.0 percent reads "3.0 % below".
    // Percent keeps one decimal (12.34 gives 12.3); a rate is rounded to two and loses trailing
    // zeros, so 5 stays "5" and -0.02997, which is 30000/1001 less 30, becomes 0.03.
    const Case cases[] = {
        {U::None, 0, "differs"},           {U::Percent, 12.34, "12.3 % above"},
        {U::Percent, -3.0, "3.0 % below"}, {U::Frames, -2, "2 frames fewer"},
        {U::PerSecond, 5, "5 fps faster"}, {U::PerSecond, -0.029970029970029, "0.03 fps slower"},
    };
    for (const Case& c : cases) {
        // Fact and texts stay the same for each case, so only unit and amount can change the
        // wording.
        EncodeRow row{EncodeFact::FrameRate, EncodeRow::Asked::Value, "25/1", "30/1",
                      EncodeRow::Miss{c.unit, c.amount}};
        EXPECT_EQ(encode_report_words::MissText(row).toStdString(), c.text);
    }
}

TEST(EncodeReportTextTest, TheJsonFormNamesEachRowAndItsMiss) {
    // Keys come in alphabetical order on a single line. An empty text is written as null, and
    // "miss" appears only in a row that has one.
    EXPECT_EQ(
        WriteJson(encode_report_text::Json(SmallReport()), -1),
        R"({"ok":false,"rows":[)"
        R"({"asked":"1280x720","asked_from":"input","fact":"size","got":"1280x720","missed":false},)"
        R"({"asked":"≤ 25","asked_from":"profile","fact":"keyframe_gap","got":"30","miss":{"amount":5.0,"unit":"frames"},"missed":true},)"
        R"({"asked":"2000 kbit/s","asked_from":"profile","fact":"video_bitrate","got":"1500 kbit/s","miss":{"amount":-25.0,"unit":"percent"},"missed":true},)"
        R"({"asked":null,"asked_from":"no_stream","fact":"audio_codec","got":null,"missed":false},)"
        R"({"asked":null,"asked_from":"nothing","fact":"file_size","got":"1000 B","missed":false}]})");
}

TEST(EncodeReportTextTest, QualityRowsAreNotJudgedAndTheJsonGivesTheirNumbers) {
    using A = EncodeRow::Asked;
    EncodeReport report;
    // These rows carry a result but no miss, so the table leaves them unmarked and still closes
    // with the sentence for a good report.
    report.rows = {
        {EncodeFact::SsimAll, A::NotJudged, "", "0.981234", std::nullopt},
        {EncodeFact::PsnrY, A::NotJudged, "", "inf dB", std::nullopt},
        {EncodeFact::QualityScaledBack, A::NotJudged, "", "1280x720", std::nullopt},
    };
    EXPECT_EQ(encode_report_text::Table(report),
              "  what                                                   asked       got\n"
              "  SSIM (All)                                             not judged  0.981234\n"
              "  PSNR (Y, dB)                                           not judged  inf dB\n"
              "  compared at the input's size (the output scaled back)  not judged  1280x720\n"
              "every row got what it asked\n");
    report.rows.clear();
    // JSON has no infinity, so the infinite PSNR of Y must come out as null while the finite
    // average stays a number. The two SSIM figures agree: -10 * log10(1 - 0.5) is 3.0103. With no
    // rows at all the report still counts as ok.
    report.quality =
        EncodeQuality{0.5, 3.0103, std::numeric_limits<double>::infinity(), 40.25, 320, 240, true};
    EXPECT_EQ(WriteJson(encode_report_text::Json(report), -1),
              R"({"ok":true,"quality":{"compared_height":240,"compared_width":320,)"
              R"("psnr_average_db":40.25,"psnr_y_db":null,"scaled_back":true,)"
              R"("ssim_all":0.5,"ssim_db":3.0103},"rows":[]})");
}

} // namespace
