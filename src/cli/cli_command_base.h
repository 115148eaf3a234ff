#pragma once

#include "cli/cli_app.h"
#include "cli/command_line.h"

// What a command has at hand while it runs: its split line and the streams.
class CCliCommandBase {
public:
    CCliCommandBase(const CCommandLine& line, CliStreams io) : m_line(line), m_io(io) {}

protected:
    const CCommandLine& m_line;
    CliStreams m_io;
};
