#include "profile_format.h"

#include "text_convert.h"

namespace profile_format {

std::string ElementPath(std::size_t row) {
    std::u16string path(kElements[row].name);
    for (int parent = kParentRows[row]; parent != kRootRow;
         parent = kParentRows[static_cast<std::size_t>(parent)]) {
        path.insert(0, u"/");
        path.insert(0, kElements[static_cast<std::size_t>(parent)].name);
    }
    return Utf16ToUtf8(QStringView(path));
}

} // namespace profile_format
