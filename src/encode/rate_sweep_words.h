#pragma once

#include "encode/rate_sweep.h"

#include <QString>
#include <cstdint>

// What a rate–quality curve or target search says, in the language the program's words
// are chosen in (words/words.h): the window's table and status and the command-line
// tool's table (rate_sweep_text) say the same things in the same words.
namespace rate_sweep_words {

// Where a heading stands: the window's table, or the command-line tool's plain-text one,
// whose columns are narrower and whose English is lower case.
enum class Form { Window, Table };

// "SSIM", "PSNR": the measure as the target and the headings name it.
QString MeasureName(QualityTarget::Measure measure);
// A measure's decibels as a heading: "SSIM (dB)"; the table's "SSIM dB". The same in
// every language.
QString MeasureHeading(QualityTarget::Measure measure, Form form);
// "SSIM 17.50 dB".
QString Aim(const QualityTarget& target);
// "1200 kbit/s", or the quantizer alone.
QString ValueText(bool quantizer, std::int32_t value);
// "3 次编码", "1 encode", "3 encodes".
QString Encodes(int encodes);
// The value column's heading: "设置 (kbit/s)" or "量化器"; the table's "kbit/s", "quantizer".
QString ValueHeading(bool quantizer, Form form);
// The measured bitrate's: "实测 (kbit/s)"; the table's "got kbit/s".
QString GotHeading(Form form);
// "达到 SSIM 17.50 dB 的最低码率：1200 kbit/s（3 次编码）", "highest quantizer reaching
// PSNR 40.00 dB: 30 (1 encode)": what a search found, and in how many encodes.
QString Found(const RateSweepOutcome& outcome, const QualityTarget& target);

} // namespace rate_sweep_words
