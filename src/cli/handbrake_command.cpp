/*
 * Loads the profile, converts it to a HandBrake preset and prints the JSON on standard output,
 * with the warnings on standard error.
 */
#include "cli/handbrake_command.h"

#include "cli/profile_load.h"
#include "cli/warning_lines.h"
#include "export/handbrake_preset_writer.h"

#include <optional>
#include <ostream>

int CHandBrakeCommand::Run() {
    const std::optional<ProfileSettings> profile = LoadProfile(m_line.Operands()[0], m_io.err);
    if (!profile) {
        return kExitFailed;
    }
    const HandBrakePresetFile preset =
        ProfileToHandBrake(*profile, m_line.Value(kNameOption).value_or(""));
    SayWarnings(preset.warnings, m_io.err);
    // Written as the converter built it, with no newline added.
    m_io.out << preset.json;
    return kExitOk;
}
