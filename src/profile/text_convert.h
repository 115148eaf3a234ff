#pragma once

#include <QString>
#include <QStringView>
#include <optional>
#include <string>
#include <string_view>

// Texts and numbers as the pages need them; the pages may not reach the XML layer, whose
// decoders and number reader these are built on.

// Transcoding between the records' UTF-8 and the UTF-16 of the toolkit. Never fails:
// each ill-formed sequence becomes U+FFFD, as in element text.
std::string Utf16ToUtf8(QStringView text);
QString Utf8ToUtf16(std::string_view text);

// How much of a text a number must fill.
enum class NumberExtent {
    Leading, // the number that starts the text, the rest ignored; ±infinity beyond the
             // range of a double
    Whole,   // white space around it aside, all one finite number ("29.97" is; "29,97",
             // "29.97abc", "1e999" and "" are not)
};
// The decimal number of a text, as a profile file's numbers are read (white space, sign,
// digits, fraction, exponent); nothing when the text holds none to that extent.
std::optional<double> ReadReal(std::string_view text, NumberExtent extent);
