#include "encode/test_encode.h"

#include "encode/test_encode_command.h"

#include <QDir>
#include <QMetaObject>
#include <QStandardPaths>
#include <QStringList>
#include <algorithm>

namespace {

// Error output kept while a tool runs: its end holds the reason for a failure.
constexpr qsizetype kKeptErrorBytes = 64 * 1024;
// How long a killed tool may take to be reaped.
constexpr int kReapMilliseconds = 5000;

QStringList ArgumentsOf(const std::vector<std::string>& words) {
    QStringList arguments;
    for (auto word = words.begin() + 1; word != words.end(); ++word) {
        arguments.append(QString::fromStdString(*word));
    }
    return arguments;
}

// The last lines a tool wrote, or what its end says when it wrote none.
std::string ReasonOf(const QByteArray& errors, int lines) {
    QList<QByteArray> all = errors.trimmed().split('\n');
    all.removeIf([](const QByteArray& line) { return line.trimmed().isEmpty(); });
    const qsizetype first = std::max<qsizetype>(0, all.size() - lines);
    std::string reason;
    for (qsizetype i = first; i < all.size(); ++i) {
        reason += all[i].trimmed().toStdString() + "\n";
    }
    if (!reason.empty()) {
        reason.pop_back();
    }
    return reason;
}

} // namespace

CTestEncode::CTestEncode(QObject* parent) : QObject(parent) {
    qRegisterMetaType<EncodeProgress>();
    qRegisterMetaType<TestEncodeOutcome>();
}

CTestEncode::~CTestEncode() {
    StopProcess();
}

bool CTestEncode::IsRunning() const {
    return m_step != Step::Idle;
}

QString CTestEncode::OutputFile() const {
    return m_step == Step::Idle && m_folder ? m_output : QString();
}

QString CTestEncode::ToolPath(const std::string& tool) const {
    const QString name = QString::fromStdString(tool);
    return m_toolFolder.isEmpty() ? QStandardPaths::findExecutable(name)
                                  : QStandardPaths::findExecutable(name, {m_toolFolder});
}

void CTestEncode::Start(const TestEncodeRequest& request) {
    StopProcess();
    m_request = request;
    m_request.seconds =
        std::clamp(request.seconds, TestEncodeRequest::kMinSeconds, TestEncodeRequest::kMaxSeconds);
    m_inputFacts.reset();
    m_stdout.clear();
    m_stderr.clear();
    m_progress = std::make_unique<CEncodeProgressReader>(m_request.seconds);
    m_step = Step::ProbeInput;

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
    m_output = m_folder->filePath(
        QStringLiteral("output.") +
        QString::fromUtf8(
            test_encode_command::OutputExtension(m_request).data(),
            static_cast<qsizetype>(test_encode_command::OutputExtension(m_request).size())));
    m_command = test_encode_command::Words(m_request, m_output.toStdString());
    if (m_request.inputFile.empty()) {
        StartEncode();
    } else {
        StartTool(ProbeWords(m_request.inputFile, false));
    }
}

void CTestEncode::StartEncode() {
    m_step = Step::Encode;
    StartTool(m_command);
}

void CTestEncode::StartTool(const std::vector<std::string>& words) {
    m_tool = words.front();
    m_stdout.clear();
    m_stderr.clear();
    m_process = new QProcess(this);
    m_process->setProgram(ToolPath(m_tool));
    m_process->setArguments(ArgumentsOf(words));
    m_process->setStandardInputFile(QProcess::nullDevice());
    connect(m_process, &QProcess::readyReadStandardOutput, this, &CTestEncode::OnReadyOutput);
    connect(m_process, &QProcess::readyReadStandardError, this, [this] {
        m_stderr += m_process->readAllStandardError();
        if (m_stderr.size() > kKeptErrorBytes) {
            m_stderr.remove(0, m_stderr.size() - kKeptErrorBytes);
        }
    });
    connect(m_process, &QProcess::finished, this, &CTestEncode::OnToolFinished);
    connect(m_process, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart) {
            Fail(m_tool, "cannot start " + m_tool + ": " + m_process->errorString().toStdString());
        }
    });
    m_process->start();
}

void CTestEncode::OnReadyOutput() {
    const QByteArray bytes = m_process->readAllStandardOutput();
    if (m_step != Step::Encode) {
        m_stdout += bytes;
        return;
    }
    if (m_progress->Feed(
            std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())))) {
        emit Progressed(m_progress->Latest());
    }
}

void CTestEncode::OnToolFinished(int exitCode, QProcess::ExitStatus status) {
    m_stdout += m_process->readAllStandardOutput();
    m_stderr += m_process->readAllStandardError();
    QProcess* done = std::exchange(m_process, nullptr);
    done->disconnect(this);
    done->deleteLater();
    if (status != QProcess::NormalExit || exitCode != 0) {
        std::string reason = ReasonOf(m_stderr, kReasonLines);
        if (reason.empty()) {
            reason = status == QProcess::NormalExit
                         ? m_tool + " ended with exit code " + std::to_string(exitCode)
                         : m_tool + " was stopped by a signal";
        }
        Fail(m_tool, std::move(reason));
        return;
    }
    const std::string_view json(m_stdout.constData(), static_cast<std::size_t>(m_stdout.size()));
    switch (m_step) {
    case Step::ProbeInput:
        m_inputFacts = ReadMediaFacts(json);
        if (!m_inputFacts || (!m_inputFacts->video && !m_inputFacts->audio)) {
            Fail(m_tool, "the input holds no video or audio ffprobe can read");
            return;
        }
        if (m_inputFacts->seconds) {
            m_progress = std::make_unique<CEncodeProgressReader>(
                std::min<double>(m_request.seconds, *m_inputFacts->seconds));
        }
        StartEncode();
        return;
    case Step::Encode:
        m_step = Step::ProbeOutput;
        StartTool(ProbeWords(m_output.toStdString(), true));
        return;
    case Step::ProbeOutput:
        if (const std::optional<MediaFacts> output = ReadMediaFacts(json)) {
            TestEncodeOutcome outcome;
            outcome.status = TestEncodeOutcome::Status::Done;
            outcome.report = CompareEncode(m_request, m_inputFacts, *output);
            Finish(std::move(outcome));
        } else {
            Fail(m_tool, "ffprobe gave no answer it could read for the output");
        }
        return;
    case Step::Idle:
        return;
    }
}

void CTestEncode::Fail(const std::string& tool, std::string reason) {
    // A failed encode leaves no partial output behind.
    StopProcess();
    TestEncodeOutcome outcome;
    outcome.tool = tool;
    outcome.reason = std::move(reason);
    Finish(std::move(outcome));
}

void CTestEncode::Cancel() {
    if (!IsRunning()) {
        return;
    }
    StopProcess();
    TestEncodeOutcome outcome;
    outcome.status = TestEncodeOutcome::Status::Cancelled;
    Finish(std::move(outcome));
}

void CTestEncode::StopProcess() {
    if (m_process != nullptr) {
        QProcess* process = std::exchange(m_process, nullptr);
        process->disconnect(this);
        if (process->state() != QProcess::NotRunning) {
            process->kill();
            process->waitForFinished(kReapMilliseconds);
        }
        // This may run within one of the process's own signals; it goes with this object
        // at the latest.
        process->deleteLater();
    }
    ++m_run;
    m_folder.reset();
    m_output.clear();
    m_step = Step::Idle;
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
    if (outcome.status != TestEncodeOutcome::Status::Done) {
        m_folder.reset();
        m_output.clear();
    }
    m_step = Step::Idle;
    emit Finished(outcome);
}
