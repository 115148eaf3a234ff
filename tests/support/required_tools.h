#pragma once

#include <QString>
#include <gtest/gtest.h>
#include <initializer_list>

// Tests that run FFmpeg, ffprobe or HandBrakeCLI: where those tools belong (CI=true, or
// CALVARO_REQUIRE_TOOLS=1 as scripts/test.sh sets) a missing one fails the test; elsewhere
// the test skips and the program ends with kToolSkipExitCode, which ctest shows as a skip.

// What a test program returns when nothing failed but a test skipped for want of a tool.
inline constexpr int kToolSkipExitCode = 77;

// The first of these programs that is not on PATH; empty when all are there.
QString MissingTool(std::initializer_list<const char*> tools);

// Whether a missing tool is a failure here rather than a skip.
bool ToolsRequired();

// Remembers that a test skipped for want of a tool, for RunAllTestsNotingSkips.
void NoteToolSkip();

// RUN_ALL_TESTS, answering kToolSkipExitCode instead of 0 when a tool was missing.
int RunAllTestsNotingSkips();

// Fails or skips the current test (or its SetUp) when one of the tools is missing.
#define REQUIRE_TOOLS(...)                                                                         \
    do {                                                                                           \
        const QString missingTool = MissingTool({__VA_ARGS__});                                    \
        if (!missingTool.isEmpty()) {                                                              \
            if (ToolsRequired()) {                                                                 \
                FAIL() << missingTool.toStdString() << " is needed and missing";                   \
            }                                                                                      \
            NoteToolSkip();                                                                        \
            GTEST_SKIP() << missingTool.toStdString() << " is needed";                             \
        }                                                                                          \
    } while (false)
