#pragma once

#include <array>
#include <cstddef>

// The table entry a list position stands for, or null for no selection (-1) and for
// positions beyond the table: a store never reads outside a value table.
template <class T, std::size_t N>
constexpr const T* EntryAt(const std::array<T, N>& table, int position) {
    if (position < 0 || static_cast<std::size_t>(position) >= N) {
        return nullptr;
    }
    return &table[static_cast<std::size_t>(position)];
}
