#include "cli/cli_app.h"

#include "cli/batch_check.h"
#include "cli/command_line.h"
#include "cli/handbrake_commands.h"
#include "cli/name_text.h"
#include "cli/profile_file_reader.h"
#include "cli/rate_quality_cli.h"
#include "cli/set_pair.h"
#include "cli/test_encode_cli.h"
#include "export/ffmpeg_args.h"
#include "export/shell_quote.h"
#include "fields/field_text.h"
#include "fields/field_warning.h"
#include "fields/json_text.h"
#include "fields/profile_diff.h"
#include "fields/profile_json.h"
#include "fields/strict_check.h"
#include "fs/file_lock.h"
#include "profile/profile_format.h"
#include "profile/profile_io.h"
#include "words/words.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <istream>
#include <iterator>
#include <new>
#include <optional>
#include <ostream>
#include <string_view>
#include <vector>

#ifndef CALVARO_VERSION_TEXT
#error "CALVARO_VERSION_TEXT must be defined by the build"
#endif

namespace {

using Args = std::span<const std::string>;

constexpr std::string_view kStrictOption = "--strict";
constexpr std::string_view kNamesOption = "--names";
constexpr std::size_t kCheckBatch = 16384;

// Loads a profile or prints "FILE: reason" on err; unread receives the texts the reader
// did not take as what they say.
std::optional<ProfileSettings> Load(const std::string& file, std::ostream& err,
                                    std::vector<ProfileUnreadText>* unread = nullptr) {
    ProfileSettings profile;
    ProfileLoadResult result = CProfileFileReader().Read(file, profile);
    if (!result) {
        err << name_text::Printable(file) << ": " << result.Describe() << '\n';
        return std::nullopt;
    }
    if (unread != nullptr) {
        *unread = std::move(result.unread);
    }
    return profile;
}

// Another program keeps the file locked past the wait: said, and nothing is written.
int SayBusy(const std::string& file, std::ostream& err) {
    err << name_text::Printable(file)
        << ": another program holds the file locked; nothing was written\n";
    return kExitFailed;
}

int Save(const ProfileSettings& profile, const std::string& file, std::ostream& err) {
    const ProfileSaveResult result = SaveProfileAt(profile, file);
    const std::string shown = name_text::Printable(file);
    for (const std::string& element : result.replaced) {
        err << shown << ": warning: " << element
            << ": characters XML cannot hold were stored as U+FFFD\n";
    }
    if (!result) {
        err << shown << ": " << result.reason << '\n';
        return kExitFailed;
    }
    return kExitOk;
}

// Written all the same: each value fits the file, only it is unlikely (a unit slip says
// more than the strict check's word on the same field) or one the editor's pages would
// correct.
// unread: texts of the file being rewritten that were not read as what they say.
// Every value of profile that the strict check (or the unit check) doubts, in check's
// words. Given the profile as it was read, only what the change made doubtful is said:
// set does not repeat what check --strict says of the file already.
std::vector<FieldWarning> DoubtfulValues(const ProfileSettings& profile,
                                         std::span<const ProfileUnreadText> unread) {
    std::vector<FieldWarning> warnings;
    for (const profile_format::Element* field : profile_format::kFields) {
        if (std::optional<FieldWarning> slip =
                UnitSlipWarning(*field, profile_format::ValueOf(*field, profile))) {
            warnings.push_back(std::move(*slip));
        }
    }
    const std::size_t slips = warnings.size();
    for (FieldWarning& warning : StrictCheck(profile, unread)) {
        const auto sameField = [&warning](const FieldWarning& w) {
            return w.field == warning.field;
        };
        if (std::none_of(warnings.begin(), warnings.begin() + static_cast<std::ptrdiff_t>(slips),
                         sameField)) {
            warnings.push_back(std::move(warning));
        }
    }
    return warnings;
}

void WarnDoubtfulValues(const ProfileSettings& profile, std::span<const ProfileUnreadText> unread,
                        std::ostream& err, const ProfileSettings* before = nullptr) {
    const std::vector<FieldWarning> known =
        before != nullptr ? DoubtfulValues(*before, {}) : std::vector<FieldWarning>{};
    for (const FieldWarning& warning : DoubtfulValues(profile, unread)) {
        const bool saidBefore =
            std::any_of(known.begin(), known.end(), [&warning](const FieldWarning& old) {
                return old.field == warning.field && old.code == warning.code &&
                       old.value == warning.value;
            });
        if (!saidBefore) {
            err << "warning: " << WarningText(warning) << '\n';
        }
    }
}

int Show(const CCommandLine& line, CliStreams io) {
    const std::optional<ProfileSettings> profile = Load(line.Operands()[0], io.err);
    if (!profile) {
        return kExitFailed;
    }
    io.out << ProfileToJson(*profile,
                            line.Has(kNamesOption) ? ListValues::Names : ListValues::Numbers);
    return kExitOk;
}

int Fields(const CCommandLine&, CliStreams io) {
    for (const profile_format::Element* field : profile_format::kFields) {
        io.out << DescribeField(*field) << '\n';
    }
    return kExitOk;
}

int Check(const CCommandLine& line, CliStreams io) {
    const bool strict = line.Has(kStrictOption);
    bool refused = false;
    bool warned = false;
    // In batches, so that output keeps coming and memory stays bounded for long lists.
    const Args files = line.Operands();
    for (std::size_t begin = 0; begin < files.size(); begin += kCheckBatch) {
        const auto batch = files.subspan(begin, std::min(kCheckBatch, files.size() - begin));
        const std::vector<FileVerdict> verdicts =
            CheckFiles(batch, strict, CheckWorkers(batch.size()));
        for (std::size_t i = 0; i < batch.size(); ++i) {
            const FileVerdict& verdict = verdicts[i];
            const std::string shown = name_text::Printable(batch[i]);
            if (!verdict.load) {
                refused = true;
                io.out << shown << ": " << verdict.load.Describe() << '\n';
                continue;
            }
            for (const FieldWarning& warning : verdict.warnings) {
                io.out << shown << ": warning: " << WarningText(warning) << '\n';
            }
            if (verdict.warnings.empty()) {
                io.out << shown << ": ok\n";
            }
            warned = warned || !verdict.warnings.empty();
        }
    }
    if (refused) {
        return kExitFailed;
    }
    return warned ? kExitWarnings : kExitOk;
}

int Write(const CCommandLine& line, CliStreams io) {
    const std::string& file = line.Operands()[0];
    const std::string input{std::istreambuf_iterator<char>(io.in),
                            std::istreambuf_iterator<char>()};
    const ProfileJsonResult parsed = ProfileFromJson(input);
    if (!parsed) {
        for (const std::string& error : parsed.errors) {
            io.err << error << '\n';
        }
        return kExitUsage;
    }
    WarnDoubtfulValues(*parsed.profile, {}, io.err);
    const CFileLock lock(file);
    if (lock.IsBusy()) {
        return SayBusy(file, io.err);
    }
    return Save(*parsed.profile, file, io.err);
}

int Set(const CCommandLine& line, CliStreams io) {
    const Args args = line.Operands();
    // Held from the read to the save, so that a parallel set's change is not lost.
    const CFileLock lock(args[0]);
    if (lock.IsBusy()) {
        return SayBusy(args[0], io.err);
    }
    std::vector<ProfileUnreadText> unread;
    std::optional<ProfileSettings> profile = Load(args[0], io.err, &unread);
    if (!profile) {
        return kExitFailed;
    }
    const ProfileSettings before = *profile;
    bool refused = false;
    std::vector<const profile_format::Element*> given;
    for (const std::string_view pair : args.subspan(1)) {
        const SetPairResult applied = ApplySetPair(*profile, pair);
        if (!applied.error.empty()) {
            io.err << applied.error << '\n';
            refused = true;
        }
        const std::string_view key = pair.substr(0, pair.find('='));
        const profile_format::Element* field = profile_format::FindField(key);
        // A key given twice is refused, as write refuses it: neither value is a guess.
        if (field != nullptr && std::find(given.begin(), given.end(), field) != given.end()) {
            io.err << "duplicate key " << key << '\n';
            refused = true;
        }
        given.push_back(field);
        // A text given anew replaces the one that was not read.
        std::erase_if(unread, [field](const ProfileUnreadText& text) {
            return &profile_format::kElements[text.row] == field;
        });
    }
    if (refused) {
        return kExitUsage;
    }
    WarnDoubtfulValues(*profile, unread, io.err, &before);
    return Save(*profile, args[0], io.err);
}

int Diff(const CCommandLine& line, CliStreams io) {
    const Args args = line.Operands();
    const std::optional<ProfileSettings> from = Load(args[0], io.err);
    const std::optional<ProfileSettings> to = Load(args[1], io.err);
    if (!from || !to) {
        return kExitUsage;
    }
    const std::vector<std::string> lines = DiffProfiles(*from, *to);
    for (const std::string& difference : lines) {
        io.out << difference << '\n';
    }
    return lines.empty() ? kExitOk : kExitFailed;
}

int Ffmpeg(const CCommandLine& line, CliStreams io) {
    const std::optional<ProfileSettings> profile = Load(line.Operands()[0], io.err);
    if (!profile) {
        return kExitFailed;
    }
    const ffmpeg_args::Options options = ffmpeg_args::ForProfile(*profile);
    for (const FieldWarning& warning : options.warnings) {
        io.err << "warning: " << WarningText(warning) << '\n';
    }
    io.out << ShellJoin(options.args) << '\n';
    return kExitOk;
}

constexpr std::size_t kAnyNumber = SIZE_MAX;

constexpr std::array kShowOptions{OptionSpec{kNamesOption}};
constexpr std::array kCheckOptions{OptionSpec{kStrictOption}};
constexpr std::array kHandBrakeOptions{OptionSpec{kHandBrakeNameOption, true}};
constexpr std::array kFromHandBrakeOptions{OptionSpec{kHandBrakePresetOption, true}};
constexpr std::array kTestEncodeOptions{OptionSpec{kTestEncodeInputOption, true},
                                        OptionSpec{kTestEncodeSecondsOption, true},
                                        OptionSpec{kTestEncodeContainerOption, true},
                                        OptionSpec{kTestEncodeKeepOption, true},
                                        OptionSpec{kTestEncodeJsonOption},
                                        OptionSpec{kTestEncodeNoQualityOption}};

struct Command {
    std::string_view name;
    int (*run)(const CCommandLine&, CliStreams);
    std::span<const OptionSpec> options;
    std::size_t minimumOperands;
    std::size_t maximumOperands;
};

constexpr std::array kCommands{
    Command{"show", &Show, kShowOptions, 1, 1},
    Command{"check", &Check, kCheckOptions, 1, kAnyNumber},
    Command{"write", &Write, {}, 1, 1},
    Command{"set", &Set, {}, 2, kAnyNumber},
    Command{"diff", &Diff, {}, 2, 2},
    Command{"ffmpeg", &Ffmpeg, {}, 1, 1},
    Command{"handbrake", &RunHandBrakeExport, kHandBrakeOptions, 1, 1},
    Command{"from-handbrake", &RunHandBrakeImport, kFromHandBrakeOptions, 2, 2},
    Command{"test-encode", &RunTestEncode, kTestEncodeOptions, 1, 1},
    Command{kRateQualityCommand, &RunRateQuality, kRateQualityOptions, 1, 1},
    Command{"fields", &Fields, {}, 0, 0},
};

int RunCommand(const Command& command, Args args, CliStreams io) {
    const std::string name(command.name);
    const CCommandLine line = CCommandLine::Parse(args, command.options);
    if (!line.Error().empty()) {
        return UsageError(name + ": " + line.Error(), io.err);
    }
    if (line.HelpAsked()) {
        io.out << CliUsage();
        return kExitOk;
    }
    const std::size_t operands = line.Operands().size();
    if (operands < command.minimumOperands) {
        return UsageError(name + ": missing argument", io.err);
    }
    if (operands > command.maximumOperands) {
        return UsageError(name + ": too many arguments", io.err);
    }
    // A file too large for the memory there is ends the command with a word, not an abort.
    try {
        return command.run(line, io);
    } catch (const std::bad_alloc&) {
        io.out.flush();
        io.err << "calvaro-profile: " << name << ": not enough memory\n";
        return kExitFailed;
    }
}

} // namespace

int UsageError(std::string_view what, std::ostream& err) {
    err << "calvaro-profile: " << what << "; see calvaro-profile --help\n";
    return kExitUsage;
}

std::string CliUsage() {
    return R"(Usage: calvaro-profile COMMAND ARGUMENTS

Commands:
  show FILE               print the profile as one JSON object
  show --names FILE       the same with list fields as the names the editor shows
  check FILE...           print "FILE: ok" or "FILE: reason" for each file
  check --strict FILE...  also print "FILE: warning: ..." for each value that the
                          editor's pages cannot show or would correct
  write FILE              write FILE from a JSON object on standard input, in the
                          form show prints (list fields as numbers or names);
                          absent keys take the defaults
  set FILE KEY=VALUE...   change fields of FILE, keys as in show
                          (h264.bitrate=2500, common.name=web): strings literal,
                          booleans true or false, numbers as in JSON; list fields
                          also take a name, in any letter case (h264.preset=veryfast);
                          a value almost surely in the wrong unit (aac.bitrate=128)
                          is written with a warning on standard error
  diff A B                print "KEY: OLD → NEW" for each field that differs; list
                          fields with their names, e.g.
                          h264.preset: 5 (medium(default)) → 2 (veryfast)
  fields                  list every key with its type, unit, range and names
  ffmpeg FILE             print FFmpeg output options for the profile, shell-quoted;
                          runs nothing; what FFmpeg cannot express is a warning on
                          standard error
  handbrake FILE [--name NAME]
                          print a HandBrake preset file (JSON) holding the profile,
                          named NAME or as the profile; what HandBrake cannot hold
                          is a warning on standard error
  from-handbrake PRESET.json [--preset NAME] OUT.epfx
                          write OUT.epfx from a HandBrake preset file (the preset
                          NAME when it holds several); each setting dropped or
                          changed is a warning on standard error
  test-encode FILE [--input MEDIA] [--seconds N] [--container EXT] [--keep OUT]
          [--json] [--no-quality]
                          encode N seconds (default 10, 1 to 3600) of MEDIA, or of a
                          test pattern with a tone, with the profile's FFmpeg command
                          into an EXT file (mp4, mkv, flv or ts; default mp4) and
                          print what the profile asks beside what ffprobe finds in
                          the output, missed rows marked with "!", then SSIM and PSNR
                          of the output against the input, not judged (--no-quality
                          leaves them out); --json prints it as JSON; --keep copies the output to OUT; progress goes to
                          standard error when it is a terminal
)" + std::string(kRateQualityUsage) +
           R"(  -h, --help              print this help
  --version               print the version

Options may stand before or after the other arguments; "--" ends the options, so a
file name after it may start with "-". A usage error prints one line on standard
error and exits 2.

Exit status:
  0  success; check: every file loads (and is clean with --strict); diff: the same
  1  a file was refused or could not be saved; diff: the profiles differ
  2  usage error, or input refused by write, set or from-handbrake (nothing is
     written);
     diff: a file was refused
  3  check --strict: every file loads, some with warnings; test-encode: some rows
     missed what the profile asks; rate-quality: no value in the range reaches the
     target
  test-encode and rate-quality also exit 1 when an encode fails or FFmpeg is not
  installed, and 128+N on signal N (SIGINT, SIGTERM, SIGHUP, SIGPIPE), removing
  their temporary files
)";
}

int RunCli(std::span<const std::string> args, CliStreams io) {
    // The tool speaks English, whatever the system's language; the catalogue is loaded
    // only when a text is first worded.
    CWords::Choose("en");
    if (args.empty()) {
        return UsageError("missing command", io.err);
    }
    const std::string_view name = args[0];
    const bool help = name == "--help" || name == "-h";
    if (help || name == "--version") {
        if (args.size() > 1) {
            return UsageError(std::string(name) + ": too many arguments", io.err);
        }
        io.out << (help ? CliUsage() : std::string(CALVARO_VERSION_TEXT "\n"));
        return kExitOk;
    }
    for (const Command& command : kCommands) {
        if (command.name == name) {
            return RunCommand(command, args.subspan(1), io);
        }
    }
    return UsageError("unknown command " + name_text::Quoted(name), io.err);
}
