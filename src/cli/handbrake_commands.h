#pragma once

#include "cli/cli_app.h"

#include <span>
#include <string>

// handbrake FILE [--name NAME]: prints the profile as a HandBrake preset file.
int RunHandBrakeExport(std::span<const std::string> args, CliStreams io);

// from-handbrake PRESET.json [--preset NAME] OUT.epfx: writes a profile from a preset.
int RunHandBrakeImport(std::span<const std::string> args, CliStreams io);
