#pragma once

#include "encode/encode_failure.h"

#include <QByteArray>
#include <QFile>
#include <QObject>
#include <QProcess>
#include <QString>
#include <string>
#include <vector>

// One run of FFmpeg or ffprobe: what it writes on stdout, the end of what it writes on
// stderr, and how it ended. Never blocks, except Stop() while it reaps the process.
class CToolRun : public QObject {
    Q_OBJECT

public:
    // Error output kept: its end holds the reason for a failure.
    static constexpr qsizetype kKeptErrorBytes = 64 * 1024;

    // words: the program's name, then its arguments; program: where it is.
    CToolRun(const QString& program, const std::vector<std::string>& words, QObject* parent);
    ~CToolRun() override;

    // streamed: stdout comes as OutputRead() instead of being kept for Output().
    // fedLater: stdin stays open for Feed(); otherwise the tool reads nothing there.
    void Start(bool streamed, bool fedLater = false);
    // Writes the file to the tool's stdin, a piece at a time, then closes it. The tool
    // may have started long before, so its start-up is over by then.
    void Feed(const QString& file);
    // The tool gets this descriptor of the caller's (its number unchanged) to read
    // through /dev/fd; a negative one is none. Before Start().
    void InheritDescriptor(int fd) { m_inherited = fd; }
    // Kills the process and waits for it; no signal comes after.
    void Stop();

    const std::string& Tool() const { return m_tool; }
    const QByteArray& Output() const { return m_stdout; }
    // The end of its error output (kKeptErrorBytes), where FFmpeg's filters log their results.
    const QByteArray& ErrorOutput() const { return m_stderr; }
    // The last lines of its error output (ToolSaid, one word), or how it ended when it
    // wrote none.
    EncodeFailure Failure(int lines) const;

signals:
    void OutputRead(const QByteArray& bytes);
    void Ended(bool succeeded);

private:
    void OnFinished(int exitCode, QProcess::ExitStatus status);
    void FeedMore();

    std::string m_tool;
    QProcess m_process;
    bool m_streamed = false;
    QByteArray m_stdout;
    QByteArray m_stderr;
    EncodeFailure m_end; // how it ended, for a failure without error output
    QFile m_fed;
    int m_inherited = -1;
};
