#pragma once

#include <iosfwd>
#include <span>
#include <string>
#include <string_view>

// Exit statuses of calvaro-profile.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailed = 1;       // a file refused or not saved; diff: they differ
inline constexpr int kExitUsage = 2;        // usage error or refused input; diff: an error
inline constexpr int kExitWarnings = 3;     // check --strict found warnings only
inline constexpr int kExitSignalBase = 128; // 128 + N: ended on signal N, as shells report

struct CliStreams {
    std::istream& in;
    std::ostream& out;
    std::ostream& err;
};

// Prints "calvaro-profile: WHAT; see calvaro-profile --help" and returns kExitUsage: a
// usage error is one line, not the whole help.
int UsageError(std::string_view what, std::ostream& err);

// Runs one command line (without the program name) and returns the exit status.
int RunCli(std::span<const std::string> args, CliStreams io);

struct CliCommand;

// The commands, in the order --help lists them.
std::span<const CliCommand> CliCommands();

// Exactly what --help prints.
std::string CliUsage();
