#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <chrono>
#include <string>

// Runs a program to its end and keeps what it printed.
struct ProcessResult {
    int exitCode = -1;
    bool started = false;
    bool timedOut = false; // killed after the time allowed; exitCode is then -1
    std::string out;
    std::string err;
};

// Long enough for an encode on a loaded machine; a hung program fails its test instead
// of holding the whole run until ctest's own timeout.
inline constexpr std::chrono::seconds kProcessTimeout{300};

ProcessResult RunProcess(const QString& program, const QStringList& args,
                         const std::string& input = {},
                         std::chrono::milliseconds timeout = kProcessTimeout);

// Runs calvaro-profile, the build's own.
ProcessResult RunTool(const QStringList& args, const std::string& input = {});

// Runs calvaro-profile with this environment instead of the test's own.
ProcessResult RunToolIn(const QProcessEnvironment& environment, const QStringList& args);

// How many processes whose parent is parent still run, from /proc.
int ChildProcesses(qint64 parent);
