#pragma once

#include "encode/rate_sweep.h"
#include "fields/json_value.h"

#include <optional>
#include <string>

// A rate–quality curve or target search for the command-line tool: a table in the words
// the window says it with (rate_sweep_words), JSON and CSV, whose keys are data.
namespace rate_sweep_text {

// "kbit/s" or "quantizer": what the values of axis are.
std::string_view ValueName(const rate_points::Axis& axis);

// One point a line under a heading, the profile's own value marked with "*"; after a
// search, what it found (or that nothing in the range reaches) and in how many encodes.
std::string Table(const RateSweepOutcome& outcome, const std::optional<QualityTarget>& target);

// {"value": "kbit/s"|"quantizer", "profile_value": N, "points": [{"value": N, "kbps": x|null,
// "own": bool, "quality": {...as test-encode's}}], "encodes": N} and, after a search,
// "target": {"measure": "ssim_db"|"psnr_db", "db": x} and "found": N|null.
JsonValue Json(const RateSweepOutcome& outcome, const std::optional<QualityTarget>& target);

// "value,kbps,own,ssim_all,ssim_db,psnr_y_db,psnr_average_db" and one line a point; an
// unknown bitrate is empty, identical frames' decibels "inf".
std::string Csv(const RateSweepOutcome& outcome);

} // namespace rate_sweep_text
