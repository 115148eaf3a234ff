#include "fake_document_host.h"
#include "pages/aac_profile_dialog.h"
#include "pages/common_profile_dialog.h"
#include "pages/h264_profile_dialog.h"

#include <QApplication>
#include <QDir>
#include <QTextStream>
#include <array>
#include <utility>

// Renders each settings page with its default record and an open document to
// page-basic.png, page-h264.png and page-aac.png, so that the layout can be looked at without a
// display. Usage: calvaro-render-pages [output folder]   (default: the build folder)
namespace {

bool Render(CPropertyPageBase& page, const char* name, const IDocumentHost& host,
            const QDir& folder) {
    QWidget window;
    page.Create(host, &window);
    window.resize(page.size());
    page.show();
    window.show();
    const QString path = folder.filePath(QStringLiteral("page-%1.png").arg(QLatin1String(name)));
    const bool saved = page.grab().save(path);
    QTextStream(stdout) << (saved ? "wrote " : "could not write ") << path << '\n';
    page.hide();
    page.setParent(nullptr);
    return saved;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    const QDir folder(argc > 1 ? QString::fromLocal8Bit(argv[1])
                               : QStringLiteral(CALVARO_BINARY_DIR));
    if (!folder.exists() && !QDir().mkpath(folder.path())) {
        QTextStream(stderr) << "no such folder: " << folder.path() << '\n';
        return 1;
    }

    const CFakeDocumentHost host(true);
    CCommonProfileDialog basic;
    CH264ProfileDialog h264;
    CAACProfileDialog aac;
    const std::array<std::pair<CPropertyPageBase*, const char*>, 3> pages{
        {{&basic, "basic"}, {&h264, "h264"}, {&aac, "aac"}}};
    bool ok = true;
    for (const auto& [page, name] : pages) {
        ok = Render(*page, name, host, folder) && ok;
    }
    return ok ? 0 : 1;
}
