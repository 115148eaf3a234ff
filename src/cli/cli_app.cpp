#include "cli/cli_app.h"

#include "cli/batch_check.h"
#include "cli/handbrake_commands.h"
#include "cli/profile_file_reader.h"
#include "cli/set_pair.h"
#include "export/ffmpeg_args.h"
#include "export/shell_quote.h"
#include "fields/field_text.h"
#include "fields/field_warning.h"
#include "fields/json_text.h"
#include "fields/profile_diff.h"
#include "fields/profile_json.h"
#include "fields/strict_check.h"
#include "profile/profile_format.h"
#include "profile/profile_io.h"
#include "profile/profile_lock.h"

#include <algorithm>
#include <array>
#include <istream>
#include <iterator>
#include <optional>
#include <ostream>
#include <string_view>
#include <vector>

#ifndef CALVARO_VERSION_TEXT
#error "CALVARO_VERSION_TEXT must be defined by the build"
#endif

namespace {

using Args = std::span<const std::string>;

constexpr std::string_view kProgram = "calvaro-profile";
constexpr std::string_view kStrictOption = "--strict";
constexpr std::string_view kNamesOption = "--names";
constexpr std::string_view kEndOfOptions = "--";
constexpr std::size_t kCheckBatch = 16384;

int UsageError(std::string_view what, std::ostream& err);

// Loads a profile or prints "FILE: reason" on err; unread receives the texts the reader
// did not take as what they say.
std::optional<ProfileSettings> Load(const std::string& file, std::ostream& err,
                                    std::vector<ProfileUnreadText>* unread = nullptr) {
    ProfileSettings profile;
    ProfileLoadResult result = CProfileFileReader().Read(file, profile);
    if (!result) {
        err << file << ": " << result.Describe() << '\n';
        return std::nullopt;
    }
    if (unread != nullptr) {
        *unread = std::move(result.unread);
    }
    return profile;
}

int Save(const ProfileSettings& profile, const std::string& file, std::ostream& err) {
    const ProfileSaveResult result = SaveProfileAt(profile, file);
    for (const std::string& element : result.replaced) {
        err << file << ": warning: " << element
            << ": characters XML cannot hold were stored as U+FFFD\n";
    }
    if (!result) {
        err << file << ": " << result.reason << '\n';
        return kExitFailed;
    }
    return kExitOk;
}

// Written all the same: each value fits the file, only it is unlikely (a unit slip says
// more than the strict check's word on the same field) or one the editor's pages would
// correct.
// unread: texts of the file being rewritten that were not read as what they say.
void WarnDoubtfulValues(const ProfileSettings& profile, std::span<const ProfileUnreadText> unread,
                        std::ostream& err) {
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
    for (const FieldWarning& warning : warnings) {
        err << "warning: " << WarningText(warning) << '\n';
    }
}

int Show(Args args, CliStreams io) {
    const bool names = args[0] == kNamesOption;
    if (args.size() != (names ? 2U : 1U)) {
        return UsageError(args.size() == 1 ? "show: missing argument" : "show: too many arguments",
                          io.err);
    }
    const std::optional<ProfileSettings> profile = Load(args.back(), io.err);
    if (!profile) {
        return kExitFailed;
    }
    io.out << ProfileToJson(*profile, names ? ListValues::Names : ListValues::Numbers);
    return kExitOk;
}

int Fields(Args, CliStreams io) {
    for (const profile_format::Element* field : profile_format::kFields) {
        io.out << DescribeField(*field) << '\n';
    }
    return kExitOk;
}

int Check(Args args, CliStreams io) {
    bool strict = false;
    std::size_t first = 0;
    for (; first < args.size() && args[first].starts_with("-"); ++first) {
        if (args[first] == kEndOfOptions) {
            ++first;
            break;
        }
        if (args[first] != kStrictOption) {
            return UsageError("unknown option " + json_text::Quote(args[first]), io.err);
        }
        strict = true;
    }
    if (first == args.size()) {
        return UsageError("check: missing argument", io.err);
    }
    bool refused = false;
    bool warned = false;
    // In batches, so that output keeps coming and memory stays bounded for long lists.
    const std::span<const std::string> files = args.subspan(first);
    for (std::size_t begin = 0; begin < files.size(); begin += kCheckBatch) {
        const auto batch = files.subspan(begin, std::min(kCheckBatch, files.size() - begin));
        const std::vector<FileVerdict> verdicts =
            CheckFiles(batch, strict, CheckWorkers(batch.size()));
        for (std::size_t i = 0; i < batch.size(); ++i) {
            const FileVerdict& verdict = verdicts[i];
            if (!verdict.load) {
                refused = true;
                io.out << batch[i] << ": " << verdict.load.Describe() << '\n';
                continue;
            }
            for (const FieldWarning& warning : verdict.warnings) {
                io.out << batch[i] << ": warning: " << WarningText(warning) << '\n';
            }
            if (verdict.warnings.empty()) {
                io.out << batch[i] << ": ok\n";
            }
            warned = warned || !verdict.warnings.empty();
        }
    }
    if (refused) {
        return kExitFailed;
    }
    return warned ? kExitWarnings : kExitOk;
}

int Write(Args args, CliStreams io) {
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
    const CProfileLock lock(args[0]);
    return Save(*parsed.profile, args[0], io.err);
}

int Set(Args args, CliStreams io) {
    // Held from the read to the save, so that a parallel set's change is not lost.
    const CProfileLock lock(args[0]);
    std::vector<ProfileUnreadText> unread;
    std::optional<ProfileSettings> profile = Load(args[0], io.err, &unread);
    if (!profile) {
        return kExitFailed;
    }
    bool refused = false;
    // Applied in order, so a key given twice takes its last value.
    for (const std::string_view pair : args.subspan(1)) {
        const SetPairResult applied = ApplySetPair(*profile, pair);
        if (!applied.error.empty()) {
            io.err << applied.error << '\n';
            refused = true;
        }
        // A text given anew replaces the one that was not read.
        const profile_format::Element* field =
            profile_format::FindField(pair.substr(0, pair.find('=')));
        std::erase_if(unread, [field](const ProfileUnreadText& text) {
            return &profile_format::kElements[text.row] == field;
        });
    }
    if (refused) {
        return kExitUsage;
    }
    WarnDoubtfulValues(*profile, unread, io.err);
    return Save(*profile, args[0], io.err);
}

int Diff(Args args, CliStreams io) {
    const std::optional<ProfileSettings> from = Load(args[0], io.err);
    const std::optional<ProfileSettings> to = Load(args[1], io.err);
    if (!from || !to) {
        return kExitUsage;
    }
    const std::vector<std::string> lines = DiffProfiles(*from, *to);
    for (const std::string& line : lines) {
        io.out << line << '\n';
    }
    return lines.empty() ? kExitOk : kExitFailed;
}

int Ffmpeg(Args args, CliStreams io) {
    const std::optional<ProfileSettings> profile = Load(args[0], io.err);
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

struct Command {
    std::string_view name;
    int (*run)(Args, CliStreams);
    std::size_t minimumArgs;
    bool moreAllowed;
};

constexpr std::array kCommands{
    Command{"show", &Show, 1, true},
    Command{"check", &Check, 1, true},
    Command{"write", &Write, 1, false},
    Command{"set", &Set, 2, true},
    Command{"diff", &Diff, 2, false},
    Command{"ffmpeg", &Ffmpeg, 1, false},
    Command{"handbrake", &RunHandBrakeExport, 1, true},
    Command{"from-handbrake", &RunHandBrakeImport, 2, true},
    Command{"fields", &Fields, 0, false},
};

int UsageError(std::string_view what, std::ostream& err) {
    err << kProgram << ": " << what << "\n\n" << CliUsage();
    return kExitUsage;
}

} // namespace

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
  -h, --help              print this help
  --version               print the version

Exit status:
  0  success; check: every file loads (and is clean with --strict); diff: the same
  1  a file was refused or could not be saved; diff: the profiles differ
  2  usage error, or input refused by write, set or from-handbrake (nothing is
     written);
     diff: a file was refused
  3  check --strict: every file loads, some with warnings
)";
}

int RunCli(std::span<const std::string> args, CliStreams io) {
    if (args.empty()) {
        return UsageError("missing command", io.err);
    }
    const std::string_view name = args[0];
    if ((name == "--help" || name == "-h") && args.size() == 1) {
        io.out << CliUsage();
        return kExitOk;
    }
    if (name == "--version" && args.size() == 1) {
        io.out << CALVARO_VERSION_TEXT << '\n';
        return kExitOk;
    }
    for (const Command& command : kCommands) {
        if (command.name != name) {
            continue;
        }
        const Args rest = args.subspan(1);
        if (rest.size() < command.minimumArgs) {
            return UsageError(std::string(name) + ": missing argument", io.err);
        }
        if (rest.size() > command.minimumArgs && !command.moreAllowed) {
            return UsageError(std::string(name) + ": too many arguments", io.err);
        }
        return command.run(rest, io);
    }
    return UsageError("unknown command " + json_text::Quote(name), io.err);
}
