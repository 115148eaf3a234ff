/*
 * Runs a program to completion, feeding it input and collecting both outputs; RunTool does so with
 * the path compiled in as CALVARO_PROFILE_TOOL.
 */
#include "cli_process.h"

#include <QProcess>

ProcessResult RunProcess(const QString& program, const QStringList& args,
                         const std::string& input) {
    ProcessResult result;
    QProcess process;
    process.start(program, args);
    if (!process.waitForStarted()) {
        return result;
    }
    result.started = true;
    process.write(input.data(), static_cast<qint64>(input.size()));
    // Ends the child's stdin: a program that reads to end of file would otherwise never exit, and
    // the wait below has no limit.
    process.closeWriteChannel();
    // No limit: an encode on a loaded machine may take long; ctest's timeout guards.
    process.waitForFinished(-1);
    // A crash has no meaningful exit code, so it reads as -1, as a failed start does.
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.out = process.readAllStandardOutput().toStdString();
    result.err = process.readAllStandardError().toStdString();
    return result;
}

ProcessResult RunTool(const QStringList& args, const std::string& input) {
    return RunProcess(QStringLiteral(CALVARO_PROFILE_TOOL), args, input);
}
