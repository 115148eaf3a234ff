/*
 * Declares the command that prints a profile as JSON, with one option choosing how list fields are
 * written.
 */
#pragma once

#include "cli/cli_command.h"
#include "cli/cli_command_base.h"

#include <array>
#include <span>
#include <string_view>

// show FILE [--names]: prints the profile as one JSON object.
class CShowCommand : public CCliCommandBase {
public:
    static constexpr std::string_view kName = "show";
    static constexpr std::string_view kNamesOption = "--names";
    static constexpr std::array kOptions{OptionSpec{kNamesOption}};
    // Exactly one file, which Run relies on when it takes the first operand.
    static constexpr CommandOperands kOperands{1, 1};
    static constexpr std::array kUsage{
        UsageEntry{"show FILE", "print the profile as one JSON object"},
        UsageEntry{"show --names FILE", "the same with list fields as the names the editor shows"}};

    using CCliCommandBase::CCliCommandBase;

    // Returns kExitFailed when the profile cannot be loaded, otherwise kExitOk.
    int Run();
};
