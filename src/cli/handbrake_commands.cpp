#include "cli/handbrake_commands.h"

#include "cli/profile_file_reader.h"
#include "export/handbrake_preset_reader.h"
#include "export/handbrake_preset_writer.h"
#include "fields/field_warning.h"
#include "fields/json_text.h"
#include "profile/profile_io.h"

#include <QByteArray>
#include <optional>
#include <ostream>
#include <vector>

namespace {

constexpr std::string_view kNameOption = "--name";
constexpr std::string_view kPresetOption = "--preset";
// Preset files HandBrake writes are a few kilobytes; its whole built-in list is 0.5 MB.
constexpr std::size_t kMaxPresetFileSize = std::size_t{16} << 20U;

struct CommandLine {
    std::vector<std::string> positional;
    std::optional<std::string> option; // the value of the command's one option
};

int Refuse(std::string_view command, std::string_view what, std::ostream& err) {
    err << "calvaro-profile: " << command << ": " << what << "\n\n" << CliUsage();
    return kExitUsage;
}

// The positional arguments and the value of optionName, in any order.
std::optional<CommandLine> Split(std::span<const std::string> args, std::string_view command,
                                 std::string_view optionName, std::size_t positionals,
                                 std::ostream& err) {
    CommandLine line;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] != optionName) {
            line.positional.push_back(args[i]);
        } else if (i + 1 == args.size() || line.option) {
            Refuse(command, std::string(optionName) + " needs one value", err);
            return std::nullopt;
        } else {
            line.option = args[++i];
        }
    }
    if (line.positional.size() != positionals) {
        Refuse(command,
               line.positional.size() < positionals ? "missing argument" : "too many arguments",
               err);
        return std::nullopt;
    }
    return line;
}

std::optional<std::string> ReadPresetFile(const std::string& path, std::ostream& err) {
    std::string reason;
    std::optional<std::string> text = ReadWholeFile(path, kMaxPresetFileSize, reason);
    if (!text) {
        err << path << ": cannot read the file: " << reason << '\n';
    }
    return text;
}

} // namespace

int RunHandBrakeExport(std::span<const std::string> args, CliStreams io) {
    const std::optional<CommandLine> line = Split(args, "handbrake", kNameOption, 1, io.err);
    if (!line) {
        return kExitUsage;
    }
    const std::string& file = line->positional[0];
    ProfileSettings profile;
    if (const ProfileLoadResult loaded = CProfileFileReader().Read(file, profile); !loaded) {
        io.err << file << ": " << loaded.Describe() << '\n';
        return kExitFailed;
    }
    const HandBrakePresetFile preset = ProfileToHandBrake(profile, line->option.value_or(""));
    for (const FieldWarning& warning : preset.warnings) {
        io.err << "warning: " << WarningText(warning) << '\n';
    }
    io.out << preset.json;
    return kExitOk;
}

int RunHandBrakeImport(std::span<const std::string> args, CliStreams io) {
    const std::optional<CommandLine> line = Split(args, "from-handbrake", kPresetOption, 2, io.err);
    if (!line) {
        return kExitUsage;
    }
    const std::string& presetFile = line->positional[0];
    const std::string& out = line->positional[1];
    const std::optional<std::string> text = ReadPresetFile(presetFile, io.err);
    if (!text) {
        return kExitUsage;
    }
    const HandBrakeImport imported = ProfileFromHandBrake(*text, line->option);
    if (!imported) {
        io.err << presetFile << ": " << imported.error << '\n';
        return kExitUsage;
    }
    for (const std::string& warning : imported.warnings) {
        io.err << "warning: " << warning << '\n';
    }
    if (const ProfileSaveResult saved = SaveProfileAt(*imported.profile, out); !saved) {
        io.err << out << ": " << saved.reason << '\n';
        return kExitFailed;
    }
    return kExitOk;
}
