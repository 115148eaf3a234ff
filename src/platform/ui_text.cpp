#include "platform/ui_text.h"

#include "words/words.h"

QString UiText(std::string_view source) {
    return Words(source);
}

bool HasChineseText(const QString& text) {
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        const bool ideograph = u >= 0x4E00 && u <= 0x9FFF;
        // CJK symbols and punctuation, and the full-width forms (，：（）).
        const bool punctuation = (u >= 0x3000 && u <= 0x303F) || (u >= 0xFF00 && u <= 0xFFEF);
        if (ideograph || punctuation) {
            return true;
        }
    }
    return false;
}
