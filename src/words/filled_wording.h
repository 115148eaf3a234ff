#pragma once

#include <span>
#include <string>
#include <string_view>

namespace filled_wording {

// The wording with %1, %2, … replaced by words[0], words[1], … in one pass, so that a word
// holding "%2" stays as it is; the words keep their bytes, UTF-8 or not.
std::string Filled(std::string_view wording, std::span<const std::string> words);

} // namespace filled_wording
