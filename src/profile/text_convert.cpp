#include "profile/text_convert.h"

#include "xml/utf_transcode.h"

// The XML layer needs the same transcoding for element text, so the one implementation
// lives there.
std::string Utf16ToUtf8(QStringView text) {
    return utf_transcode::ToUtf8(text);
}

QString Utf8ToUtf16(std::string_view text) {
    return utf_transcode::ToUtf16(text);
}
