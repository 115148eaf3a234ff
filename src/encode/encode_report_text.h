#pragma once

#include "encode/encode_report.h"
#include "fields/json_value.h"

#include <string>

// The report as the command-line tool prints it: a table of text in the words of
// encode_report_words (the tool chooses English), and a JSON form whose names are data.
namespace encode_report_text {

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
