#pragma once

#include "cli/cli_command.h"
#include "cli/cli_command_base.h"
#include "cli/encode_console.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

struct QualityTarget;
struct RateSweepOutcome;
struct TestEncodeRequest;
namespace rate_points {
struct Range;
}

// rate-quality: a rate–quality curve of the profile, or the value that reaches a target
// quality. Runs the encodes in an event loop of its own; SIGINT, SIGTERM, SIGHUP and SIGPIPE
// cancel them, so that no FFmpeg and no temporary file outlives the program.
class CRateQualityCommand : public CCliCommandBase {
public:
    static constexpr std::string_view kName = "rate-quality";
    static constexpr std::string_view kLowOption = "--low";
    static constexpr std::string_view kHighOption = "--high";
    static constexpr std::string_view kPointsOption = "--points";
    static constexpr std::string_view kSsimOption = "--target-ssim-db";
    static constexpr std::string_view kPsnrOption = "--target-psnr-db";
    static constexpr std::string_view kSetOption = "--set";
    static constexpr std::string_view kJsonOption = "--json";
    static constexpr std::string_view kCsvOption = "--csv";
    static constexpr std::array kOptions =
        JoinOptions(kEncodeConsoleOptions,
                    std::array{OptionSpec{kLowOption, true}, OptionSpec{kHighOption, true},
                               OptionSpec{kPointsOption, true}, OptionSpec{kSsimOption, true},
                               OptionSpec{kPsnrOption, true}, OptionSpec{kSetOption},
                               OptionSpec{kJsonOption}, OptionSpec{kCsvOption}});
    static constexpr CommandOperands kOperands{1, 1};
    static constexpr std::array kUsage{
        UsageEntry{R"(rate-quality FILE [--input MEDIA] [--seconds N] [--container EXT] [--low F]
[--high F] [--points N] [--json | --csv])",
                   R"(encode N seconds (default 10) of MEDIA, or of the test
pattern, at --points values (default 5, 2 to 12) of the
profile's rate control from --low to --high times its own
(default 0.4 to 2; in CQP, quantizers six steps apart per
halving), the profile's own value among them, and print
the bitrate got and SSIM and PSNR against the input for
each; --json or --csv prints them in that form)"},
        UsageEntry{"rate-quality FILE --target-ssim-db DB | --target-psnr-db DB [--set] [...]",
                   R"(find the lowest bitrate (in CQP the highest quantizer) in
the range that reaches the target, in at most 6 encodes
for the default range, and print the points encoded and
the answer; --set writes it into FILE as set does)"}};

    CRateQualityCommand(const CCommandLine& line, CliStreams io);

    // The exit status: 0 the curve was made or the target reached (and written with
    // --set), 3 no value in the range reaches the target, 1 the profile refused, an encode
    // failed or a program missing, 2 a usage error, 128 + N after signal N.
    int Run();

private:
    // What the options ask, or the exit status of what is wrong with them.
    std::optional<int> ReadOptions(rate_points::Range& range, std::optional<QualityTarget>& target);
    int Report(const RateSweepOutcome& outcome, const std::optional<QualityTarget>& target);
    // Writes the value found into the profile as set does; set's exit status.
    int WriteFound(const RateSweepOutcome& outcome);

    CEncodeConsole m_console;
};
