#include "res/string_table.h"

#include <array>
#include <utility>

namespace {

constexpr std::array<std::pair<int, std::string_view>, 1> kStrings{{
    {string_ids::kAboutEntry, "关于 Calvaro(&A)..."},
}};

} // namespace

std::string_view LoadResourceString(int id) {
    for (const auto& [stringId, text] : kStrings) {
        if (stringId == id) {
            return text;
        }
    }
    return {};
}
