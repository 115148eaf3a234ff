#pragma once

#include <QtGlobal>

// Refusals of a profile file that the window and the command-line tool say alike, written
// in Chinese and marked for the catalogues. %1 is the parser's words, the root's name or
// the missing element's path.
inline constexpr const char* kNotWellFormedText =
    QT_TRANSLATE_NOOP("Calvaro", "不是格式正确的 XML：%1。");
inline constexpr const char* kWrongRootText = QT_TRANSLATE_NOOP("Calvaro", "根元素不是“%1”。");
inline constexpr const char* kMissingElementText = QT_TRANSLATE_NOOP("Calvaro", "缺少元素 %1。");
