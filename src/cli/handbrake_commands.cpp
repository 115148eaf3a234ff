/*
 * Converts between profiles and HandBrake preset files in both directions, one function for each.
 * The export reads a profile and prints JSON on standard output; the import reads a preset file
 * and saves a profile to the second operand. Both send refusals and warnings to standard error, so
 * the exported JSON stays unmixed, and both index the operands without checking their count.
 */
#include "cli/handbrake_commands.h"

#include "cli/name_text.h"
#include "cli/profile_file_reader.h"
#include "export/handbrake_preset_reader.h"
#include "export/handbrake_preset_writer.h"
#include "fields/field_warning.h"
#include "fields/json_text.h"
#include "fs/file_system.h"
#include "profile/profile_io.h"

#include <QByteArray>
#include <optional>
#include <ostream>
#include <vector>

namespace {

// Preset files HandBrake writes are a few kilobytes; its whole built-in list is 0.5 MB.
constexpr std::size_t kMaxPresetFileSize = std::size_t{16} << 20U;

// Returns nullopt once the reason has been printed, so the caller adds no message of its own. The
// size limit handed to the reader is 16 << 20, that is 16777216 bytes.
std::optional<std::string> ReadPresetFile(const std::string& path, std::ostream& err) {
    std::string reason;
    std::optional<std::string> text = file_system::ReadWholeFile(path, kMaxPresetFileSize, reason);
    if (!text) {
        err << name_text::Printable(path) << ": cannot read the file: " << reason << '\n';
    }
    return text;
}

} // namespace

int RunHandBrakeExport(const CCommandLine& line, CliStreams io) {
    const std::string& file = line.Operands()[0];
    ProfileSettings profile;
    if (const ProfileLoadResult loaded = CProfileFileReader().Read(file, profile); !loaded) {
        io.err << name_text::Printable(file) << ": " << loaded.Describe() << '\n';
        return kExitFailed;
    }
    const HandBrakePresetFile preset =
        ProfileToHandBrake(profile, line.Value(kHandBrakeNameOption).value_or(""));
    // Warnings do not change the exit status: the preset is still printed and the command
    // succeeds.
    for (const FieldWarning& warning : preset.warnings) {
        io.err << "warning: " << WarningText(warning) << '\n';
    }
    io.out << preset.json;
    return kExitOk;
}

int RunHandBrakeImport(const CCommandLine& line, CliStreams io) {
    const std::string& presetFile = line.Operands()[0];
    const std::string& out = line.Operands()[1];
    const std::optional<std::string> text = ReadPresetFile(presetFile, io.err);
    if (!text) {
        // An unreadable or refused preset ends with kExitUsage before anything is saved; a failed
        // save ends with kExitFailed, so a script can tell the two apart.
        return kExitUsage;
    }
    const HandBrakeImport imported =
        ProfileFromHandBrake(*text, line.Value(kHandBrakePresetOption));
    if (!imported) {
        // Texts from the file (preset names) are shown as file names are: no line of
        // theirs reaches the terminal raw.
        io.err << name_text::Printable(presetFile) << ": "
               << name_text::Printable(HandBrakeNoteText(*imported.error)) << '\n';
        return kExitUsage;
    }
    for (const HandBrakeNote& note : imported.notes) {
        io.err << "warning: " << name_text::Printable(HandBrakeNoteText(note)) << '\n';
    }
    for (const FieldWarning& warning : imported.checks) {
        io.err << "warning: " << name_text::Printable(WarningText(warning)) << '\n';
    }
    if (const ProfileSaveResult saved = SaveProfileAt(*imported.profile, out); !saved) {
        io.err << name_text::Printable(out) << ": " << saved.reason << '\n';
        return kExitFailed;
    }
    return kExitOk;
}
