#pragma once

#include <optional>
#include <string_view>

// A real number as FFmpeg prints one: the whole text a plain decimal number, or printf's
// word for an infinity or NaN ("inf" is the PSNR of identical frames); nothing for any
// other text ("25abc", " 25", "N/A").
std::optional<double> ToolReal(std::string_view text);
