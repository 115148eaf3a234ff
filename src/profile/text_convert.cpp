#include "profile/text_convert.h"

#include "xml/utf_transcode.h"
#include "xml/xml_value_text.h"

#include <cmath>

// The XML layer needs the same transcoding for element text, so the one implementation
// lives there; the pages reach it through these.
std::string Utf16ToUtf8(QStringView text) {
    return utf_transcode::ToUtf8(text);
}

QString Utf8ToUtf16(std::string_view text) {
    return utf_transcode::ToUtf16(text);
}

std::optional<double> ReadLeadingReal(std::string_view text) {
    const auto prefix = xml_value_text::ParseDoublePrefix(text);
    return prefix ? std::optional(prefix->value) : std::nullopt;
}

bool IsWholeReal(std::string_view text) {
    const auto prefix = xml_value_text::ParseDoublePrefix(text);
    if (!prefix || !std::isfinite(prefix->value)) {
        return false;
    }
    const std::string_view rest = text.substr(prefix->length);
    return rest.find_first_not_of(" \t\r\n") == std::string_view::npos;
}
