/*
 * Describes the command to the command line through compile-time constants, with Run doing the
 * work.
 */
#pragma once

#include "cli/cli_command.h"
#include "cli/cli_command_base.h"

#include <array>
#include <span>
#include <string_view>

// write FILE: writes the profile from a JSON object on standard input.
class CWriteCommand : public CCliCommandBase {
public:
    static constexpr std::string_view kName = "write";
    static constexpr std::span<const OptionSpec> kOptions{};
    // Run takes the first operand without checking that it exists, so one operand must stay
    // required here.
    static constexpr CommandOperands kOperands{1, 1};
    static constexpr std::array kUsage{
        UsageEntry{"write FILE", R"(write FILE from a JSON object on standard input, in the
form show prints (list fields as numbers or names);
absent keys take the defaults)"}};

    using CCliCommandBase::CCliCommandBase;

    int Run();
};
