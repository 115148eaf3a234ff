#pragma once

#include "cli/cli_command.h"

#include <span>
#include <string>

// The whole of --help: the commands' own usage entries in their order, between the
// program's heading and what holds for every command (options, exit statuses).
std::string HelpText(std::span<const CliCommand> commands);
