#pragma once

#include "encode/encode_report.h"

#include <QString>
#include <QStringList>
#include <array>

// What a test encode's report says, in the language the program's words are chosen in
// (words/words.h): the window shows it in its language, the command-line tool lays the
// same words out as a table in English (encode_report_text).
namespace encode_report_words {

// "帧率", "最大关键帧间隔", … ("frame rate", "largest keyframe gap").
QString FactName(EncodeFact fact);
// "1280x720", "1280x720（同输入）", "—" when nothing is asked, "无此流", "不评判" for a
// measure with no threshold.
QString AskedText(const EncodeRow& row);
// The value; "无此流" for a codec the output has no stream of, "—" for another fact it
// lacks.
QString GotText(const EncodeRow& row);
// How far a missed row is off: "高出 12.3%", "少 3 帧", "超出 10 帧", "不同"; "达到" for
// a row that got what it asked; "不评判" for what the export could not ask; empty when
// nothing was asked or the row is a measure.
QString MissText(const EncodeRow& row);
// "全部达到要求。", "有 3 项未达到要求。", or "有 2 项不评判。" when none missed but the
// export could not ask some.
QString Summary(const EncodeReport& report);
// The rows the summary counts, by name: "未达到：帧数、显示宽高比", then a line
// "不评判：画面尺寸" for rows the export could not ask; empty when there are none.
QString Rows(const EncodeReport& report);
// A note: "画面被拉伸：输入为 9:16，输出为 16:9。"
QString NoteText(const EncodeNote& note);

// The headings of the plain-text table: what, asked, got.
std::array<QString, 3> TableHeadings();
// The table's closing lines: all got (as Summary says it), or how many of the rows missed
// and were not judged, each with their names: "2 of 5 rows missed: frames, size".
QStringList TableSummary(const EncodeReport& report);

} // namespace encode_report_words
