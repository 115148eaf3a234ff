#pragma once

#include <QString>
#include <QStringView>
#include <cstdint>

// Numbers in edit texts, independent of the C locale: the decimal point is always ".".
// Readers skip leading white space, take an optional sign and the longest number prefix,
// ignore the rest and give 0 when no number starts the text.

// Whether a person's text is wholly a number the readers below take as it stands: blanks
// around it allowed, nothing else beside it, and no saturation ("25abc", "29,97", "" and
// "99999999999" are not). The readers still give their number for such a text.
bool IsWholeEditInteger(QStringView text);
bool IsWholeEditReal(QStringView text);

// Integers saturate at the limits of int32.
std::int32_t ReadEditInteger(QStringView text);
// Digits with at most one "." and an optional exponent; "inf" and "nan" are not numbers.
// Values beyond the double range saturate to the largest finite double.
double ReadEditReal(QStringView text);
// Two decimals when they show the value exactly (25 -> "25.00"); otherwise as many
// decimals as the value needs, at most 15 significant digits (23.976 -> "23.976").
QString FormatFrameRate(double framerate);
