/*
 * Looks for external programs on PATH and carries the fact that a test skipped for lack of one
 * through to the program's exit code.
 */
#include "required_tools.h"

#include <QStandardPaths>
#include <QtGlobal>

namespace {
bool s_toolSkipped = false;
}

QString MissingTool(std::initializer_list<const char*> tools) {
    for (const char* tool : tools) {
        const QString name = QString::fromLatin1(tool);
        if (QStandardPaths::findExecutable(name).isEmpty()) {
            return name;
        }
    }
    return {};
}

bool ToolsRequired() {
    return qEnvironmentVariable("CI") == QStringLiteral("true") ||
           qEnvironmentVariable("CALVARO_REQUIRE_TOOLS") == QStringLiteral("1");
}

void NoteToolSkip() {
    s_toolSkipped = true;
}

int RunAllTestsNotingSkips() {
    const int result = RUN_ALL_TESTS();
    // A real failure keeps its own code, so a skip cannot hide it.
    return result == 0 && s_toolSkipped ? kToolSkipExitCode : result;
}
