/*
 * Declares the fields command, with its name, options, operand limits and usage text as
 * compile-time constants beside Run.
 */
#pragma once

#include "cli/cli_command.h"
#include "cli/cli_command_base.h"

#include <array>
#include <span>
#include <string_view>

// fields: every key with its type, unit, range and names.
class CFieldsCommand : public CCliCommandBase {
public:
    static constexpr std::string_view kName = "fields";
    static constexpr std::span<const OptionSpec> kOptions{};
    // No operand is taken: Run reads nothing from the command line.
    static constexpr CommandOperands kOperands{0, 0};
    static constexpr std::array kUsage{
        UsageEntry{"fields", "list every key with its type, unit, range and names"}};

    using CCliCommandBase::CCliCommandBase;

    int Run();
};
