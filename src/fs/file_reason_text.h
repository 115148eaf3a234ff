#pragma once

#include "words/words.h"

#include <QtGlobal>

// The file layer's words for a refusal that both ways of reaching files (POSIX, Qt alone)
// and the XML layer above give, written in Chinese and marked for the catalogues.
namespace file_system {

inline constexpr const char* kIsDirectory = QT_TRANSLATE_NOOP("Calvaro", "是文件夹");
inline constexpr const char* kNotRegularFile = QT_TRANSLATE_NOOP("Calvaro", "不是普通文件");
inline constexpr const char* kReadOnly = QT_TRANSLATE_NOOP("Calvaro", "文件是只读的");
inline constexpr const char* kHardLinked =
    QT_TRANSLATE_NOOP("Calvaro", "文件还有其他名称（硬链接），保存会使这些名称与它分开");
inline constexpr const char* kCannotReadFile = QT_TRANSLATE_NOOP("Calvaro", "无法读取该文件：%1");
inline constexpr const char* kEmptyFileName = QT_TRANSLATE_NOOP("Calvaro", "文件名为空");
// The window's "内存不足" is a parser's reason, worded otherwise in English.
inline constexpr MarkedText kNotEnoughMemory =
    QT_TRANSLATE_NOOP3("Calvaro", "内存不足", "a file's reason");

} // namespace file_system
