#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <string>

// Start-up: takes the profile named on the command line and runs the main window
// modally; the process ends when the window closes.
class CCalvaroApp {
public:
    // The profile path among the program's arguments (arguments[0] is the program):
    // only the first argument counts, and only when it ends in ".epfx" in any letter
    // case. It is passed on unchanged, whatever its length. Empty otherwise.
    static QString AcceptedProfilePath(const QStringList& arguments);

    // "--lang CODE" or "--lang=CODE" anywhere among the arguments: taken out of them
    // (argv is shifted, argc lowered), with the code it names. code is empty without one;
    // missing is true for "--lang" at the end.
    struct LanguageOption {
        std::string code;
        bool missing = false;
    };
    static LanguageOption TakeLanguageOption(int& argc, char** argv);

    // Runs the whole program; returns the process exit code.
    int InitInstance(int& argc, char** argv);
};
