#pragma once

#include "fields/field_warning.h"

#include <iosfwd>
#include <span>

// What an export cannot express or a value doubted, a "warning: " line each on err.
void SayWarnings(std::span<const FieldWarning> warnings, std::ostream& err);
