#include "app/calvaro_app.h"

#include "app/quit_after_show.h"
#include "app/startup_warm_up.h"
#include "editor/calvaro_dlg.h"
#include "editor/profile_file_name.h"
#include "platform/qt_user_prompts.h"
#include "platform/ui_language.h"

#include <QAccessible>
#include <QApplication>
#include <QScopeGuard>
#include <algorithm>
#include <array>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace {

constexpr std::string_view kUsage =
    "Usage: calvaro [--lang en|zh_CN] [PROFILE.epfx]\n"
    "Edits encoder profiles (.epfx) in a window. A first argument ending in .epfx (in any\n"
    "letter case) is opened at start-up; other arguments are ignored.\n"
    "\n"
    "  --lang CODE  the window's language for this run: en (English) or zh_CN (Chinese);\n"
    "               without it, the language chosen in the window's menu (Chinese at first)\n"
    "  --help       print this help\n"
    "  --version    print the version\n";

constexpr std::string_view kVersion = CALVARO_VERSION_TEXT "\n";

// Answered before the toolkit starts, so that they need no display.
constexpr std::array<std::pair<std::string_view, std::string_view>, 2> kInformation{{
    {"--help", kUsage},
    {"--version", kVersion},
}};

// What the program prints for a first argument of --help or --version; nullopt for every
// other command line.
std::optional<std::string_view> InformationFor(int argc, const char* const* argv) {
    // Only argv[1] counts, so "calvaro a.epfx --help" opens the editor instead of printing help.
    if (argc < 2) {
        return std::nullopt;
    }
    for (const auto& [option, text] : kInformation) {
        if (argv[1] == option) {
            return text;
        }
    }
    return std::nullopt;
}

// Qt aborts when it cannot reach a display; say so plainly instead.
bool HasDisplay() {
    // A variable set to an empty string counts as not set. QT_QPA_PLATFORM is enough by itself
    // because it can name a platform such as offscreen, which needs no display.
    return !qEnvironmentVariableIsEmpty("DISPLAY") ||
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
           !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

} // namespace

CCalvaroApp::LanguageOption CCalvaroApp::TakeLanguageOption(int& argc, char** argv) {
    constexpr std::string_view kOption = "--lang";
    LanguageOption option;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        // How many argv entries the option fills: 2 for "--lang en", 1 for "--lang=en" or for
        // "--lang" at the end, 0 when this argument is something else.
        int taken = 0;
        // The exact match has to come first: past it, an argument that starts with "--lang" is at
        // least one character longer, so indexing at kOption.size() stays in range. "--language"
        // has 'u' there and is left alone.
        if (argument == kOption) {
            taken = i + 1 < argc ? 2 : 1;
            option.missing = taken == 1;
            option.code = taken == 2 ? argv[i + 1] : "";
        } else if (argument.starts_with(kOption) && argument[kOption.size()] == '=') {
            taken = 1;
            option.code = argument.substr(kOption.size() + 1);
            option.missing = option.code.empty();
        }
        if (taken > 0) {
            // The range ends at argv + argc + 1 so that the closing null pointer moves too. With
            // {calvaro, --lang, en, a.epfx, null}, i = 1 and taken = 2, the result is {calvaro,
            // a.epfx, null} and argc drops from 4 to 2. Only the first --lang is removed; a second
            // one stays among the arguments.
            std::copy(argv + i + taken, argv + argc + 1, argv + i);
            argc -= taken;
            return option;
        }
    }
    return option;
}

QString CCalvaroApp::AcceptedProfilePath(const QStringList& arguments) {
    if (arguments.size() < 2) {
        return {};
    }
    const QString& candidate = arguments.at(1);
    return profile_file_name::HasProfileSuffix(candidate) ? candidate : QString();
}

int CCalvaroApp::InitInstance(int& argc, char** argv) {
    if (const std::optional<std::string_view> text = InformationFor(argc, argv)) {
        std::fwrite(text->data(), 1, text->size(), stdout);
        return 0;
    }
    const LanguageOption languageOption = TakeLanguageOption(argc, argv);
    const std::optional<UiLanguage> chosen = CUiLanguage::FromCode(languageOption.code);
    if (languageOption.missing || (!languageOption.code.empty() && !chosen)) {
        std::fprintf(stderr, "calvaro: --lang takes en or zh_CN, not \"%s\"\n",
                     languageOption.code.c_str());
        return 2;
    }
#if !defined(Q_OS_WIN) && !defined(Q_OS_MACOS)
    if (!HasDisplay()) {
        std::fputs("calvaro: no display to show the editor on (DISPLAY and WAYLAND_DISPLAY "
                   "are not set)\n",
                   stderr);
        return 1;
    }
#endif
    CStartupWarmUp warmUp;
    QApplication application(argc, argv);
    warmUp.ApplicationReady();
    const auto joinWarmUp = qScopeGuard([&warmUp] { warmUp.Join(); });
    // The accessibility bridge connects to the session bus on its first use: asked now,
    // that wait overlaps the font database filling on the other thread, instead of
    // coming in the middle of building the window.
    QAccessible::isActive();
    QApplication::setApplicationName(QStringLiteral("Calvaro"));
    QApplication::setApplicationVersion(QStringLiteral(CALVARO_VERSION_TEXT));
    CUiLanguage::Install(application, chosen.value_or(CUiLanguage::Saved()));

    CQtUserPrompts prompts;
    // The path goes on in the bytes the system gave, so that the very file is opened;
    // QApplication has taken its own options out of argv by now.
    const bool accepted = !AcceptedProfilePath(QApplication::arguments()).isEmpty();
    CCalvaroDlg dialog(prompts, accepted ? std::string(argv[1]) : std::string());
    QApplication::setWindowIcon(dialog.Icon());
    CQuitAfterShow::InstallFromEnvironment(dialog);
    dialog.DoModal();
    return 0;
}
