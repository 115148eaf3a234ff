#include "cli/test_encode_command.h"

#include "cli/cli_words.h"
#include "cli/encode_console.h"
#include "cli/name_text.h"
#include "cli/signal_pipe.h"
#include "encode/encode_failure_words.h"
#include "encode/encode_report_text.h"
#include "encode/test_encode.h"
#include "export/ffmpeg_args.h"
#include "fields/field_warning.h"
#include "fields/json_writer.h"
#include "fs/file_system.h"

#include <algorithm>
#include <cmath>
#include <csignal>
#include <ostream>
#include <sstream>
#include <string>

namespace {

// "  42 %  frame 105  1.9x  3 s left"; what FFmpeg has not said yet is left out.
std::string ProgressLine(const EncodeProgress& progress) {
    std::ostringstream line;
    if (progress.measuring) {
        return std::string(CTestEncodeCommand::kName) + ": " +
               cli_words::Text(CliMessage::Measuring);
    }
    line << CTestEncodeCommand::kName << ": "
         << cli_words::Text(
                CliMessage::EncodeProgress,
                {std::to_string(std::lround(std::clamp(progress.fraction, 0.0, 1.0) * 100.0)),
                 std::to_string(progress.frames)});
    line.setf(std::ios::fixed);
    line.precision(1);
    if (progress.speed) {
        line << "  " << *progress.speed << 'x';
    }
    if (progress.secondsLeft) {
        line << "  "
             << cli_words::Text(CliMessage::SecondsLeft,
                                {std::to_string(std::lround(*progress.secondsLeft))});
    }
    return line.str();
}

} // namespace

CTestEncodeCommand::CTestEncodeCommand(const CCommandLine& line, CliStreams io)
    : CCliCommandBase(line, io), m_console(kName, io) {}

std::optional<int> CTestEncodeCommand::BuildRequest(TestEncodeRequest& request) {
    if (const std::optional<int> refused = m_console.ReadRequest(m_line, request)) {
        return refused;
    }
    request.measureQuality = !m_line.Has(kNoQualityOption);
    const std::string& file = m_line.Operands()[0];
    // The output never replaces what the encode reads.
    if (const std::optional<std::string> keep = m_line.Value(kKeepOption)) {
        const bool isProfile = file_system::SameFile(*keep, file);
        if (isProfile ||
            (!request.inputFile.empty() && file_system::SameFile(*keep, request.inputFile))) {
            m_io.err << name_text::Printable(*keep) << ": "
                     << cli_words::Text(isProfile ? CliMessage::KeepIsProfile
                                                  : CliMessage::KeepIsInput)
                     << '\n';
            return kExitFailed;
        }
    }
    if (const std::optional<std::string> keep = m_line.Value(kKeepOption)) {
        if (const FileSaveResult keepable = file_system::CheckReplaceable(*keep); !keepable) {
            m_io.err << name_text::Printable(*keep) << ": " << keepable.reason << '\n';
            return kExitFailed;
        }
    }
    return std::nullopt;
}

int CTestEncodeCommand::Run() {
    TestEncodeRequest request;
    if (const std::optional<int> refused = BuildRequest(request)) {
        return *refused;
    }
    m_console.SayExportWarnings(request.profile);

    // The runner's processes need an event loop; a program of its own has no application.
    const CEncodeApplication application;

    // Made before the runner and ended after it, so that a signal at any moment, the
    // runner's own clean-up included, ends in the same status. SIGPIPE too: a reader that
    // goes away (| head) would otherwise end the program before the files are removed.
    CSignalPipe signalPipe({SIGINT, SIGTERM, SIGHUP, SIGPIPE});
    CTestEncode runner;
    signalPipe.OnSignal([&runner](int) { runner.Cancel(); });
    if (CEncodeConsole::ShowsProgress()) {
        QObject::connect(&runner, &CTestEncode::Progressed, [this](const EncodeProgress& p) {
            m_console.ShowProgress(ProgressLine(p));
        });
    }
    // Feeding the output to ffprobe made Qt ignore SIGPIPE; RunToEnd takes the signal back,
    // so that a reader gone away before the report is written still ends the program.
    const TestEncodeOutcome outcome = m_console.RunToEnd<TestEncodeOutcome>(
        runner, signalPipe, [&runner, &request] { runner.Start(request); });
    if (const int signalNumber = signalPipe.Caught(); signalNumber != 0) {
        return kExitSignalBase + signalNumber;
    }

    int status = Report(outcome, runner.CommandWords());
    const std::optional<std::string> keep = m_line.Value(kKeepOption);
    // A missed row keeps the output too: it is what the person wants to look at.
    if (outcome.status == TestEncodeOutcome::Status::Done && keep &&
        !Keep(runner, *keep, signalPipe)) {
        status = kExitFailed;
    }
    if (const int signalNumber = signalPipe.Caught(); signalNumber != 0) {
        return kExitSignalBase + signalNumber;
    }
    return status;
}

int CTestEncodeCommand::Report(const TestEncodeOutcome& outcome,
                               const std::vector<std::string>& command) {
    if (outcome.status != TestEncodeOutcome::Status::Done) {
        const std::string encode = cli_words::Text(CliMessage::TheEncode);
        return m_console.SayUnfinished(outcome, encode, encode);
    }
    if (m_line.Has(kJsonOption)) {
        // The FFmpeg command that ran, word by word, for scripts to run again.
        JsonValue json = encode_report_text::Json(outcome.report);
        JsonValue words = JsonValue::Array();
        for (const std::string& word : command) {
            words.items.push_back(JsonValue::String(word));
        }
        json.Set("command", std::move(words));
        m_io.out << WriteJson(json, 2) << '\n';
    } else {
        m_io.out << encode_report_text::Table(outcome.report);
    }
    m_io.out.flush();
    return outcome.report.AllGot() ? kExitOk : kExitWarnings;
}

bool CTestEncodeCommand::Keep(const CTestEncode& runner, const std::string& file,
                              CSignalPipe& signalPipe) {
    const std::optional<EncodeFailure> refused =
        runner.KeepOutput(file, [&signalPipe] { return signalPipe.Caught() != 0; });
    // A signal ends the program with its own status; nothing more to say.
    if (refused && signalPipe.Caught() == 0) {
        m_io.err << name_text::Printable(file) << ": " << encode_failure_words::Text(*refused)
                 << '\n';
    }
    return !refused;
}
