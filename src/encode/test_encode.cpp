#include "encode/test_encode.h"

#include "encode/test_encode_command.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMetaObject>
#include <QSaveFile>
#include <QStandardPaths>
#include <algorithm>

namespace {

// What KeepOutput copies at a time: memory stays small whatever the output's size.
constexpr qint64 kKeepPieceBytes = qint64{1} << 20;

std::string_view ViewOf(const QByteArray& bytes) {
    return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
}

// Stops a run and lets it go; it may be inside one of its own signals.
void Drop(CToolRun*& run) {
    if (run != nullptr) {
        run->Stop();
        run->deleteLater();
        run = nullptr;
    }
}

} // namespace

CTestEncode::CTestEncode(QObject* parent) : QObject(parent) {
    qRegisterMetaType<EncodeProgress>();
    qRegisterMetaType<TestEncodeOutcome>();
}

CTestEncode::~CTestEncode() {
    StopRuns();
}

bool CTestEncode::IsRunning() const {
    return m_running;
}

QString CTestEncode::OutputFile() const {
    return !m_running && m_folder ? m_output : QString();
}

std::string CTestEncode::KeepOutput(const QString& target,
                                    const std::function<bool()>& stopped) const {
    QFile in(OutputFile());
    if (in.fileName().isEmpty()) {
        return "no finished output to keep";
    }
    if (!in.open(QIODevice::ReadOnly)) {
        return in.errorString().toStdString();
    }
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly)) {
        return out.errorString().toStdString();
    }
    while (!in.atEnd()) {
        const QByteArray piece = in.read(kKeepPieceBytes);
        std::string error;
        if (piece.isEmpty() && in.error() != QFileDevice::NoError) {
            error = in.errorString().toStdString();
        } else if (out.write(piece) != piece.size()) {
            error = out.errorString().toStdString();
        } else if (stopped && stopped()) {
            error = "stopped";
        }
        if (!error.empty()) {
            out.cancelWriting();
            return error;
        }
    }
    return out.commit() ? std::string() : out.errorString().toStdString();
}

QString CTestEncode::ToolPath(const std::string& tool) const {
    const QString name = QString::fromStdString(tool);
    return m_toolFolder.isEmpty() ? QStandardPaths::findExecutable(name)
                                  : QStandardPaths::findExecutable(name, {m_toolFolder});
}

CToolRun* CTestEncode::Run(const std::vector<std::string>& words,
                           void (CTestEncode::*onEnded)(bool), bool streamed, bool fedLater) {
    auto* run = new CToolRun(ToolPath(words.front()), words, this);
    connect(run, &CToolRun::Ended, this, onEnded);
    run->Start(streamed, fedLater);
    return run;
}

void CTestEncode::Start(const TestEncodeRequest& request) {
    StopRuns();
    m_request = request;
    m_request.seconds =
        std::clamp(request.seconds, TestEncodeRequest::kMinSeconds, TestEncodeRequest::kMaxSeconds);
    m_inputFacts.reset();
    m_inputProbed = m_request.inputFile.empty();
    m_encoded.reset();
    m_progress = std::make_unique<CEncodeProgressReader>(m_request.seconds);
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
    // A folder of its own (0700), so no other user can read, replace or block the output.
    m_folder = std::make_unique<QTemporaryDir>(QDir::tempPath() +
                                               QStringLiteral("/calvaro-test-encode-XXXXXX"));
    if (!m_folder->isValid()) {
        TestEncodeOutcome outcome;
        outcome.reason = "cannot make a temporary folder in " + QDir::tempPath().toStdString() +
                         ": " + m_folder->errorString().toStdString();
        m_folder.reset();
        FinishLater(std::move(outcome));
        return;
    }
    const std::string_view extension = test_encode_command::OutputExtension(m_request);
    m_output = m_folder->filePath(
        QStringLiteral("output.") +
        QString::fromUtf8(extension.data(), static_cast<qsizetype>(extension.size())));
    m_command = test_encode_command::Words(m_request, m_output.toStdString());

    m_encode = Run(m_command, &CTestEncode::OnEncoded, true);
    connect(m_encode, &CToolRun::OutputRead, this, [this](const QByteArray& bytes) {
        if (m_progress->Feed(ViewOf(bytes))) {
            emit Progressed(m_progress->Latest());
        }
    });
    if (!m_inputProbed) {
        m_inputProbe =
            Run(ProbeWords(m_request.inputFile, false), &CTestEncode::OnInputProbed, false);
    }
    m_outputProbe = Run(ProbeStdinWords(), &CTestEncode::OnOutputProbed, false, true);
}

void CTestEncode::OnInputProbed(bool succeeded) {
    if (!succeeded) {
        Fail(*m_inputProbe);
        return;
    }
    m_inputFacts = ReadMediaFacts(ViewOf(m_inputProbe->Output()));
    if (!m_inputFacts || (!m_inputFacts->video && !m_inputFacts->audio)) {
        Fail(m_inputProbe->Tool(), "the input holds no video or audio ffprobe can read");
        return;
    }
    if (m_inputFacts->seconds) {
        m_progress->SetTotalSeconds(std::min<double>(m_request.seconds, *m_inputFacts->seconds));
    }
    m_inputProbed = true;
    ProbeOutputWhenReady();
}

void CTestEncode::OnEncoded(bool succeeded) {
    m_encoded = succeeded;
    ProbeOutputWhenReady();
}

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
}

void CTestEncode::OnOutputProbed(bool succeeded) {
    if (!succeeded) {
        Fail(*m_outputProbe);
        return;
    }
    if (!m_encoded) {
        Fail(m_outputProbe->Tool(), "ffprobe ended before the encode did");
        return;
    }
    std::optional<MediaFacts> output = ReadMediaFacts(ViewOf(m_outputProbe->Output()));
    if (output) {
        output->fileBytes = QFileInfo(m_output).size();
    }
    if (!output) {
        Fail(m_outputProbe->Tool(), "ffprobe gave no answer it could read for the output");
        return;
    }
    TestEncodeOutcome outcome;
    outcome.status = TestEncodeOutcome::Status::Done;
    outcome.report = CompareEncode(m_request, m_inputFacts, *output);
    Finish(std::move(outcome));
}

void CTestEncode::Fail(const CToolRun& run) {
    Fail(run.Tool(), run.Reason(kReasonLines));
}

void CTestEncode::Fail(const std::string& tool, std::string reason) {
    // A failed encode leaves no partial output behind.
    StopRuns();
    TestEncodeOutcome outcome;
    outcome.tool = tool;
    outcome.reason = std::move(reason);
    Finish(std::move(outcome));
}

void CTestEncode::Cancel() {
    if (!m_running) {
        return;
    }
    StopRuns();
    TestEncodeOutcome outcome;
    outcome.status = TestEncodeOutcome::Status::Cancelled;
    Finish(std::move(outcome));
}

void CTestEncode::StopRuns() {
    Drop(m_inputProbe);
    Drop(m_encode);
    Drop(m_outputProbe);
    ++m_run;
    m_folder.reset();
    m_output.clear();
    m_running = false;
}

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
    } else {
        m_folder.reset();
        m_output.clear();
    }
    m_running = false;
    emit Finished(outcome);
}
