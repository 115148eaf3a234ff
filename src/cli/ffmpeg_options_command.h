/*
 * Declares the ffmpeg command: compile-time constants give its name, options, operand limits and
 * usage text, and Run does the work.
 */
#pragma once

#include "cli/cli_command.h"
#include "cli/cli_command_base.h"

#include <array>
#include <span>
#include <string_view>

// ffmpeg FILE: the FFmpeg output options for the profile, shell-quoted.
class CFfmpegOptionsCommand : public CCliCommandBase {
public:
    static constexpr std::string_view kName = "ffmpeg";
    static constexpr std::span<const OptionSpec> kOptions{};
    // Exactly one, because Run reads Operands()[0] without checking the count.
    static constexpr CommandOperands kOperands{1, 1};
    static constexpr std::array kUsage{
        UsageEntry{"ffmpeg FILE", R"(print FFmpeg output options for the profile, shell-quoted;
runs nothing; what FFmpeg cannot express is a warning on
standard error)"}};

    using CCliCommandBase::CCliCommandBase;

    int Run();
};
