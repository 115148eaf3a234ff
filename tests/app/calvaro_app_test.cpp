#include "app/calvaro_app.h"
#include "app/startup_warm_up.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

TEST(CalvaroApp, OnlyAFirstArgumentEndingInTheSuffixIsTaken) {
    struct Case {
        QStringList arguments;
        QString accepted;
    };
    // 610 characters: 5 for the folder, 600 letters and 5 for the suffix.
    const QString longPath =
        QStringLiteral("/tmp/") + QString(600, QLatin1Char('a')) + QStringLiteral(".epfx");
    const Case cases[] = {
        {{"calvaro"}, ""},
        {{"calvaro", "a.epfx"}, "a.epfx"},
        {{"calvaro", "/p/UPPER.EPFX"}, "/p/UPPER.EPFX"},
        {{"calvaro", ".epfx"}, ".epfx"},
        {{"calvaro", "a.epf"}, ""},
        {{"calvaro", "a.epfx.bak"}, ""},
        {{"calvaro", "a.xml"}, ""},
        // Only the first argument counts.
        {{"calvaro", "notes.txt", "b.epfx"}, ""},
        {{"calvaro", "a.epfx", "b.epfx"}, "a.epfx"},
        // Blanks arrive as the shell split them; relative paths stay relative.
        {{"calvaro", "my profiles/web 720p.epfx"}, "my profiles/web 720p.epfx"},
        {{"calvaro", "../x.epfx"}, "../x.epfx"},
        // Any length is passed on whole.
        {{"calvaro", longPath}, longPath},
    };
    for (const Case& c : cases) {
        // The failure message is cut to 80 characters so that the long path does not flood the
        // log.
        EXPECT_EQ(CCalvaroApp::AcceptedProfilePath(c.arguments), c.accepted)
            << c.arguments.join(QLatin1Char(' ')).left(80).toStdString();
    }
}

// --lang is taken out wherever it stands, so that the profile still comes first.
TEST(CalvaroApp, TheLanguageOptionIsTakenOutOfTheArguments) {
    // The last member lists the arguments expected to remain, program name included.
    struct Case {
        std::vector<std::string> arguments;
        std::string code;
        bool missing;
        std::vector<std::string> left;
    };
    const Case cases[] = {
        {{"calvaro"}, "", false, {"calvaro"}},
        {{"calvaro", "a.epfx"}, "", false, {"calvaro", "a.epfx"}},
        {{"calvaro", "--lang", "en", "a.epfx"}, "en", false, {"calvaro", "a.epfx"}},
        {{"calvaro", "a.epfx", "--lang", "zh_CN"}, "zh_CN", false, {"calvaro", "a.epfx"}},
        {{"calvaro", "--lang=en", "a.epfx"}, "en", false, {"calvaro", "a.epfx"}},
        {{"calvaro", "--lang"}, "", true, {"calvaro"}},
        {{"calvaro", "--lang="}, "", true, {"calvaro"}},
        {{"calvaro", "--language", "a.epfx"}, "", false, {"calvaro", "--language", "a.epfx"}},
        {{"calvaro", "--lang", "fr"}, "fr", false, {"calvaro"}},
    };
    for (const Case& c : cases) {
        // argv needs writable characters, so the case is copied. The copy is not resized
        // afterwards, which keeps the pointers into its strings valid.
        std::vector<std::string> storage = c.arguments;
        std::vector<char*> argv;
        for (std::string& argument : storage) {
            argv.push_back(argument.data());
        }
        // As in main, a null pointer follows the last argument; the final check in this loop needs
        // it to move along when arguments are taken out.
        argv.push_back(nullptr);
        int argc = static_cast<int>(storage.size());
        const CCalvaroApp::LanguageOption option =
            CCalvaroApp::TakeLanguageOption(argc, argv.data());
        EXPECT_EQ(option.code, c.code) << c.arguments.size();
        EXPECT_EQ(option.missing, c.missing) << c.code;
        // Uses argc as the call left it: "--lang en" taken out of four arguments leaves two.
        const std::vector<std::string> left(argv.begin(), argv.begin() + argc);
        EXPECT_EQ(left, c.left) << c.code;
        EXPECT_EQ(argv[static_cast<std::size_t>(argc)], nullptr);
    }
}

// The warm-up thread never outlives its owner: without an application it stops after
// fontconfig, and joining twice or telling after the join is harmless.
TEST(StartupWarmUp, EndsWithoutTheApplication) {
    { CStartupWarmUp never; }
    CStartupWarmUp joined;
    joined.Join();
    joined.Join();
    joined.ApplicationReady();
}
