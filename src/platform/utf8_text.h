#pragma once

#include <QString>
#include <string_view>

// Template and table texts are UTF-8 literals; the widgets want QString.
inline QString FromUtf8View(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}
