#pragma once

#include <QString>
#include <QStringList>
#include <string>

// Runs a program to its end and keeps what it printed.
struct ProcessResult {
    int exitCode = -1;
    bool started = false;
    std::string out;
    std::string err;
};

ProcessResult RunProcess(const QString& program, const QStringList& args,
                         const std::string& input = {});

// Runs calvaro-profile, the build's own.
ProcessResult RunTool(const QStringList& args, const std::string& input = {});
