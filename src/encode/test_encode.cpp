/*
 * Runs one encode at a time as a set of child processes whose endings arrive as signals, so
 * control moves from callback to callback. Start() launches the encoder and the probes together;
 * the callbacks record their results in members and then call one of two gates.
 * ProbeOutputWhenReady() waits for the input's probe and the encode, FinishWhenReady() for the
 * output's probe and the measure. Success, failure and cancelling all end in Finish(), which emits
 * Finished(). StopRuns() is the shared teardown, and it also makes an outcome still queued by
 * FinishLater() void.
 */
#include "encode/test_encode.h"

#include "encode/quality_measure.h"
#include "encode/test_encode_command.h"
#include "fs/file_system.h"
#include "fs/temporary_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMetaObject>
#include <QStandardPaths>
#include <algorithm>

namespace {

constexpr std::string_view kFolderPrefix = "calvaro-test-encode";

// The view borrows the array's bytes and must not outlive it.
std::string_view ViewOf(const QByteArray& bytes) {
    return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
}

// Stops a run and lets it go; it may be inside one of its own signals.
void Drop(CToolRun*& run) {
    if (run != nullptr) {
        run->Stop();
        run->deleteLater();
        // Clearing the caller's own pointer makes a second Drop() of the same member do nothing.
        run = nullptr;
    }
}

} // namespace

CTestEncode::CTestEncode(QObject* parent) : QObject(parent) {
    qRegisterMetaType<EncodeProgress>();
    qRegisterMetaType<TestEncodeOutcome>();
}

CTestEncode::~CTestEncode() {
    // Stops the processes and closes the descriptor while the members still exist; left to
    // QObject's destructor, the child runs would go only after them.
    StopRuns();
}

bool CTestEncode::IsRunning() const {
    return m_running;
}

void CTestEncode::DropOutput() {
    // During an encode the folder is where FFmpeg is writing, so it must stay.
    if (!m_running) {
        m_folder.reset();
        m_output.clear();
    }
}

QString CTestEncode::OutputFile() const {
    // Finish() and StopRuns() reset the folder on every other ending, so a folder without a
    // running encode means a finished output.
    return !m_running && m_folder ? m_output : QString();
}

std::optional<EncodeFailure> CTestEncode::KeepOutput(const std::string& target,
                                                     const std::function<bool()>& stopped) const {
    const QString output = OutputFile();
    if (output.isEmpty()) {
        return EncodeFailure{EncodeFailureCode::NoOutputToKeep};
    }
    FileSaveResult kept =
        file_system::ReplaceFileWithCopy(target, file_system::NativePath(output), stopped);
    if (kept) {
        return std::nullopt;
    }
    return EncodeFailure{EncodeFailureCode::FileRefused, {std::move(kept.reason)}, kept.problem};
}

std::optional<EncodeFailure> CTestEncode::InputRefusal(const std::string& inputFile) {
    if (inputFile.empty()) {
        return EncodeFailure{EncodeFailureCode::EmptyFileName};
    }
    std::optional<FileRefusal> refused = file_system::RegularFileRefusal(inputFile);
    if (!refused) {
        return std::nullopt;
    }
    return EncodeFailure{
        EncodeFailureCode::FileRefused, {std::move(refused->reason)}, refused->problem};
}

QString CTestEncode::ToolPath(const std::string& tool) const {
    const QString name = QString::fromStdString(tool);
    // Given a list of folders, findExecutable searches only those and not PATH; the result is
    // empty when the program is not found.
    return m_toolFolder.isEmpty() ? QStandardPaths::findExecutable(name)
                                  : QStandardPaths::findExecutable(name, {m_toolFolder});
}

// Each run belongs to this object and inherits the input's descriptor, where -1 means none. The
// ending is connected before Start(), so that none goes unheard.
CToolRun* CTestEncode::Run(const std::vector<std::string>& words,
                           void (CTestEncode::*onEnded)(bool), bool streamed, bool fedLater) {
    auto* run = new CToolRun(ToolPath(words.front()), words, this);
    run->InheritDescriptor(m_inputFd);
    connect(run, &CToolRun::Ended, this, onEnded);
    run->Start(streamed, fedLater);
    return run;
}

void CTestEncode::Start(const TestEncodeRequest& request) {
    StopRuns();
    m_request = request;
    // Later steps read the length from m_request, so they all see the clamped one: 0 becomes 1,
    // and 5000 becomes 3600.
    m_request.seconds =
        std::clamp(request.seconds, TestEncodeRequest::kMinSeconds, TestEncodeRequest::kMaxSeconds);
    m_inputFacts.reset();
    // The built-in pattern has no file to probe, so its probe counts as done from the start and
    // the gate waits for the encode alone.
    m_inputProbed = m_request.inputFile.empty();
    m_passedOverTmpdir.reset();
    m_encoded.reset();
    m_measured.reset();
    m_outputFacts.reset();
    m_progress = std::make_unique<CEncodeProgressReader>(m_request.seconds);
    // Set before the early returns below, so that Cancel() still works while their outcome waits
    // in the event queue.
    m_running = true;

    for (const char* tool : {"ffmpeg", "ffprobe"}) {
        if (ToolPath(tool).isEmpty()) {
            TestEncodeOutcome outcome;
            outcome.status = TestEncodeOutcome::Status::ToolMissing;
            outcome.tool = tool;
            outcome.package = kPackage;
            FinishLater(std::move(outcome));
            return;
        }
    }
    // The tools read the input through a descriptor of its own: a name that is not UTF-8
    // cannot pass through their arguments, and no FIFO may hang them.
    TestEncodeRequest toolRequest = m_request;
    if (!m_request.inputFile.empty()) {
        FileRefusal refusal;
        const std::optional<int> fd = file_system::OpenRegularFile(m_request.inputFile, refusal);
        if (!fd) {
            TestEncodeOutcome outcome;
            outcome.failure = {
                EncodeFailureCode::InputUnreadable, {refusal.reason}, refusal.problem};
            FinishLater(std::move(outcome));
            return;
        }
        m_inputFd = *fd;
        // With descriptor 7 the tools are given /dev/fd/7; with a negative one they keep the
        // file's own name. m_request keeps that name in both cases.
        if (m_inputFd >= 0) {
            m_inputAlias = "/dev/fd/" + std::to_string(m_inputFd);
            toolRequest.inputFile = m_inputAlias;
        }
    }
    // A folder of its own (0700), so no other user can read, replace or block the output.
    m_folder = std::make_unique<CTemporaryFolder>(kFolderPrefix);
    // Taken before the folder can be reset below, so that a failed outcome carries it too.
    m_passedOverTmpdir = m_folder->PassedOver();
    if (!m_folder->IsValid()) {
        std::optional<std::string> passedOver;
        TestEncodeOutcome outcome;
        outcome.failure = {EncodeFailureCode::NoTemporaryFolder,
                           {CTemporaryFolder::TemporaryBase(passedOver), m_folder->Error()}};
        m_folder.reset();
        FinishLater(std::move(outcome));
        return;
    }
    const std::string output = m_folder->Path() + "/output." +
                               std::string(test_encode_command::OutputExtension(m_request));
    m_output = file_system::DisplayName(output);
    // The command shown to callers names the real input, while the one run below names the
    // descriptor.
    m_command = test_encode_command::Words(m_request, output);

    m_encode = Run(test_encode_command::Words(toolRequest, output), &CTestEncode::OnEncoded, true);
    // Connecting after the start loses nothing, because the process's output is delivered from the
    // event loop.
    connect(m_encode, &CToolRun::OutputRead, this, [this](const QByteArray& bytes) {
        if (m_progress->Feed(ViewOf(bytes))) {
            emit Progressed(m_progress->Latest());
        }
    });
    if (!m_inputProbed) {
        m_inputProbe =
            Run(ProbeWords(toolRequest.inputFile, false), &CTestEncode::OnInputProbed, false);
    }
    // Started with its stdin left open; it has nothing to read until ProbeOutputWhenReady() feeds
    // it.
    m_outputProbe = Run(ProbeStdinWords(), &CTestEncode::OnOutputProbed, false, true);
}

void CTestEncode::OnInputProbed(bool succeeded) {
    if (!succeeded) {
        Fail(*m_inputProbe);
        return;
    }
    m_inputFacts = ReadMediaFacts(ViewOf(m_inputProbe->Output()));
    if (!m_inputFacts || (!m_inputFacts->video && !m_inputFacts->audio)) {
        Fail(m_inputProbe->Tool(), {EncodeFailureCode::InputNoMedia});
        return;
    }
    if (m_inputFacts->seconds) {
        // A 4.2-second file asked for 10 seconds yields only 4.2, so progress is reckoned against
        // the shorter length.
        m_progress->SetTotalSeconds(std::min<double>(m_request.seconds, *m_inputFacts->seconds));
    }
    m_inputProbed = true;
    ProbeOutputWhenReady();
}

void CTestEncode::OnEncoded(bool succeeded) {
    // A failure is only recorded here; the gate reports it once the input's probe has had its say.
    m_encoded = succeeded;
    ProbeOutputWhenReady();
}

// Called after each of the two endings. The first call returns at the check and the second goes
// on, so the output is fed and the measure started only once.
void CTestEncode::ProbeOutputWhenReady() {
    // When both failed, the input's probe says better why (an input that is no media).
    if (!m_inputProbed || !m_encoded) {
        return;
    }
    if (!*m_encoded) {
        Fail(*m_encode);
        return;
    }
    m_outputProbe->Feed(m_output);
    // Runs in the same call as the feeding, so whether there is a measure is settled before the
    // output's probe reports.
    StartMeasure();
}

// Returning early leaves m_measure null, which FinishWhenReady() takes as nothing to wait for.
void CTestEncode::StartMeasure() {
    const std::optional<quality_measure::Picture> picture =
        quality_measure::InputPicture(m_request, m_inputFacts);
    if (!m_request.measureQuality || !picture) {
        return;
    }
    TestEncodeRequest toolRequest = m_request;
    if (!m_inputAlias.empty()) {
        // The measure reads the input through the descriptor as well, which is why that stays open
        // after the encode.
        toolRequest.inputFile = m_inputAlias;
    }
    m_measure =
        Run(quality_measure::Words(toolRequest, file_system::NativePath(m_output), *picture),
            &CTestEncode::OnMeasured, false);
    // The encode is complete by now, so the bar is shown full and without a remaining time while
    // the measure runs.
    EncodeProgress measuring = m_progress->Latest();
    measuring.fraction = 1.0;
    measuring.secondsLeft.reset();
    measuring.measuring = true;
    emit Progressed(measuring);
}

void CTestEncode::OnMeasured(bool succeeded) {
    // A failed measure is not yet a failed run: FinishWhenReady() ignores it when the output has
    // no video.
    m_measured = succeeded;
    FinishWhenReady();
}

void CTestEncode::OnOutputProbed(bool succeeded) {
    if (!succeeded) {
        FailUnreadable(*m_outputProbe);
        return;
    }
    // An empty m_encoded means the encode has not ended, so the probe has exited without ever
    // being fed.
    if (!m_encoded) {
        Fail(m_outputProbe->Tool(), {EncodeFailureCode::ProbeEndedEarly});
        return;
    }
    std::optional<MediaFacts> output = ReadMediaFacts(ViewOf(m_outputProbe->Output()));
    if (output) {
        // The probe reads a pipe, which has no size to report, so the size is taken from the file.
        output->fileBytes = QFileInfo(m_output).size();
    }
    if (!output) {
        if (m_encode->ErrorOutput().trimmed().isEmpty()) {
            Fail(m_outputProbe->Tool(), {EncodeFailureCode::OutputUnanswered});
        } else {
            Fail(*m_encode);
        }
        return;
    }
    m_outputFacts = std::move(output);
    FinishWhenReady();
}

// Reached from the output's probe and from the measure, in either order; the later one builds the
// report.
void CTestEncode::FinishWhenReady() {
    if (!m_outputFacts || (m_measure != nullptr && !m_measured)) {
        return;
    }
    const MediaFacts& output = *m_outputFacts;
    TestEncodeOutcome outcome;
    outcome.status = TestEncodeOutcome::Status::Done;
    outcome.report = CompareEncode(m_request, m_inputFacts, output);
    if (output.video) {
        outcome.videoKbps = output.video->kbps;
    }
    // An output without video (the profile asks for none) has nothing to measure, and the
    // measure fails for it without anything being wrong.
    if (m_measure != nullptr && output.video) {
        if (!*m_measured) {
            Fail(*m_measure);
            return;
        }
        std::optional<EncodeQuality> quality =
            quality_measure::Read(ViewOf(m_measure->ErrorOutput()));
        if (!quality) {
            Fail(m_measure->Tool(), {EncodeFailureCode::NoQuality});
            return;
        }
        // Holds a value here, because StartMeasure() starts a run only when this same call gave a
        // picture.
        const quality_measure::Picture picture =
            *quality_measure::InputPicture(m_request, m_inputFacts);
        quality->width = picture.width;
        quality->height = picture.height;
        // One differing side is enough: a 1920x1080 input encoded to 1280x720 sets it.
        quality->scaledBack =
            output.video->width != picture.width || output.video->height != picture.height;
        quality_measure::AddRows(outcome.report, *quality);
    }
    Finish(std::move(outcome));
}

void CTestEncode::FailUnreadable(const CToolRun& probe) {
    // FFmpeg logs errors only: a line from it says why the output cannot be read (a full
    // disk, a file size limit) better than ffprobe's "moov atom not found", even where
    // FFmpeg itself ended as if all went well.
    Fail(m_encode->ErrorOutput().trimmed().isEmpty() ? probe : *m_encode);
}

void CTestEncode::Fail(const CToolRun& run) {
    EncodeFailure failure = run.Failure(kReasonLines);
    // The tools know the input by its descriptor; the person knows it as the input, in
    // the words of the language the failure is said in: the lines are cut where they name it.
    if (failure.code == EncodeFailureCode::ToolSaid && !m_inputAlias.empty()) {
        std::vector<std::string> pieces;
        std::string_view lines = failure.words.front();
        for (;;) {
            std::size_t at = std::string_view::npos;
            std::size_t length = 0;
            // The earliest match wins. In "file:/dev/fd/7: Invalid data" the prefixed name is
            // found at 0 and the bare one at 5, so the prefix is cut out too and the pieces are ""
            // and ": Invalid data".
            for (const std::string& alias : {"file:" + m_inputAlias, m_inputAlias}) {
                const std::size_t found = lines.find(alias);
                if (found < at) {
                    at = found;
                    length = alias.size();
                }
            }
            pieces.emplace_back(lines.substr(0, at));
            if (at == std::string_view::npos) {
                break;
            }
            lines.remove_prefix(at + length);
        }
        // Replaced only after the loop, since the view being cut points into the old first word.
        failure.words = std::move(pieces);
    }
    // Tool() refers into the run, which StopRuns() releases with deleteLater(), so the name stays
    // readable throughout this call.
    Fail(run.Tool(), std::move(failure));
}

void CTestEncode::Fail(const std::string& tool, EncodeFailure failure) {
    // A failed encode leaves no partial output behind.
    StopRuns();
    TestEncodeOutcome outcome;
    outcome.tool = tool;
    outcome.failure = std::move(failure);
    Finish(std::move(outcome));
}

void CTestEncode::Cancel() {
    if (!m_running) {
        return;
    }
    // Clears m_running as well, so the outcome is built after everything has stopped. Finished()
    // is then emitted from within this call.
    StopRuns();
    TestEncodeOutcome outcome;
    outcome.status = TestEncodeOutcome::Status::Cancelled;
    Finish(std::move(outcome));
}

// The processes go before the folder, so that none is still writing into it while it is removed.
void CTestEncode::StopRuns() {
    Drop(m_inputProbe);
    Drop(m_encode);
    Drop(m_outputProbe);
    Drop(m_measure);
    // An outcome queued under the old number no longer matches and is discarded.
    ++m_run;
    m_folder.reset();
    m_output.clear();
    CloseInput();
    m_running = false;
}

// The alias goes with the descriptor, because the system may give the same number to another file.
// A repeated call does nothing.
void CTestEncode::CloseInput() {
    m_inputAlias.clear();
    if (m_inputFd >= 0) {
        file_system::CloseFile(m_inputFd);
        m_inputFd = -1;
    }
}

// The queued call remembers the current number. If it was queued at 4 and Start() or Cancel() has
// since moved the counter to 5, the outcome is dropped rather than reported for the wrong encode.
void CTestEncode::FinishLater(TestEncodeOutcome outcome) {
    QMetaObject::invokeMethod(
        this,
        [this, run = m_run, outcome = std::move(outcome)]() mutable {
            if (run == m_run) {
                Finish(std::move(outcome));
            }
        },
        Qt::QueuedConnection);
}

void CTestEncode::Finish(TestEncodeOutcome outcome) {
    if (outcome.status == TestEncodeOutcome::Status::Done) {
        // The output stays for OutputFile(); the runs are through.
        Drop(m_inputProbe);
        Drop(m_encode);
        Drop(m_outputProbe);
        Drop(m_measure);
    } else {
        m_folder.reset();
        m_output.clear();
    }
    CloseInput();
    outcome.passedOverTmpdir = m_passedOverTmpdir;
    // Cleared before the signal, so that a receiver can already read OutputFile() or start the
    // next encode.
    m_running = false;
    emit Finished(outcome);
}
