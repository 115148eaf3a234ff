#pragma once

#include <QString>
#include <QStringView>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// The pieces of UTF-8 <-> UTF-16 transcoding shared by the XML layer and the profile
// records (whose whole-text conversions are in profile/text_convert.h). Never fails: every
// ill-formed sequence becomes one U+FFFD, UTF-8 following the Unicode "maximal subpart"
// practice, so the result does not depend on the toolkit's decoder.
namespace utf_transcode {

inline constexpr char32_t kReplacement = 0xFFFD;

constexpr std::size_t Utf8Length(char32_t cp) {
    return cp < 0x80 ? 1 : cp < 0x800 ? 2 : cp < 0x10000 ? 3 : 4;
}

// The code point starting at text[pos]; pos moves past it, or past the maximal
// subpart of an ill-formed sequence (then the result is kReplacement).
char32_t DecodeUtf8(std::string_view text, std::size_t& pos);
// Likewise for UTF-16; a lone surrogate gives kReplacement.
char32_t DecodeUtf16(QStringView text, qsizetype& pos);

// The character starting at text[pos] when it is well-formed UTF-8 (pos moves past it);
// nothing, with pos unchanged, at an ill-formed sequence or at the end.
std::optional<char32_t> DecodeUtf8Strict(std::string_view text, std::size_t& pos);
// Appends cp (a Unicode scalar value) as UTF-8.
void AppendUtf8(std::string& out, char32_t cp);

// Whether text is well-formed UTF-8, which then passes through UTF-16 unchanged.
bool IsValidUtf8(std::string_view text);
// text with each ill-formed sequence replaced by U+FFFD, as a detour through UTF-16
// (DecodeUtf8, then DecodeUtf16) would give it.
std::string ToValidUtf8(std::string_view text);

} // namespace utf_transcode
