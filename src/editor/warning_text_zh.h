#pragma once

#include "fields/field_warning.h"

#include <QString>

// A warning as the window shows it, in Chinese and naming the field by its page and
// label: "H264 配置 › 码率: 5001 超出 1–5000". The command-line tool keeps the English
// of WarningText.
QString ChineseWarningText(const FieldWarning& warning);
