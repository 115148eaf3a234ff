#include "cli/from_handbrake_command.h"

#include "cli/cli_words.h"
#include "cli/name_text.h"
#include "cli/profile_save.h"
#include "export/handbrake_preset_reader.h"
#include "fields/field_warning.h"
#include "fs/file_lock.h"
#include "fs/file_system.h"

#include <optional>
#include <ostream>
#include <string>

namespace {

std::optional<std::string> ReadPresetFile(const std::string& path, std::ostream& err) {
    FileRefusal refusal;
    std::optional<std::string> text = file_system::ReadWholeFile(path, kMaxPresetFileSize, refusal);
    if (!text) {
        err << name_text::Printable(path) << ": "
            << cli_words::Text(CliMessage::CannotReadFile, {refusal.reason}) << '\n';
    }
    return text;
}

} // namespace

int CFromHandBrakeCommand::Run() {
    const std::string& presetFile = m_line.Operands()[0];
    const std::string& out = m_line.Operands()[1];
    const std::optional<std::string> text = ReadPresetFile(presetFile, m_io.err);
    if (!text) {
        return kExitUsage;
    }
    const HandBrakeImport imported = ProfileFromHandBrake(*text, m_line.Value(kPresetOption));
    if (!imported) {
        // Texts from the file (preset names) are shown as file names are: no line of
        // theirs reaches the terminal raw.
        m_io.err << name_text::Printable(presetFile) << ": "
                 << name_text::Printable(HandBrakeNoteText(*imported.error)) << '\n';
        return kExitUsage;
    }
    for (const HandBrakeNote& note : imported.notes) {
        m_io.err << cli_words::Text(CliMessage::Warning,
                                    {name_text::Printable(HandBrakeNoteText(note))})
                 << '\n';
    }
    for (const FieldWarning& warning : imported.checks) {
        m_io.err << cli_words::Text(CliMessage::Warning,
                                    {name_text::Printable(WarningText(warning))})
                 << '\n';
    }
    // Saved as write saves: under the file's lock, saying which texts lost characters XML
    // cannot hold (a preset's name may carry any character JSON can).
    const CFileLock lock(out);
    if (lock.IsBusy()) {
        return SayBusy(out, m_io.err);
    }
    return SaveProfile(*imported.profile, out, m_io.err);
}
