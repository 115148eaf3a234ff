#include "cli/cli_app.h"

#include "cli/batch_check.h"
#include "cli/ffmpeg_args.h"
#include "cli/json_text.h"
#include "cli/profile_diff.h"
#include "cli/profile_fields.h"
#include "cli/profile_file_reader.h"
#include "profile/profile_io.h"
#include "cli/profile_json.h"
#include "cli/shell_quote.h"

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
constexpr std::string_view kEndOfOptions = "--";
constexpr std::size_t kCheckBatch = 16384;

int UsageError(std::string_view what, std::ostream& err);

// Loads a profile or prints "FILE: reason" on err.
std::optional<ProfileSettings> Load(const std::string& file, std::ostream& err) {
    ProfileSettings profile;
    const ProfileLoadResult result = ProfileFileReader().Read(file, profile);
    if (!result) {
        err << file << ": " << result.Describe() << '\n';
        return std::nullopt;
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

int Show(Args args, CliStreams io) {
    const std::optional<ProfileSettings> profile = Load(args[0], io.err);
    if (!profile) {
        return kExitFailed;
    }
    io.out << ProfileToJson(*profile);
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
            for (const std::string& warning : verdict.warnings) {
                io.out << batch[i] << ": warning: " << warning << '\n';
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
    const CProfileLock lock(args[0]);
    return Save(*parsed.profile, args[0], io.err);
}

int Set(Args args, CliStreams io) {
    // Held from the read to the save, so that a parallel set's change is not lost.
    const CProfileLock lock(args[0]);
    std::optional<ProfileSettings> profile = Load(args[0], io.err);
    if (!profile) {
        return kExitFailed;
    }
    bool refused = false;
    // Applied in order, so a key given twice takes its last value.
    for (const std::string_view pair : args.subspan(1)) {
        const std::size_t equals = pair.find('=');
        if (equals == std::string_view::npos) {
            io.err << json_text::Quote(pair) << ": expected KEY=VALUE\n";
            refused = true;
            continue;
        }
        const std::string_view key = pair.substr(0, equals);
        const ProfileField* field = FindField(key);
        if (field == nullptr) {
            io.err << "unknown key " << json_text::Quote(key) << '\n';
            refused = true;
            continue;
        }
        const FieldConversion converted = ConvertArgument(*field, pair.substr(equals + 1));
        if (!converted) {
            io.err << converted.error << '\n';
            refused = true;
            continue;
        }
        field->set(*profile, *converted.value);
    }
    if (refused) {
        return kExitUsage;
    }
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
    for (const std::string& warning : options.warnings) {
        io.err << "warning: " << warning << '\n';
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
    Command{"show", &Show, 1, false},   Command{"check", &Check, 1, true},
    Command{"write", &Write, 1, false}, Command{"set", &Set, 2, true},
    Command{"diff", &Diff, 2, false},   Command{"ffmpeg", &Ffmpeg, 1, false},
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
  check FILE...           print "FILE: ok" or "FILE: reason" for each file
  check --strict FILE...  also print "FILE: warning: ..." for each value that the
                          editor's pages cannot show or would correct
  write FILE              write FILE from a JSON object on standard input, in the
                          form show prints; absent keys take the defaults
  set FILE KEY=VALUE...   change fields of FILE, keys as in show
                          (h264.bitrate=2500, common.name=web): strings literal,
                          booleans true or false, numbers as in JSON
  diff A B                print "KEY: OLD → NEW" for each field that differs
  ffmpeg FILE             print FFmpeg output options for the profile, shell-quoted;
                          runs nothing; what FFmpeg cannot express is a warning on
                          standard error
  --help                  print this help
  --version               print the version

Exit status:
  0  success; check: every file loads (and is clean with --strict); diff: the same
  1  a file was refused or could not be saved; diff: the profiles differ
  2  usage error, or input refused by write or set (nothing is written);
     diff: a file was refused
  3  check --strict: every file loads, some with warnings
)";
}

int RunCli(std::span<const std::string> args, CliStreams io) {
    if (args.empty()) {
        return UsageError("missing command", io.err);
    }
    const std::string_view name = args[0];
    if (name == "--help" && args.size() == 1) {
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
