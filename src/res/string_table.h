#pragma once

#include <string_view>

// The string table. Other interface texts are fixed literals beside their use.
namespace string_ids {
inline constexpr int kAboutEntry = 101;
} // namespace string_ids

// The string with this id, or an empty view for an id the table lacks.
std::string_view LoadResourceString(int id);
