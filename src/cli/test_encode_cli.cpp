#include "cli/test_encode_cli.h"

#include "cli/name_text.h"
#include "cli/profile_file_reader.h"
#include "cli/signal_pipe.h"
#include "encode/encode_report_text.h"
#include "encode/test_encode.h"
#include "export/ffmpeg_args.h"
#include "export/ffmpeg_command.h"
#include "fields/field_warning.h"
#include "fields/json_writer.h"
#include "fs/file_system.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <csignal>
#include <ostream>
#include <sstream>
#include <string>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace {

bool StderrIsTerminal() {
#ifdef Q_OS_UNIX
    return ::isatty(STDERR_FILENO) == 1;
#else
    return false;
#endif
}

// "  42 %  frame 105  1.9x  3 s left"; what FFmpeg has not said yet is left out.
std::string ProgressLine(const EncodeProgress& progress) {
    std::ostringstream line;
    if (progress.measuring) {
        return "test-encode: measuring quality against the input";
    }
    line << "test-encode: " << std::lround(std::clamp(progress.fraction, 0.0, 1.0) * 100.0)
         << " %  frame " << progress.frames;
    line.setf(std::ios::fixed);
    line.precision(1);
    if (progress.speed) {
        line << "  " << *progress.speed << 'x';
    }
    if (progress.secondsLeft) {
        line << "  " << std::lround(*progress.secondsLeft) << " s left";
    }
    return line.str();
}

// Each line as a file name would be printed: FFmpeg repeats names it was given, and no
// name may reach the terminal as an escape sequence.
void PrintReason(std::string_view reason, std::ostream& err) {
    while (!reason.empty()) {
        const std::size_t end = reason.find('\n');
        const std::string_view line = reason.substr(0, end);
        if (!line.empty()) {
            err << name_text::Printable(line) << '\n';
        }
        reason = end == std::string_view::npos ? std::string_view() : reason.substr(end + 1);
    }
}

std::optional<int> ParseSeconds(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() ||
        value < TestEncodeRequest::kMinSeconds || value > TestEncodeRequest::kMaxSeconds) {
        return std::nullopt;
    }
    return value;
}

std::optional<std::size_t> FindContainer(std::string_view extension) {
    const auto& containers = ffmpeg_command::kContainers;
    const auto found = std::find_if(
        containers.begin(), containers.end(),
        [extension](const ffmpeg_command::Container& c) { return c.extension == extension; });
    if (found == containers.end()) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(found - containers.begin());
}

std::string ContainerNames() {
    std::string names;
    for (const ffmpeg_command::Container& container : ffmpeg_command::kContainers) {
        names += (names.empty() ? "" : ", ") + std::string(container.extension);
    }
    return names;
}

} // namespace

CTestEncodeCommand::CTestEncodeCommand(const CCommandLine& line, CliStreams io)
    : m_line(line), m_io(io) {}

std::optional<int> CTestEncodeCommand::BuildRequest(TestEncodeRequest& request) {
    if (const std::optional<std::string> seconds = m_line.Value(kTestEncodeSecondsOption)) {
        const std::optional<int> parsed = ParseSeconds(*seconds);
        if (!parsed) {
            return UsageError("test-encode: --seconds takes a whole number from " +
                                  std::to_string(TestEncodeRequest::kMinSeconds) + " to " +
                                  std::to_string(TestEncodeRequest::kMaxSeconds) + ", not " +
                                  name_text::Quoted(*seconds),
                              m_io.err);
        }
        request.seconds = *parsed;
    }
    if (const std::optional<std::string> container = m_line.Value(kTestEncodeContainerOption)) {
        const std::optional<std::size_t> index = FindContainer(*container);
        if (!index) {
            return UsageError("test-encode: unknown container " + name_text::Quoted(*container) +
                                  " (" + ContainerNames() + ")",
                              m_io.err);
        }
        request.container = *index;
    }
    if (const std::optional<std::string> input = m_line.Value(kTestEncodeInputOption)) {
        if (input->empty()) {
            return UsageError("test-encode: --input takes a media file, not an empty name",
                              m_io.err);
        }
        request.inputFile = *input;
    }
    request.measureQuality = !m_line.Has(kTestEncodeNoQualityOption);

    const std::string& file = m_line.Operands()[0];
    if (const ProfileLoadResult loaded = CProfileFileReader().Read(file, request.profile);
        !loaded) {
        m_io.err << name_text::Printable(file) << ": " << loaded.Describe() << '\n';
        return kExitFailed;
    }
    // The output never replaces what the encode reads.
    if (const std::optional<std::string> keep = m_line.Value(kTestEncodeKeepOption)) {
        const bool isProfile = file_system::SameFile(*keep, file);
        if (isProfile ||
            (!request.inputFile.empty() && file_system::SameFile(*keep, request.inputFile))) {
            m_io.err << name_text::Printable(*keep) << ": is the "
                     << (isProfile ? "profile" : "input")
                     << " of the test encode; the output is not kept over it\n";
            return kExitFailed;
        }
    }
    // Refused now rather than after the encode, with the reasons a profile save gives.
    if (!request.inputFile.empty()) {
        if (const std::string refused = CTestEncode::InputRefusal(request.inputFile);
            !refused.empty()) {
            m_io.err << name_text::Printable(request.inputFile) << ": " << refused << '\n';
            return kExitFailed;
        }
    }
    if (const std::optional<std::string> keep = m_line.Value(kTestEncodeKeepOption)) {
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
    for (const FieldWarning& warning : ffmpeg_args::ForProfile(request.profile).warnings) {
        m_io.err << "warning: " << WarningText(warning) << '\n';
    }

    // The runner's processes need an event loop; a program of its own has no application.
    static int argc = 1;
    static char name[] = "calvaro-profile";
    static char* argv[] = {name, nullptr};
    std::optional<QCoreApplication> application;
    if (QCoreApplication::instance() == nullptr) {
        application.emplace(argc, argv);
    }

    // Made before the runner and ended after it, so that a signal at any moment, the
    // runner's own clean-up included, ends in the same status. SIGPIPE too: a reader that
    // goes away (| head) would otherwise end the program before the files are removed.
    CSignalPipe signalPipe({SIGINT, SIGTERM, SIGHUP, SIGPIPE});
    CTestEncode runner;
    QEventLoop loop;
    TestEncodeOutcome outcome;
    signalPipe.OnSignal([&runner](int) { runner.Cancel(); });
    if (StderrIsTerminal()) {
        QObject::connect(&runner, &CTestEncode::Progressed, &loop,
                         [this](const EncodeProgress& p) { ShowProgress(ProgressLine(p)); });
    }
    QObject::connect(&runner, &CTestEncode::Finished, &loop,
                     [&outcome, &loop](const TestEncodeOutcome& o) {
                         outcome = o;
                         loop.quit();
                     });
    runner.Start(request);
    loop.exec();
    // Feeding the output to ffprobe made Qt ignore SIGPIPE; a reader gone away before
    // the report is written must still end the program as the signal does.
    signalPipe.Rearm();
    ShowProgress({});
    if (outcome.passedOverTmpdir) {
        m_io.err << "calvaro-profile: test-encode: TMPDIR "
                 << name_text::Printable(*outcome.passedOverTmpdir)
                 << " is not a folder one can write into; the system's temporary folder is used\n";
    }
    if (const int signalNumber = signalPipe.Caught(); signalNumber != 0) {
        return kExitSignalBase + signalNumber;
    }

    int status = Report(outcome, runner.CommandWords());
    const std::optional<std::string> keep = m_line.Value(kTestEncodeKeepOption);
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
    switch (outcome.status) {
    case TestEncodeOutcome::Status::Done:
        if (m_line.Has(kTestEncodeJsonOption)) {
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
    case TestEncodeOutcome::Status::ToolMissing:
        m_io.err << "calvaro-profile: test-encode: " << outcome.tool
                 << " is not installed; the Debian package " << outcome.package << " provides it\n";
        return kExitFailed;
    case TestEncodeOutcome::Status::Failed:
        m_io.err << "calvaro-profile: test-encode: "
                 << (outcome.tool.empty() ? std::string("the encode") : outcome.tool)
                 << " failed:\n";
        PrintReason(outcome.reason, m_io.err);
        return kExitFailed;
    case TestEncodeOutcome::Status::Cancelled:
        break;
    }
    m_io.err << "calvaro-profile: test-encode: the encode was cancelled\n";
    return kExitFailed;
}

void CTestEncodeCommand::ShowProgress(std::string_view line) {
    if (line.empty() && !m_progressShown) {
        return;
    }
    // Back to the start of the line, then the new text over a cleared line.
    m_io.err << "\r\x1b[K" << line;
    m_io.err.flush();
    m_progressShown = !line.empty();
}

bool CTestEncodeCommand::Keep(const CTestEncode& runner, const std::string& file,
                              CSignalPipe& signalPipe) {
    const std::string error =
        runner.KeepOutput(file, [&signalPipe] { return signalPipe.Caught() != 0; });
    // A signal ends the program with its own status; nothing more to say.
    if (!error.empty() && signalPipe.Caught() == 0) {
        m_io.err << name_text::Printable(file) << ": " << error << '\n';
    }
    return error.empty();
}

int RunTestEncode(const CCommandLine& line, CliStreams io) {
    return CTestEncodeCommand(line, io).Run();
}
