#include "app/calvaro_app.h"

#include "editor/calvaro_dlg.h"
#include "editor/profile_file_name.h"
#include "platform/qt_user_prompts.h"
#include "app/quit_after_show.h"

#include <QApplication>
#include <cstdio>
#include <string>

namespace {

// Qt aborts when it cannot reach a display; say so plainly instead.
bool HasDisplay() {
    return !qEnvironmentVariableIsEmpty("DISPLAY") ||
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
           !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

} // namespace

QString CCalvaroApp::AcceptedProfilePath(const QStringList& arguments) {
    if (arguments.size() < 2) {
        return {};
    }
    const QString& candidate = arguments.at(1);
    return profile_file_name::HasProfileSuffix(candidate) ? candidate : QString();
}

int CCalvaroApp::InitInstance(int& argc, char** argv) {
#if !defined(Q_OS_WIN) && !defined(Q_OS_MACOS)
    if (!HasDisplay()) {
        std::fputs("calvaro: no display to show the editor on (DISPLAY and WAYLAND_DISPLAY "
                   "are not set)\n",
                   stderr);
        return 1;
    }
#endif
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Calvaro"));
    QApplication::setApplicationVersion(QStringLiteral("1.0.0.1"));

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
