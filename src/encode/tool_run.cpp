/*
 * Wraps one child process and gathers what it writes, either passing stdout on as it comes or
 * keeping it, while stderr is cut to its tail. The caller connects to the signals, sets the
 * inherited descriptor, then calls Start(), and Feed() if stdin was left open. The process's
 * ending is turned into Ended(), after which Failure() can explain it.
 */
#include "encode/tool_run.h"

#include <QList>
#include <algorithm>

#ifdef Q_OS_LINUX
#include <csignal>
#include <fcntl.h>
#include <sys/prctl.h>
#include <unistd.h>
#endif

namespace {

// How long a killed tool may take to be reaped.
constexpr int kReapMilliseconds = 5000;
// What Feed() hands the pipe at a time: the whole file would sit in memory.
constexpr qint64 kFeedBytes = 256 * 1024;

} // namespace

CToolRun::CToolRun(const QString& program, const std::vector<std::string>& words, QObject* parent)
    : QObject(parent), m_tool(words.front()), m_process(this) {
    QStringList arguments;
    // Starts at the second word, since the first is the tool's name; words must therefore not be
    // empty.
    for (auto word = words.begin() + 1; word != words.end(); ++word) {
        arguments.append(QString::fromStdString(*word));
    }
    m_process.setProgram(program);
    m_process.setArguments(arguments);
    connect(&m_process, &QProcess::readyReadStandardOutput, this, [this] {
        const QByteArray bytes = m_process.readAllStandardOutput();
        if (m_streamed) {
            emit OutputRead(bytes);
        } else {
            m_stdout += bytes;
        }
    });
    connect(&m_process, &QProcess::readyReadStandardError, this, [this] {
        m_stderr += m_process.readAllStandardError();
        // Drops the oldest bytes: at 70000 held, 4464 go and the last 65536 stay.
        if (m_stderr.size() > kKeptErrorBytes) {
            m_stderr.remove(0, m_stderr.size() - kKeptErrorBytes);
        }
    });
    connect(&m_process, &QProcess::finished, this, &CToolRun::OnFinished);
    connect(&m_process, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        // QProcess emits no finished() after a failed start, so the ending is reported here. A
        // crash does bring finished() and is left to OnFinished(), so that it is not reported
        // twice.
        if (error == QProcess::FailedToStart) {
            m_end = {EncodeFailureCode::ToolNotStarted,
                     {m_tool, m_process.errorString().toStdString()}};
            emit Ended(false);
        }
    });
}

CToolRun::~CToolRun() {
    Stop();
}

void CToolRun::Start(bool streamed, bool fedLater) {
    m_streamed = streamed;
    if (!fedLater) {
        // The null device gives end of file at once, so a tool that reads stdin does not wait.
        m_process.setStandardInputFile(QProcess::nullDevice());
    }
#ifdef Q_OS_LINUX
    // In the child before it runs the tool: the tool dies with this process, however that
    // ends (SIGKILL included), and keeps the one descriptor it is to read through.
    const pid_t parent = ::getpid();
    const int inherited = m_inherited;
    m_process.setChildProcessModifier([parent, inherited] {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (::getppid() != parent) {
            ::_exit(1); // the parent died before the line above
        }
        // Clears close-on-exec in this child alone; the parent's own descriptor flags are
        // unchanged.
        if (inherited >= 0) {
            ::fcntl(inherited, F_SETFD, 0);
        }
    });
#endif
    m_process.start();
}

void CToolRun::Feed(const QString& file) {
    m_fed.setFileName(file);
    if (!m_fed.open(QIODevice::ReadOnly)) {
        // The tool reads an empty input and says so.
        m_process.closeWriteChannel();
        return;
    }
    connect(&m_process, &QProcess::bytesWritten, this, [this] {
        // Waits until the last piece has left the buffer, so at most one piece is held in memory.
        if (m_process.bytesToWrite() == 0) {
            FeedMore();
        }
    });
    FeedMore();
}

void CToolRun::FeedMore() {
    const QByteArray piece = m_fed.read(kFeedBytes);
    // A file of 600 KiB goes as 256, 256 and 88 KiB; the next read is empty, and closing the
    // channel tells the tool that the input has ended.
    if (piece.isEmpty()) {
        m_fed.close();
        m_process.closeWriteChannel();
        return;
    }
    m_process.write(piece);
}

void CToolRun::Stop() {
    // Both directions are cut before the kill, so that neither OnFinished() nor a listener hears
    // of the death it causes.
    m_process.disconnect(this);
    disconnect();
    if (m_process.state() != QProcess::NotRunning) {
        m_process.kill();
        m_process.waitForFinished(kReapMilliseconds);
    }
}

void CToolRun::OnFinished(int exitCode, QProcess::ExitStatus status) {
    // Collects what was still unread when the process ended, before Ended() lets listeners use the
    // output.
    m_stderr += m_process.readAllStandardError();
    const QByteArray rest = m_process.readAllStandardOutput();
    if (m_streamed && !rest.isEmpty()) {
        emit OutputRead(rest);
    } else {
        m_stdout += rest;
    }
    const bool succeeded = status == QProcess::NormalExit && exitCode == 0;
    // Set after a success too, so Failure() has an answer for a run that exited with 0.
    m_end = status == QProcess::NormalExit
                ? EncodeFailure{EncodeFailureCode::ToolExitCode, {m_tool, std::to_string(exitCode)}}
                : EncodeFailure{EncodeFailureCode::ToolSignalled, {m_tool}};
    emit Ended(succeeded);
}

EncodeFailure CToolRun::Failure(int lines) const {
    QList<QByteArray> all = m_stderr.split('\n');
    all.removeIf([](const QByteArray& line) { return line.trimmed().isEmpty(); });
    // With 20 lines that are not blank and 12 wanted, it starts at index 8; with only 3 the
    // difference is negative and it starts at 0.
    const qsizetype first = std::max<qsizetype>(0, all.size() - lines);
    std::string reason;
    for (qsizetype i = first; i < all.size(); ++i) {
        reason += all[i].trimmed().toStdString() + "\n";
    }
    if (reason.empty()) {
        return m_end;
    }
    reason.pop_back();
    return {EncodeFailureCode::ToolSaid, {std::move(reason)}};
}
