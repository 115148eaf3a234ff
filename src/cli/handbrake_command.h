/*
 * Declares the handbrake command: constants give its name, its one option, operand limits and
 * usage text, and Run loads, converts and prints.
 */
#pragma once

#include "cli/cli_command.h"
#include "cli/cli_command_base.h"

#include <array>
#include <span>
#include <string_view>

// handbrake FILE [--name NAME]: prints the profile as a HandBrake preset file.
class CHandBrakeCommand : public CCliCommandBase {
public:
    static constexpr std::string_view kName = "handbrake";
    static constexpr std::string_view kNameOption = "--name";
    static constexpr std::array kOptions{OptionSpec{kNameOption, true}};
    // Exactly one, because Run reads Operands()[0] without checking the count; NAME belongs to
    // --name and is no operand.
    static constexpr CommandOperands kOperands{1, 1};
    static constexpr std::array kUsage{UsageEntry{
        "handbrake FILE [--name NAME]", R"(print a HandBrake preset file (JSON) holding the profile,
named NAME or as the profile; what HandBrake cannot hold
is a warning on standard error)"}};

    using CCliCommandBase::CCliCommandBase;

    int Run();
};
