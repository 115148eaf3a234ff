#pragma once

#include <QString>
#include <string_view>

// The interface texts are written in Chinese, the window's first language, and marked for
// Qt Linguist in one context (words/words.h); tables mark their texts with
// QT_TRANSLATE_NOOP("Calvaro", …) and code calls UiText on them.

// source in the language the window speaks; source itself where no catalogue has it.
QString UiText(std::string_view source);

// Whether text holds a CJK ideograph or CJK punctuation: in an English window only the
// person's own data may.
bool HasChineseText(const QString& text);
