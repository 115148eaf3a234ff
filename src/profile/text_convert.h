#pragma once

#include <QString>
#include <QStringView>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// Transcoding between the records' UTF-8 and the UTF-16 of the toolkit and the XML
// layer. Never fails: each ill-formed sequence becomes U+FFFD.
std::string Utf16ToUtf8(QStringView text);
QString Utf8ToUtf16(std::string_view text);

// For UTF-8 that arrives from outside a profile (arguments, JSON) and must be checked
// before it reaches a record.
// The character starting at text[pos] when it is well-formed UTF-8 (pos moves past it);
// nothing, with pos unchanged, at an ill-formed sequence or at the end.
std::optional<char32_t> DecodeUtf8Strict(std::string_view text, std::size_t& pos);
// Appends cp (a Unicode scalar value) as UTF-8.
void AppendUtf8(std::string& out, char32_t cp);
bool IsValidUtf8(std::string_view text);

// The decimal number at the start of text, as a profile file's numbers are read (white
// space, sign, digits, fraction, exponent; the rest ignored): ±infinity beyond the range
// of a double, nothing when no number starts the text.
std::optional<double> ReadLeadingReal(std::string_view text);
// Whether text, white space around it aside, is all one finite number as ReadLeadingReal
// reads it ("29.97" is; "29,97", "29.97abc", "1e999" and "" are not).
bool IsWholeReal(std::string_view text);
