#pragma once

#include <charconv>
#include <optional>
#include <string_view>
#include <system_error>

// The number a whole text of a tool's output stands for ("25", "2.5"), or nothing;
// std::from_chars, so no locale changes what it reads.
template <typename Number> std::optional<Number> NumberIn(std::string_view text) {
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end == text.data()) {
        return std::nullopt;
    }
    return value;
}
