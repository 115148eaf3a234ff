/*
 * Builds sweep outcomes by hand, with no encode, and compares the whole strings made from them in
 * both languages. The language is set through the static CWords::Choose, not passed with the call,
 * so each expectation holds for the last Choose made before it. Found and Encodes are checked a
 * sentence at a time, the headings in both of their forms, and Table as a full block that joins
 * headings, numbers, the mark for the own value and the closing sentence.
 */
#include "../support/words_restored.h"
#include "encode/rate_sweep_text.h"
#include "encode/rate_sweep_words.h"
#include "qstring_print.h"
#include "words/words.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

// What a rate–quality run says, in the window's Chinese and the command-line tool's
// English: one wording for what both say, the table's narrower headings beside the
// window's.
namespace {

using rate_sweep_words::Form;

class RateSweepWordsTest : public ::testing::Test {
protected:
    // GoogleTest makes a new fixture object for each test, so this member is built before a test
    // body chooses a language and destroyed after it.
    CWordsRestored m_restored;
};

// Fills in just what a found answer needs: points stays empty, so a wording that read the measured
// points would have nothing to go on.
RateSweepOutcome Searched(h264_tables::RateValue value, std::int32_t found, int encodes) {
    RateSweepOutcome outcome;
    outcome.status = RateSweepOutcome::Status::Done;
    outcome.axis.value = value;
    outcome.found = found;
    outcome.encodes = encodes;
    return outcome;
}

TEST_F(RateSweepWordsTest, WhatASearchFoundInEitherLanguage) {
    using V = h264_tables::RateValue;
    const QualityTarget ssim{QualityTarget::Measure::SsimDb, 17.5};
    const QualityTarget psnr{QualityTarget::Measure::PsnrDb, 40.0};
    struct Case {
        RateSweepOutcome outcome;
        QualityTarget target;
        const char* chinese;
        const char* english;
    };
    // Fewest bits means the lowest bitrate but the highest quantizer, so the two axes need
    // opposite words. The counts 3 and 1 bring out both "encodes" and "encode", and 17.5 comes out
    // as 17.50.
    const Case cases[] = {
        {Searched(V::Bitrate, 1234, 3), ssim,
         "达到 SSIM 17.50 dB 的最低码率：1234 kbit/s（3 次编码）",
         "lowest bitrate reaching SSIM 17.50 dB: 1234 kbit/s (3 encodes)"},
        {Searched(V::QpConstant, 30, 1), psnr, "达到 PSNR 40.00 dB 的最高量化器：30（1 次编码）",
         "highest quantizer reaching PSNR 40.00 dB: 30 (1 encode)"},
    };
    for (const Case& c : cases) {
        CWords::Choose(kWrittenLanguage);
        EXPECT_EQ(rate_sweep_words::Found(c.outcome, c.target), QString::fromUtf8(c.chinese));
        CWords::Choose("en");
        EXPECT_EQ(rate_sweep_words::Found(c.outcome, c.target), QString::fromUtf8(c.english));
    }
}

TEST_F(RateSweepWordsTest, HeadingsInTheWindowAndInThePlainTextTable) {
    struct Case {
        const char* language;
        std::vector<QString> window; // bitrate, quantizer, got
        std::vector<QString> table;
    };
    const Case cases[] = {
        {"zh_CN",
         {QStringLiteral("设置 (kbit/s)"), QStringLiteral("量化器"),
          QStringLiteral("实测 (kbit/s)")},
         {QStringLiteral("设置 (kbit/s)"), QStringLiteral("量化器"),
          QStringLiteral("实测 (kbit/s)")}},
        {"en",
         {QStringLiteral("Set (kbit/s)"), QStringLiteral("Quantizer"),
          QStringLiteral("Got (kbit/s)")},
         {QStringLiteral("kbit/s"), QStringLiteral("quantizer"), QStringLiteral("got kbit/s")}},
    };
    for (const Case& c : cases) {
        CWords::Choose(c.language);
        // The first pair settles the element type of the list; the second, in bare braces, is
        // converted to it. In Chinese both forms give the same three headings, in English all
        // three differ.
        for (const auto& [form, expected] :
             {std::pair{Form::Window, c.window}, {Form::Table, c.table}}) {
            EXPECT_EQ(rate_sweep_words::ValueHeading(false, form), expected[0]) << c.language;
            EXPECT_EQ(rate_sweep_words::ValueHeading(true, form), expected[1]) << c.language;
            EXPECT_EQ(rate_sweep_words::GotHeading(form), expected[2]) << c.language;
        }
    }
}

// English has one form for 1 and another for 0 and 2; the Chinese keeps its form and changes just
// the number.
TEST_F(RateSweepWordsTest, EncodesAreCountedAsEachLanguageCountsThem) {
    const struct {
        int encodes;
        const char* chinese;
        const char* english;
    } cases[] = {
        {1, "1 次编码", "1 encode"}, {2, "2 次编码", "2 encodes"}, {0, "0 次编码", "0 encodes"}};
    for (const auto& c : cases) {
        CWords::Choose(kWrittenLanguage);
        EXPECT_EQ(rate_sweep_words::Encodes(c.encodes), QString::fromUtf8(c.chinese));
        CWords::Choose("en");
        EXPECT_EQ(rate_sweep_words::Encodes(c.encodes), QString::fromUtf8(c.english));
    }
}

// The command-line table in the window's words where Chinese is chosen: every line of ours
// comes from the catalogue, the measures' names and the numbers as they are.
TEST_F(RateSweepWordsTest, TheTableSaysItsLinesInTheChosenLanguage) {
    RateSweepOutcome outcome;
    outcome.status = RateSweepOutcome::Status::Done;
    outcome.axis.value = h264_tables::RateValue::QpConstant;
    RatePoint point;
    point.value = 30;
    point.own = true;
    // Exactly halfway between two values of one decimal: the table is expected to show 812.2, not
    // 812.3.
    point.kbps = 812.25;
    point.quality.ssimAll = 0.98;
    point.quality.ssimDb = 17.0;
    point.quality.psnrY = 40.5;
    point.quality.psnrAverage = 41.25;
    outcome.points = {point};
    outcome.encodes = 1;
    // 42 dB is above the point's 41.25 and found is left unset, so the table must close with the
    // line for a target out of reach.
    const QualityTarget target{QualityTarget::Measure::PsnrDb, 42.0};
    CWords::Choose(kWrittenLanguage);
    // The five spaces and three double-width characters of the first heading fill eleven cells, as
    // the English heading and the start of the row, up to 30, do.
    EXPECT_EQ(rate_sweep_text::Table(outcome, target),
              "     量化器 实测 (kbit/s)       SSIM    SSIM dB  PSNR Y dB    PSNR dB\n"
              "*        30      812.2   0.980000      17.00      40.50      41.25\n"
              "* 配置本身的值\n"
              "范围内没有量化器能达到 PSNR 42.00 dB（1 次编码）\n");
    CWords::Choose("en");
    EXPECT_EQ(rate_sweep_text::Table(outcome, target),
              "  quantizer got kbit/s       SSIM    SSIM dB  PSNR Y dB    PSNR dB\n"
              "*        30      812.2   0.980000      17.00      40.50      41.25\n"
              "* the profile's own value\n"
              "no quantizer in the range reaches PSNR 42.00 dB (1 encode)\n");
}

} // namespace
