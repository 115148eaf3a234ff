#pragma once

#include <QString>
#include <QStringView>
#include <string>
#include <string_view>

// Transcoding between the records' UTF-8 and the UTF-16 of the toolkit and the XML
// layer. Never fails: each ill-formed sequence becomes U+FFFD.
std::string Utf16ToUtf8(QStringView text);
QString Utf8ToUtf16(std::string_view text);
