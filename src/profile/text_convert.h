#pragma once

#include <QString>
#include <QStringView>
#include <optional>
#include <string>
#include <string_view>

// What the pages need of the XML layer's text handling, which they may not reach: the
// layers below the pages use xml/utf_transcode.h and xml/xml_value_text.h directly.

// Transcoding between the records' UTF-8 and the UTF-16 of the toolkit and the XML
// layer. Never fails: each ill-formed sequence becomes U+FFFD.
std::string Utf16ToUtf8(QStringView text);
QString Utf8ToUtf16(std::string_view text);

// The decimal number at the start of text, as a profile file's numbers are read (white
// space, sign, digits, fraction, exponent; the rest ignored): ±infinity beyond the range
// of a double, nothing when no number starts the text.
std::optional<double> ReadLeadingReal(std::string_view text);
// Whether text, white space around it aside, is all one finite number as ReadLeadingReal
// reads it ("29.97" is; "29,97", "29.97abc", "1e999" and "" are not).
bool IsWholeReal(std::string_view text);
