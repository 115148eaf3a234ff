/*
 * Holds the table row of the check command, which DescribeCommand reads from the constants, and
 * the Run that the row leads to.
 */
#pragma once

#include "cli/cli_command.h"
#include "cli/cli_command_base.h"

#include <array>
#include <span>
#include <string_view>

// check [--strict] FILE...: whether each file loads (and is clean), a line each.
class CCheckCommand : public CCliCommandBase {
public:
    static constexpr std::string_view kName = "check";
    static constexpr std::string_view kStrictOption = "--strict";
    static constexpr std::array kOptions{OptionSpec{kStrictOption}};
    // RunCommand turns away an empty list before Run; the upper limit is SIZE_MAX, so no list is
    // too long.
    static constexpr CommandOperands kOperands{1, CommandOperands::kAnyNumber};
    static constexpr std::array kUsage{
        UsageEntry{"check FILE...", R"(print "FILE: ok" or "FILE: reason" for each file)"},
        UsageEntry{"check --strict FILE...",
                   R"(also print "FILE: warning: ..." for each value that the
editor's pages cannot show or would correct)"}};

    using CCliCommandBase::CCliCommandBase;

    int Run();
};
