#include "profile/profile_format.h"

namespace profile_format {

std::string ElementPath(std::size_t row) {
    std::array<std::size_t, kElements.size()> chain{};
    std::size_t depth = 0;
    for (int at = static_cast<int>(row); at != kRootRow;
         at = kParentRows[static_cast<std::size_t>(at)]) {
        chain[depth++] = static_cast<std::size_t>(at);
    }
    std::string path;
    while (depth-- > 0) {
        path += kElements[chain[depth]].name;
        path += depth > 0 ? "/" : "";
    }
    return path;
}

} // namespace profile_format
