#pragma once

#include "cli/cli_app.h"
#include "cli/command_line.h"
#include "cli/encode_console.h"

#include <QString>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class CSignalPipe;
class CTestEncode;
struct TestEncodeOutcome;
struct TestEncodeRequest;

inline constexpr std::string_view kTestEncodeKeepOption = "--keep";
inline constexpr std::string_view kTestEncodeJsonOption = "--json";
inline constexpr std::string_view kTestEncodeNoQualityOption = "--no-quality";

// test-encode FILE [--input MEDIA] [--seconds N] [--container EXT] [--keep OUT] [--json]
// [--no-quality]: encodes with the profile's FFmpeg command and prints what was asked beside
// what the output holds, and how close it is to the input (unless --no-quality). Runs the encode in
// an event loop of its own; SIGINT, SIGTERM, SIGHUP and SIGPIPE cancel it, so that no FFmpeg and no
// temporary file outlives the program.
class CTestEncodeCommand {
public:
    CTestEncodeCommand(const CCommandLine& line, CliStreams io);

    // The exit status: 0 every row got what it asked, 3 some missed, 1 the profile refused,
    // the encode failed, a program missing or the output not kept, 2 a usage error,
    // 128 + N after signal N.
    int Run();

private:
    // The request from the command line, or the exit status of what is wrong with it.
    std::optional<int> BuildRequest(TestEncodeRequest& request);
    int Report(const TestEncodeOutcome& outcome, const std::vector<std::string>& command);
    // Copies the finished output to the --keep file; false, said on err, when it fails
    // (silently when a signal stopped it).
    bool Keep(const CTestEncode& runner, const std::string& file, CSignalPipe& signalPipe);

    const CCommandLine& m_line;
    CliStreams m_io;
    CEncodeConsole m_console;
};

int RunTestEncode(const CCommandLine& line, CliStreams io);
