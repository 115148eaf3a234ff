#include "profile/text_convert.h"

#include "xml/utf_transcode.h"

#include <QChar>

// Whole texts between the records and the toolkit, built from the XML layer's decoders so
// that element text and widget text replace ill-formed sequences alike.
std::string Utf16ToUtf8(QStringView text) {
    const char16_t* units = text.utf16();
    qsizetype pos = 0;
    while (pos < text.size() && units[pos] < 0x80) {
        ++pos;
    }
    std::string result(units, units + pos);
    if (pos < text.size()) {
        // Three bytes per unit is the most that can be needed: a single unit takes up to three,
        // U+FFFD included, and a surrogate pair takes four for its two units.
        result.reserve(static_cast<std::size_t>(text.size()) * 3);
    }
    while (pos < text.size()) {
        utf_transcode::AppendUtf8(result, utf_transcode::DecodeUtf16(text, pos));
    }
    return result;
}

QString Utf8ToUtf16(std::string_view text) {
    std::size_t pos = 0;
    while (pos < text.size() && static_cast<unsigned char>(text[pos]) < 0x80) {
        ++pos;
    }
    if (pos == text.size()) {
        // ASCII reads the same as Latin-1, for which Qt has a fast path.
        return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
    }
    QString result = QString::fromLatin1(text.data(), static_cast<qsizetype>(pos));
    result.reserve(static_cast<qsizetype>(text.size()));
    while (pos < text.size()) {
        const char32_t cp = utf_transcode::DecodeUtf8(text, pos);
        // A QChar holds 16 bits, so a code point above U+FFFF needs two: U+1F600 is appended as
        // D83D, then DE00.
        if (QChar::requiresSurrogates(cp)) {
            result.append(QChar(QChar::highSurrogate(cp)));
            result.append(QChar(QChar::lowSurrogate(cp)));
        } else {
            result.append(QChar(static_cast<char16_t>(cp)));
        }
    }
    return result;
}
