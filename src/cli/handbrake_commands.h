#pragma once

#include "cli/cli_app.h"
#include "cli/command_line.h"

#include <string_view>

inline constexpr std::string_view kHandBrakeNameOption = "--name";
inline constexpr std::string_view kHandBrakePresetOption = "--preset";

// handbrake FILE [--name NAME]: prints the profile as a HandBrake preset file.
int RunHandBrakeExport(const CCommandLine& line, CliStreams io);

// from-handbrake PRESET.json [--preset NAME] OUT.epfx: writes a profile from a preset.
int RunHandBrakeImport(const CCommandLine& line, CliStreams io);
