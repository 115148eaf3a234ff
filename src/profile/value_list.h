#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

// The entries of a field that a page offers as a list, and the record value each entry
// stands for. The texts are the page's; a person may type them instead of the number.
struct ValueList {
    std::span<const std::string_view> texts{};      // as the list shows them; empty: numbers
    std::span<const std::int32_t> values{};         // per entry; empty: first + position
    std::int32_t first = 0;                         // the value of entry 0 without values
    std::span<const std::string_view> shortNames{}; // per entry, also accepted when typed

    constexpr bool Empty() const { return texts.empty() && values.empty(); }
    constexpr std::size_t Size() const { return texts.empty() ? values.size() : texts.size(); }
    constexpr std::int64_t ValueAt(std::size_t position) const {
        return values.empty() ? std::int64_t{first} + static_cast<std::int64_t>(position)
                              : values[position];
    }
    // The entry standing for value, if any.
    std::optional<std::size_t> EntryOf(std::int64_t value) const;
    // The entry a typed name means: its text or the text before "(" ("medium" for
    // "medium(default)"), or its short name; letter case does not matter.
    std::optional<std::size_t> EntryNamed(std::string_view name) const;
};
