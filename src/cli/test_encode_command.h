#pragma once

#include "cli/cli_command.h"
#include "cli/cli_command_base.h"
#include "cli/encode_console.h"

#include <QString>
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class CSignalPipe;
class CTestEncode;
struct TestEncodeOutcome;
struct TestEncodeRequest;

// test-encode FILE [--input MEDIA] [--seconds N] [--container EXT] [--keep OUT] [--json]
// [--no-quality]: encodes with the profile's FFmpeg command and prints what was asked beside
// what the output holds, and how close it is to the input (unless --no-quality). Runs the encode in
// an event loop of its own; SIGINT, SIGTERM, SIGHUP and SIGPIPE cancel it, so that no FFmpeg and no
// temporary file outlives the program.
class CTestEncodeCommand : public CCliCommandBase {
public:
    static constexpr std::string_view kName = "test-encode";
    static constexpr std::string_view kKeepOption = "--keep";
    static constexpr std::string_view kJsonOption = "--json";
    static constexpr std::string_view kNoQualityOption = "--no-quality";
    static constexpr std::array kOptions = JoinOptions(
        kEncodeConsoleOptions, std::array{OptionSpec{kKeepOption, true}, OptionSpec{kJsonOption},
                                          OptionSpec{kNoQualityOption}});
    static constexpr CommandOperands kOperands{1, 1};
    static constexpr std::array kUsage{UsageEntry{
        R"(test-encode FILE [--input MEDIA] [--seconds N] [--container EXT] [--keep OUT]
[--json] [--no-quality])",
        R"(encode N seconds (default 10, 1 to 3600) of MEDIA, or of a
test pattern with a tone, with the profile's FFmpeg command
into an EXT file (mp4, mkv, flv or ts; default mp4) and
print what the profile asks beside what ffprobe finds in
the output, missed rows marked with "!", then SSIM and PSNR
of the output against the input, not judged (--no-quality
leaves them out); --json prints it as JSON; --keep copies the output to OUT; progress goes to
standard error when it is a terminal)"}};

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

    CEncodeConsole m_console;
};
