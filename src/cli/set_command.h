/*
 * Declares the command that edits a profile file in place: the first operand names the file, each
 * later one is a KEY=VALUE pair, and one refused pair keeps the whole file from being saved.
 */
#pragma once

#include "cli/cli_command.h"
#include "cli/cli_command_base.h"

#include <array>
#include <span>
#include <string_view>

// set FILE KEY=VALUE...: changes fields of the profile in place.
class CSetCommand : public CCliCommandBase {
public:
    static constexpr std::string_view kName = "set";
    static constexpr std::span<const OptionSpec> kOptions{};
    // At least the file and one pair.
    static constexpr CommandOperands kOperands{2, CommandOperands::kAnyNumber};
    static constexpr std::array kUsage{
        UsageEntry{"set FILE KEY=VALUE...", R"(change fields of FILE, keys as in show
(h264.bitrate=2500, common.name=web): strings literal,
booleans true or false, numbers as in JSON; list fields
also take a name, in any letter case (h264.preset=veryfast);
a value almost surely in the wrong unit (aac.bitrate=128)
is written with a warning on standard error)"}};

    using CCliCommandBase::CCliCommandBase;

    // kExitUsage when a pair is refused, kExitFailed when loading fails.
    int Run();
};
