/*
 * Holds the terminal side of running test encodes: reading the options and profile into a
 * TestEncodeRequest, drawing a progress line on the error stream, wording failures, and providing
 * the Qt application object. ReadRequest fills the request or gives the exit status to end with.
 * The functions that report an end, such as SayFailed, return a status too, so a caller can return
 * their result directly.
 */
#include "cli/encode_console.h"

#include "cli/cli_words.h"
#include "cli/name_text.h"
#include "cli/profile_load.h"
#include "cli/warning_lines.h"
#include "encode/encode_failure_words.h"
#include "encode/test_encode.h"
#include "export/ffmpeg_args.h"
#include "export/ffmpeg_command.h"
#include "fs/number_text.h"

#include <algorithm>
#include <ostream>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace {

// Both limits are themselves allowed; text that is not a number and a number out of range look the
// same to the caller.
std::optional<int> ParseSeconds(std::string_view text) {
    const std::optional<int> value = number_text::ReadNumber<int>(text, number_text::kPlain);
    if (!value || *value < TestEncodeRequest::kMinSeconds ||
        *value > TestEncodeRequest::kMaxSeconds) {
        return std::nullopt;
    }
    return value;
}

// Gives the position in kContainers, since that is what the request stores. The match is exact,
// including case.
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

// Here nullopt means success and a number is the exit status, with the reason already printed.
// Options that were not given leave their fields in request untouched, and a refusal can leave it
// partly filled. The options are read before the profile, so a usage mistake is found without
// opening a file. The line must have at least one operand.
std::optional<int> CEncodeConsole::ReadRequest(const CCommandLine& line,
                                               TestEncodeRequest& request) const {
    if (const std::optional<std::string> seconds = line.Value(kTestEncodeSecondsOption)) {
        const std::optional<int> parsed = ParseSeconds(*seconds);
        if (!parsed) {
            return UsageError(m_command + ": " +
                                  cli_words::Text(CliMessage::WholeNumberRange,
                                                  {kTestEncodeSecondsOption,
                                                   std::to_string(TestEncodeRequest::kMinSeconds),
                                                   std::to_string(TestEncodeRequest::kMaxSeconds),
                                                   name_text::Quoted(*seconds)}),
                              m_io.err);
        }
        request.seconds = *parsed;
    }
    if (const std::optional<std::string> container = line.Value(kTestEncodeContainerOption)) {
        const std::optional<std::size_t> index = FindContainer(*container);
        if (!index) {
            return UsageError(
                m_command + ": " +
                    cli_words::Text(CliMessage::UnknownContainer,
                                    {name_text::Quoted(*container), ContainerNames()}),
                m_io.err);
        }
        request.container = *index;
    }
    if (const std::optional<std::string> input = line.Value(kTestEncodeInputOption)) {
        if (input->empty()) {
            return UsageError(
                m_command + ": " +
                    cli_words::Text(CliMessage::InputNotEmpty, {kTestEncodeInputOption}),
                m_io.err);
        }
        request.inputFile = *input;
    }
    std::optional<ProfileSettings> profile = LoadProfile(line.Operands()[0], m_io.err);
    if (!profile) {
        return kExitFailed;
    }
    request.profile = std::move(*profile);
    // Refused now rather than after the encode, with the reasons a profile save gives.
    if (!request.inputFile.empty()) {
        if (const std::optional<EncodeFailure> refused =
                CTestEncode::InputRefusal(request.inputFile)) {
            m_io.err << name_text::Printable(request.inputFile) << ": "
                     << encode_failure_words::Text(*refused) << '\n';
            return kExitFailed;
        }
    }
    return std::nullopt;
}

bool CEncodeConsole::ShowsProgress() {
#ifdef Q_OS_UNIX
    // The error stream is the one tested because ShowProgress writes there; standard output may be
    // redirected without losing the progress line.
    return ::isatty(STDERR_FILENO) == 1;
#else
    return false;
#endif
}

// An empty line erases the progress shown, and does nothing if there is none, so no escape
// sequence is written needlessly. The text is not ended by a newline and the Say functions do not
// clear it, so progress must be erased before a message is printed or the message would run on
// behind it.
void CEncodeConsole::ShowProgress(std::string_view line) {
    if (line.empty() && !m_progressShown) {
        return;
    }
    // Back to the start of the line, then the new text over a cleared line.
    m_io.err << "\r\x1b[K" << line;
    m_io.err.flush();
    m_progressShown = !line.empty();
}

std::string CEncodeConsole::Prefix() const {
    return "calvaro-profile: " + m_command + ": ";
}

void CEncodeConsole::SayExportWarnings(const ProfileSettings& profile) const {
    SayWarnings(ffmpeg_args::ForProfile(profile).warnings, m_io.err);
}

void CEncodeConsole::SayPassedOver(const std::optional<std::string>& tmpdir) const {
    if (tmpdir) {
        m_io.err << Prefix()
                 << cli_words::Text(CliMessage::TmpdirPassedOver, {name_text::Printable(*tmpdir)})
                 << '\n';
    }
}

int CEncodeConsole::SayToolMissing(const std::string& tool, const std::string& package) const {
    m_io.err << Prefix() << encode_failure_words::ToolMissing(tool, package).toStdString() << '\n';
    return kExitFailed;
}

int CEncodeConsole::SayFailed(const std::string& what, const EncodeFailure& failure) const {
    m_io.err << Prefix() << cli_words::Text(CliMessage::Failed, {what}) << '\n';
    const std::string said = encode_failure_words::Text(failure);
    // A view into said, which therefore has to outlive the loop.
    std::string_view reason = said;
    // Each line as a file name would be printed: FFmpeg repeats names it was given, and no
    // name may reach the terminal as an escape sequence.
    while (!reason.empty()) {
        // Blank lines are dropped: "a\n\nb" prints "a" and "b". On the last line end is npos, so
        // substr takes all that is left and reason becomes empty, which ends the loop.
        const std::size_t end = reason.find('\n');
        const std::string_view line = reason.substr(0, end);
        if (!line.empty()) {
            m_io.err << name_text::Printable(line) << '\n';
        }
        reason = end == std::string_view::npos ? std::string_view() : reason.substr(end + 1);
    }
    return kExitFailed;
}

int CEncodeConsole::SayCancelled(std::string_view what) const {
    m_io.err << Prefix() << cli_words::Text(CliMessage::Cancelled, {what}) << '\n';
    return kExitFailed;
}

// QCoreApplication keeps referring to argc and argv for as long as it exists, so they are static
// and not locals of the constructor.
CEncodeApplication::CEncodeApplication() {
    static int argc = 1;
    static char name[] = "calvaro-profile";
    static char* argv[] = {name, nullptr};
    // Qt allows one application object per process. Where one exists already, m_application stays
    // empty and that object is left to its owner.
    if (QCoreApplication::instance() == nullptr) {
        m_application.emplace(argc, argv);
    }
}
