#pragma once

#include "cli/cli_app.h"
#include "cli/command_line.h"
#include "cli/signal_pipe.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QObject>
#include <array>
#include <optional>
#include <string>
#include <string_view>

struct EncodeFailure;
struct ProfileSettings;
struct TestEncodeRequest;

inline constexpr std::string_view kTestEncodeInputOption = "--input";
inline constexpr std::string_view kTestEncodeSecondsOption = "--seconds";
inline constexpr std::string_view kTestEncodeContainerOption = "--container";
// The options ReadRequest reads, of every command that runs test encodes.
inline constexpr std::array kEncodeConsoleOptions{OptionSpec{kTestEncodeInputOption, true},
                                                  OptionSpec{kTestEncodeSecondsOption, true},
                                                  OptionSpec{kTestEncodeContainerOption, true}};

// What the commands that run test encodes share on the terminal: reading the input, the
// length and the container, the progress line on standard error, and saying how a run
// that did not finish ended. Messages start with "calvaro-profile: COMMAND: ".
class CEncodeConsole {
public:
    CEncodeConsole(std::string_view command, CliStreams io) : m_command(command), m_io(io) {}

    // Reads --input, --seconds and --container into request and loads the profile named by
    // the first operand, refusing an input that is no regular file; the exit status of a
    // refusal, said on err.
    std::optional<int> ReadRequest(const CCommandLine& line, TestEncodeRequest& request) const;

    // Whether progress lines are shown: standard error is a terminal.
    static bool ShowsProgress();
    // Replaces the progress line with line; an empty one clears it.
    void ShowProgress(std::string_view line);

    // Runs runner (a CTestEncode or a CRateSweep) in an event loop of its own until it says
    // Finished, start() starting it. Then the signals are taken back from what its tools
    // set (signalPipe.Rearm()), the progress line is cleared and a TMPDIR passed over is
    // said; whether a signal came, the caller asks the pipe.
    template <class Outcome, class Runner, class Start>
    Outcome RunToEnd(Runner& runner, CSignalPipe& signalPipe, Start start) {
        QEventLoop loop;
        Outcome outcome;
        QObject::connect(&runner, &Runner::Finished, &loop, [&outcome, &loop](const Outcome& o) {
            outcome = o;
            loop.quit();
        });
        start();
        loop.exec();
        signalPipe.Rearm();
        ShowProgress({});
        SayPassedOver(outcome.passedOverTmpdir);
        return outcome;
    }

    // What the FFmpeg export cannot express of profile, a "warning: " line each.
    void SayExportWarnings(const ProfileSettings& profile) const;
    // The TMPDIR passed over, when one was.
    void SayPassedOver(const std::optional<std::string>& tmpdir) const;
    // How a run (a TestEncodeOutcome or a RateSweepOutcome) that did not finish ended: a
    // program missing, a failure with the tool's lines or our reason (unnamed names the run
    // where no tool is to blame), or a cancel of what cancelled names; kExitFailed. A run
    // that finished is the caller's to report.
    template <class Outcome>
    int SayUnfinished(const Outcome& outcome, std::string_view unnamed,
                      std::string_view cancelled) const {
        using Status = typename Outcome::Status;
        switch (outcome.status) {
        case Status::ToolMissing:
            return SayToolMissing(outcome.tool, outcome.package);
        case Status::Failed:
            return SayFailed(outcome.tool.empty() ? std::string(unnamed) : outcome.tool,
                             outcome.failure);
        case Status::Done:
        case Status::Cancelled:
            break;
        }
        Q_ASSERT(outcome.status == Status::Cancelled);
        return SayCancelled(cancelled);
    }

private:
    std::string Prefix() const;
    int SayToolMissing(const std::string& tool, const std::string& package) const;
    int SayFailed(const std::string& what, const EncodeFailure& failure) const;
    int SayCancelled(std::string_view what) const;

    std::string m_command;
    CliStreams m_io;
    bool m_progressShown = false;
};

// The application the runners' processes need, made when the program has none.
class CEncodeApplication {
public:
    CEncodeApplication();

private:
    std::optional<QCoreApplication> m_application;
};
