#pragma once

#include "cli/cli_app.h"
#include "cli/command_line.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

// How many operands a command takes.
struct CommandOperands {
    static constexpr std::size_t kAnyNumber = SIZE_MAX;

    std::size_t minimum;
    std::size_t maximum;
};

// One entry of --help's command list: the synopsis (lines after the first continue it)
// and what it does (lines of the right-hand column).
struct UsageEntry {
    std::string_view synopsis;
    std::string_view help;
};

// What the dispatch and --help know of a command; each command class holds its own.
struct CliCommand {
    std::string_view name;
    std::span<const OptionSpec> options;
    CommandOperands operands;
    std::span<const UsageEntry> usage;
    int (*run)(const CCommandLine&, CliStreams);
};

// The table row of a command class: its kName, kOptions, kOperands and kUsage, and a
// run that makes one for the line and runs it.
template <class Command> constexpr CliCommand DescribeCommand() {
    return {Command::kName, Command::kOptions, Command::kOperands, Command::kUsage,
            [](const CCommandLine& line, CliStreams io) { return Command(line, io).Run(); }};
}
