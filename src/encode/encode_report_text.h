#pragma once

#include "encode/encode_report.h"
#include "fields/json_value.h"

#include <string>
#include <string_view>

// The report in English, for the command-line tool: a table of text and a JSON form.
namespace encode_report_text {

// "frame rate", "largest keyframe gap", ...
std::string_view FactName(EncodeFact fact);
// "1280x720", "1280x720 (as input)", "-" for nothing asked, "no stream", "not judged",
// "320x240 (not passed to the encoder)".
std::string AskedText(const EncodeRow& row);
// The value, or "no stream" / "-".
std::string GotText(const EncodeRow& row);
// "12.3 % below", "10 frames over", "differs", "not judged" for what the export could not
// ask; empty when the row got what it asked.
std::string MissText(const EncodeRow& row);
// A note as one line: "warning: the picture is stretched: ...".
std::string NoteText(const EncodeNote& note);

// The whole table, one row a line under a heading, missed rows marked with "!" and
// followed by how far they missed, rows not judged with "?"; then the notes.
std::string Table(const EncodeReport& report);

// {"ok": bool, "rows": [{"fact": "frame_rate", "asked": ..., "asked_from": "profile"|
// "input"|"nothing"|"no_stream"|"not_judged"|"not_mapped", "got": ..., "missed": bool,
// "miss": {"unit", "amount"}}], "notes": [{"kind", "from", "to", "text"}] (when there are any),
// "quality": {"ssim_all", "ssim_db", "psnr_y_db", "psnr_average_db", "compared_width",
// "compared_height", "scaled_back"}} with the scores as numbers; a decibel value FFmpeg gives as
// "inf" (identical frames) is null. No "quality" when not measured.
JsonValue Json(const EncodeReport& report);
// The "quality" object of Json.
JsonValue QualityJson(const EncodeQuality& quality);

} // namespace encode_report_text
