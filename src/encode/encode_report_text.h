#pragma once

#include "encode/encode_report.h"
#include "fields/json_value.h"

#include <string>
#include <string_view>

// The report in English, for the command-line tool: a table of text and a JSON form.
namespace encode_report_text {

// "frame rate", "largest keyframe gap", ...
std::string_view FactName(EncodeFact fact);
// "1280x720", "1280x720 (as input)", "-" for nothing asked, "no stream".
std::string AskedText(const EncodeRow& row);
// The value, or "no stream" / "-".
std::string GotText(const EncodeRow& row);
// "12.3 % below", "10 frames over", "differs"; empty when the row got what it asked.
std::string MissText(const EncodeRow& row);

// The whole table, one row a line under a heading, missed rows marked with "!" and
// followed by how far they missed.
std::string Table(const EncodeReport& report);

// {"ok": bool, "rows": [{"fact": "frame_rate", "asked": ..., "asked_from": "profile"|
// "input"|"nothing"|"no_stream", "got": ..., "missed": bool, "miss": {"unit", "amount"}}]}
JsonValue Json(const EncodeReport& report);

} // namespace encode_report_text
