#pragma once

#include <QString>
#include <QStringView>
#include <string>
#include <string_view>

// Texts as the pages need them; the pages may not reach the XML layer, whose decoders
// these are built on.

// Transcoding between the records' UTF-8 and the UTF-16 of the toolkit. Never fails:
// each ill-formed sequence becomes U+FFFD, as in element text.
std::string Utf16ToUtf8(QStringView text);
QString Utf8ToUtf16(std::string_view text);
