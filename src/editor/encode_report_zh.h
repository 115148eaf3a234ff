#pragma once

#include "encode/encode_report.h"

#include <QString>

// A test encode's report as the window shows it, in Chinese; the command-line tool keeps
// the English of encode_report_text.
namespace encode_report_zh {

// "帧率", "最大关键帧间隔", ...
QString FactName(EncodeFact fact);
// "1280x720", "1280x720（同输入）", "—" when nothing is asked, "无此流", "不评判" for a
// measure with no threshold.
QString AskedText(const EncodeRow& row);
// The value; "无此流" for a codec the output has no stream of, "—" for another fact it
// lacks.
QString GotText(const EncodeRow& row);
// How far a missed row is off: "高出 12.3%", "少 3 帧", "超出 10 帧", "不同"; "达到" for
// a row that got what it asked; empty when nothing was asked or the row is not judged.
QString MissText(const EncodeRow& row);
// "全部达到要求。" or "有 3 项未达到要求。"
QString Summary(const EncodeReport& report);

} // namespace encode_report_zh
