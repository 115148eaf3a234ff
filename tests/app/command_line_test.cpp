/*
 * Starts the editor as a separate process with the display variables removed and checks its exit
 * status and output. That separates the command lines answered without a window from those that go
 * on to need one: the first exit 0, the second exit 1 with a message naming the missing display.
 * An unsupported language exits 2, which also shows that it is checked before the display.
 */
#include "cli_process.h"

#include <QtGlobal>
#include <gtest/gtest.h>
#include <string>

namespace {

// The editor as a person starts it from a terminal with no display at all.
ProcessResult RunEditorWithoutDisplay(const QStringList& args) {
    // The variables are removed from the test process itself and are not put back. QT_QPA_PLATFORM
    // goes too, since it could select a Qt platform that needs no display.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        qunsetenv(name);
    }
    return RunProcess(QStringLiteral(CALVARO_EDITOR), args);
}

TEST(CommandLineTest, HelpAndVersionNeedNoDisplay) {
    struct Case {
        QStringList args;
        std::string out;
    };
    const std::string usage =
        "Usage: calvaro [--lang en|zh_CN] [PROFILE.epfx]\n"
        "Edits encoder profiles (.epfx) in a window. A first argument ending in .epfx (in any\n"
        "letter case) is opened at start-up; other arguments are ignored.\n"
        "\n"
        "  --lang CODE  the window's language for this run: en (English) or zh_CN (Chinese);\n"
        "               without it, the language chosen in the window's menu (Chinese at first)\n"
        "  --help       print this help\n"
        "  --version    print the version\n";
    // The profile name after --help changes nothing, and --version before --help wins, because
    // only the first argument is looked at.
    const Case kCases[] = {
        {{"--help"}, usage},
        {{"--version"}, "1.0.0.1\n"},
        // Only the first argument counts, as for a profile path.
        {{"--version", "--help"}, "1.0.0.1\n"},
        {{"--help", "web.epfx"}, usage},
    };
    for (const Case& c : kCases) {
        const ProcessResult result = RunEditorWithoutDisplay(c.args);
        ASSERT_TRUE(result.started);
        EXPECT_EQ(result.exitCode, 0) << c.args.join(' ').toStdString();
        EXPECT_EQ(result.out, c.out) << c.args.join(' ').toStdString();
        EXPECT_EQ(result.err, "") << c.args.join(' ').toStdString();
    }
}

TEST(CommandLineTest, EveryOtherCommandLineStillNeedsADisplay) {
    // Near misses of the two options: in second place, in capitals, shortened, with a value or
    // without dashes. None of them prints help. Supported languages are accepted and then stopped
    // by the missing display like the rest.
    const QStringList kCommandLines[] = {
        {},
        {"web.epfx"},
        {"web.epfx", "--help"},
        {"--HELP"},
        {"-h"},
        {"--version=1"},
        {"help"},
        {"--lang", "en", "web.epfx"},
        {"--lang=zh_CN"},
    };
    for (const QStringList& args : kCommandLines) {
        const ProcessResult result = RunEditorWithoutDisplay(args);
        ASSERT_TRUE(result.started);
        EXPECT_EQ(result.exitCode, 1) << args.join(' ').toStdString();
        EXPECT_EQ(result.out, "") << args.join(' ').toStdString();
        EXPECT_EQ(result.err, "calvaro: no display to show the editor on (DISPLAY and "
                              "WAYLAND_DISPLAY are not set)\n")
            << args.join(' ').toStdString();
    }
}

// A language the editor does not speak is refused before anything else.
TEST(CommandLineTest, AnUnknownLanguageIsRefused) {
    const struct {
        QStringList args;
        std::string err;
    } kCases[] = {
        {{"--lang", "fr", "web.epfx"}, "calvaro: --lang takes en or zh_CN, not \"fr\"\n"},
        {{"--lang"}, "calvaro: --lang takes en or zh_CN, not \"\"\n"},
    };
    for (const auto& c : kCases) {
        const ProcessResult result = RunEditorWithoutDisplay(c.args);
        ASSERT_TRUE(result.started);
        // Status 2, not the 1 of a missing display, although there is no display here either.
        EXPECT_EQ(result.exitCode, 2) << c.args.join(' ').toStdString();
        EXPECT_EQ(result.err, c.err);
    }
}

} // namespace
