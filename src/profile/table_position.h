#pragma once

#include <algorithm>
#include <functional>
#include <iterator>
#include <ranges>

// The position of the first table entry whose projection equals value, or -1: what a
// list shows for a record value. Tables are small, so a linear search is the right one.
template <std::ranges::random_access_range Table, class Value, class Projection = std::identity>
constexpr int PositionOf(const Table& table, const Value& value, Projection projection = {}) {
    const auto found = std::ranges::find(table, value, projection);
    return found == std::ranges::end(table)
               ? -1
               : static_cast<int>(std::ranges::distance(std::ranges::begin(table), found));
}
