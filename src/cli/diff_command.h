/*
 * Holds the table row of the diff command and its Run.
 */
#pragma once

#include "cli/cli_command.h"
#include "cli/cli_command_base.h"

#include <array>
#include <span>
#include <string_view>

// diff A B: the fields in which two profiles differ.
class CDiffCommand : public CCliCommandBase {
public:
    static constexpr std::string_view kName = "diff";
    static constexpr std::span<const OptionSpec> kOptions{};
    // Run reads operands 0 and 1 without checking; this exact count, enforced by RunCommand, is
    // what makes them exist.
    static constexpr CommandOperands kOperands{2, 2};
    static constexpr std::array kUsage{
        UsageEntry{"diff A B", R"(print "KEY: OLD → NEW" for each field that differs; list
fields with their names, e.g.
h264.preset: 5 (medium(default)) → 2 (veryfast))"}};

    using CCliCommandBase::CCliCommandBase;

    int Run();
};
