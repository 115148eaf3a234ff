/*
 * Turns each warning into one translated line on err; an empty span prints nothing.
 */
#include "cli/warning_lines.h"

#include "cli/cli_words.h"

#include <ostream>

void SayWarnings(std::span<const FieldWarning> warnings, std::ostream& err) {
    for (const FieldWarning& warning : warnings) {
        err << cli_words::Text(CliMessage::Warning, {WarningText(warning)}) << '\n';
    }
}
