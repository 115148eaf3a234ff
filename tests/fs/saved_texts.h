#pragma once

#include <string_view>

// The two profiles the save tests write over each other.
namespace saved_texts {

inline constexpr std::string_view kOld = "<Profile><Name>old</Name></Profile>";
inline constexpr std::string_view kNew = "<Profile><Name>new</Name></Profile>";

} // namespace saved_texts
