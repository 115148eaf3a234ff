#include "cli/warning_lines.h"

#include <ostream>

void SayWarnings(std::span<const FieldWarning> warnings, std::ostream& err) {
    for (const FieldWarning& warning : warnings) {
        err << "warning: " << WarningText(warning) << '\n';
    }
}
