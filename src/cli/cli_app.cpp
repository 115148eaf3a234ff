/*
 * Takes a command line from its first word to an exit status. RunCli answers --help and --version
 * itself and looks any other word up in kCommands; RunCommand then splits the remaining arguments
 * by that row's options, checks the operand count and calls the row's run. The commands can
 * therefore index their operands up to the declared minimum without checking. Usage mistakes leave
 * through UsageError, which words them and supplies the status.
 */
#include "cli/cli_app.h"

#include "cli/check_command.h"
#include "cli/cli_command.h"
#include "cli/cli_words.h"
#include "cli/diff_command.h"
#include "cli/ffmpeg_options_command.h"
#include "cli/fields_command.h"
#include "cli/from_handbrake_command.h"
#include "cli/handbrake_command.h"
#include "cli/help_text.h"
#include "cli/name_text.h"
#include "cli/rate_quality_command.h"
#include "cli/set_command.h"
#include "cli/show_command.h"
#include "cli/test_encode_command.h"
#include "cli/write_command.h"
#include "words/words.h"

#include <array>
#include <new>
#include <ostream>
#include <string>
#include <string_view>

#ifndef CALVARO_VERSION_TEXT
#error "CALVARO_VERSION_TEXT must be defined by the build"
#endif

namespace {

// In the order --help lists them.
constexpr std::array kCommands{
    DescribeCommand<CShowCommand>(),          DescribeCommand<CCheckCommand>(),
    DescribeCommand<CWriteCommand>(),         DescribeCommand<CSetCommand>(),
    DescribeCommand<CDiffCommand>(),          DescribeCommand<CFieldsCommand>(),
    DescribeCommand<CFfmpegOptionsCommand>(), DescribeCommand<CHandBrakeCommand>(),
    DescribeCommand<CFromHandBrakeCommand>(), DescribeCommand<CTestEncodeCommand>(),
    DescribeCommand<CRateQualityCommand>(),
};

int RunCommand(const CliCommand& command, std::span<const std::string> args, CliStreams io) {
    const std::string name(command.name);
    const CCommandLine line = CCommandLine::Parse(args, command.options);
    // Errors are tested before help, so an unknown option beside --help is still a usage error.
    if (!line.Error().empty()) {
        return UsageError(name + ": " + line.Error(), io.err);
    }
    // Answered before operands are counted, so "diff --help" works without two files.
    if (line.HelpAsked()) {
        io.out << CliUsage();
        return kExitOk;
    }
    const std::size_t operands = line.Operands().size();
    if (operands < command.operands.minimum) {
        return UsageError(name + ": " + cli_words::Text(CliMessage::MissingArgument), io.err);
    }
    if (operands > command.operands.maximum) {
        return UsageError(name + ": " + cli_words::Text(CliMessage::TooManyArguments), io.err);
    }
    // A file too large for the memory there is ends the command with a word, not an abort.
    try {
        // The command keeps a reference to line, which lives in this frame until run returns.
        return command.run(line, io);
    } catch (const std::bad_alloc&) {
        // Flushed first, so that results already printed come out ahead of the error where both
        // streams share a terminal.
        io.out.flush();
        io.err << "calvaro-profile: " << name << ": "
               << cli_words::Text(CliMessage::NotEnoughMemory) << '\n';
        return kExitFailed;
    }
}

} // namespace

int UsageError(std::string_view what, std::ostream& err) {
    err << "calvaro-profile: " << cli_words::Text(CliMessage::SeeHelp, {what}) << '\n';
    return kExitUsage;
}

std::span<const CliCommand> CliCommands() {
    return kCommands;
}

std::string CliUsage() {
    return HelpText(kCommands);
}

int RunCli(std::span<const std::string> args, CliStreams io) {
    // The tool speaks English, whatever the system's language; the catalogue is loaded
    // only when a text is first worded.
    CWords::Choose("en");
    if (args.empty()) {
        return UsageError(cli_words::Text(CliMessage::MissingCommand), io.err);
    }
    const std::string_view name = args[0];
    const bool help = name == "--help" || name == "-h";
    if (help || name == "--version") {
        // Here --help and --version must stand alone; after a command name, --help is left to
        // CCommandLine::Parse.
        if (args.size() > 1) {
            return UsageError(
                std::string(name) + ": " + cli_words::Text(CliMessage::TooManyArguments), io.err);
        }
        io.out << (help ? CliUsage() : std::string(CALVARO_VERSION_TEXT "\n"));
        return kExitOk;
    }
    for (const CliCommand& command : kCommands) {
        if (command.name == name) {
            // The command's own name is dropped: "diff a b" passes on "a" and "b".
            return RunCommand(command, args.subspan(1), io);
        }
    }
    return UsageError(cli_words::Text(CliMessage::UnknownCommand, {name_text::Quoted(name)}),
                      io.err);
}
