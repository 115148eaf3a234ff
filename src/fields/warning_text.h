#pragma once

#include "fields/field_warning.h"

#include <string>

// What a warning says, in the language the program's words are chosen in (words/words.h):
// one wording per code, written in Chinese and translated in the catalogues. The window
// names the field by its place before it, the command-line tool by its key (WarningText).
namespace warning_text {

// What is wrong with the field's value, without naming the field: "70 超出 0–69", in
// English "70 is outside 0–69".
std::string Said(const FieldWarning& warning);

// Whether the command-line tool names the field's key before the words: not where they
// name what the warning is about themselves ("MPEG-2 AAC LC: …").
bool NamesTheField(WarningCode code);

} // namespace warning_text
