#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
namespace utf8 {

// Decodes the sequence at pos and advances pos past it; on an ill-formed sequence
// returns nothing and leaves pos unchanged.
std::optional<char32_t> Decode(std::string_view text, std::size_t& pos);

void Append(std::string& out, char32_t codePoint);

bool IsValid(std::string_view text);

} // namespace utf8
