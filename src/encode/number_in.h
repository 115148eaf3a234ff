#pragma once

#include <charconv>
#include <optional>
#include <string_view>
#include <system_error>

// The number a whole text of a tool's output stands for ("25", "2.5"), or nothing, also
// for a number with anything beside it ("25abc", " 25"); std::from_chars, so no locale
// changes what it reads.
template <typename Number> std::optional<Number> NumberIn(std::string_view text) {
    Number value{};
    const char* const last = text.data() + text.size();
    const auto [end, error] = std::from_chars(text.data(), last, value);
    if (error != std::errc() || end == text.data() || end != last) {
        return std::nullopt;
    }
    return value;
}
