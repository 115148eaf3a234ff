/*
 * Runs a program with given input and collects its output, exit code and state, and counts the
 * children of a process. The public runners all end in one shared function, which blocks until the
 * program has ended or its time is up.
 */
#include "cli_process.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

ProcessResult Run(const QString& program, const QStringList& args, const std::string& input,
                  std::chrono::milliseconds timeout, const QProcessEnvironment* environment) {
    ProcessResult result;
    QProcess process;
    if (environment != nullptr) {
        process.setProcessEnvironment(*environment);
    }
    process.start(program, args);
    if (!process.waitForStarted()) {
        // The result keeps its initial values, so started is false and exitCode is -1.
        return result;
    }
    result.started = true;
    process.write(input.data(), static_cast<qint64>(input.size()));
    // Without the end of input, a program that reads until then would wait until the timeout.
    process.closeWriteChannel();
    // waitForFinished also answers false for a process that has already ended, so the error
    // decides whether time really ran out.
    if (!process.waitForFinished(static_cast<int>(timeout.count())) &&
        process.error() == QProcess::Timedout) {
        process.kill();
        // Waits without a limit for the kill to take effect, so the output read below is final.
        process.waitForFinished(-1);
        result.timedOut = true;
        ADD_FAILURE() << program.toStdString() << " did not finish within " << timeout.count()
                      << " ms and was killed";
    }
    // A crash gives -1 as well, since its exit code means nothing.
    result.exitCode =
        process.exitStatus() == QProcess::NormalExit && !result.timedOut ? process.exitCode() : -1;
    result.out = process.readAllStandardOutput().toStdString();
    result.err = process.readAllStandardError().toStdString();
    return result;
}

} // namespace

ProcessResult RunProcess(const QString& program, const QStringList& args, const std::string& input,
                         std::chrono::milliseconds timeout) {
    return Run(program, args, input, timeout, nullptr);
}

ProcessResult RunTool(const QStringList& args, const std::string& input) {
    return RunProcess(QStringLiteral(CALVARO_PROFILE_TOOL), args, input);
}

ProcessResult RunToolIn(const QProcessEnvironment& environment, const QStringList& args) {
    return Run(QStringLiteral(CALVARO_PROFILE_TOOL), args, {}, kProcessTimeout, &environment);
}

int ChildProcesses(qint64 parent) {
    int children = 0;
    for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        QFile stat(QStringLiteral("/proc/") + entry + QStringLiteral("/stat"));
        // A process may end between the listing and this open, and some folders here belong to no
        // process.
        if (!stat.open(QIODevice::ReadOnly)) {
            continue;
        }
        // "pid (name) state ppid ..."; the name may hold spaces, so read after its ')'.
        const QByteArray text = stat.readAll();
        // From "42 (a b) S 7 ..." this leaves "S 7 ...", so fields[1] is the parent, 7.
        const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
        if (fields.size() > 1 && fields[1].toLongLong() == parent) {
            ++children;
        }
    }
    return children;
}
