/*
 * Finds the position of a list entry from a record value or from a typed name. Without a values
 * table the position is computed from first; with one it is searched for. Where several entries
 * match, the first one wins.
 */
#include "profile/value_list.h"

#include "profile/table_position.h"

#include <algorithm>
#include <cctype>

namespace {

// Compares byte by byte. The casts matter because tolower is undefined for negative values, which
// bytes from 0x80 on would be where char is signed.
bool SameIgnoringCase(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) ==
               std::tolower(static_cast<unsigned char>(y));
    });
}

} // namespace

std::optional<std::size_t> ValueList::EntryOf(std::int64_t value) const {
    if (values.empty()) {
        // With first = 1 and three texts, value 3 gives position 2, while 0 gives -1 and 4 gives
        // 3, both outside the list.
        const std::int64_t position = value - first;
        return position >= 0 && position < static_cast<std::int64_t>(texts.size())
                   ? std::optional(static_cast<std::size_t>(position))
                   : std::nullopt;
    }
    const int position = PositionOf(values, value);
    return position < 0 ? std::nullopt : std::optional(static_cast<std::size_t>(position));
}

std::optional<std::size_t> ValueList::EntryNamed(std::string_view name) const {
    for (std::size_t position = 0; position < texts.size(); ++position) {
        const std::string_view text = texts[position];
        const std::string_view lead = text.substr(0, text.find('('));
        const bool shortName =
            position < shortNames.size() && SameIgnoringCase(name, shortNames[position]);
        // A text that starts with "(" has an empty lead, which an empty name would otherwise
        // match.
        if (SameIgnoringCase(name, text) || (!lead.empty() && SameIgnoringCase(name, lead)) ||
            shortName) {
            return position;
        }
    }
    return std::nullopt;
}
