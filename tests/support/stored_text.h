#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <string>

// The text a profile file stores for a well-formed UTF-8 value, worked out here with Qt
// alone: each character XML 1.0 forbids (C0 controls but tab, line feed and carriage
// return; U+FFFE, U+FFFF) becomes U+FFFD.
namespace test_text {

inline std::string AsStored(const std::string& utf8) {
    // QString::fromUtf8 drops a leading byte order mark; a stored text keeps it as U+FEFF.
    const std::string bom = "\xEF\xBB\xBF";
    if (utf8.starts_with(bom)) {
        return bom + AsStored(utf8.substr(bom.size()));
    }
    QList<uint> characters =
        QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())).toUcs4();
    for (uint& c : characters) {
        const bool control = c < 0x20 && c != '\t' && c != '\n' && c != '\r';
        if (control || c == 0xFFFE || c == 0xFFFF) {
            c = 0xFFFD;
        }
    }
    const QByteArray stored =
        QString::fromUcs4(reinterpret_cast<const char32_t*>(characters.constData()),
                          characters.size())
            .toUtf8();
    return std::string(stored.constData(), static_cast<std::size_t>(stored.size()));
}

} // namespace test_text
