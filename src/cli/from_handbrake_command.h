/*
 * Declares the from-handbrake command: constants give its name, option, operand limits and usage
 * text, and Run reads the preset, converts it and saves the result.
 */
#pragma once

#include "cli/cli_command.h"
#include "cli/cli_command_base.h"

#include <array>
#include <span>
#include <string_view>

// from-handbrake PRESET.json [--preset NAME] OUT.epfx: writes a profile from a preset.
class CFromHandBrakeCommand : public CCliCommandBase {
public:
    static constexpr std::string_view kName = "from-handbrake";
    static constexpr std::string_view kPresetOption = "--preset";
    static constexpr std::array kOptions{OptionSpec{kPresetOption, true}};
    // Exactly two, because Run takes Operands()[0] as the preset and Operands()[1] as the output
    // without checking the count.
    static constexpr CommandOperands kOperands{2, 2};
    static constexpr std::array kUsage{
        UsageEntry{"from-handbrake PRESET.json [--preset NAME] OUT.epfx",
                   R"(write OUT.epfx from a HandBrake preset file (the preset
NAME when it holds several); each setting dropped or
changed is a warning on standard error)"}};

    using CCliCommandBase::CCliCommandBase;

    int Run();
};
