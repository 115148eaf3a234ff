#include "app/startup_warm_up.h"

#include "editor/window_icon.h"

#include <QFontDatabase>
#include <QImageReader>

#ifdef CALVARO_HAVE_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

namespace {

void Run(std::future<bool> application) {
#ifdef CALVARO_HAVE_FONTCONFIG
    // Reading fontconfig's configuration and caches is most of a first font lookup, and
    // needs no toolkit; the toolkit's own FcInit then finds it done.
    FcInit();
#endif
    if (!application.get()) {
        return;
    }
    // First what the window's constructor needs, then what building its controls needs;
    // the last two are documented as thread-safe and filled once per process.
    WindowIconImages();
    QFontDatabase::families();
    QImageReader::supportedImageFormats();
}

} // namespace

CStartupWarmUp::CStartupWarmUp() : m_thread(Run, m_application.get_future()) {}

CStartupWarmUp::~CStartupWarmUp() {
    Join();
}

void CStartupWarmUp::ApplicationReady() {
    if (!m_told) {
        m_told = true;
        m_application.set_value(true);
    }
}

void CStartupWarmUp::Join() {
    if (!m_told) {
        m_told = true;
        m_application.set_value(false);
    }
    if (m_thread.joinable()) {
        m_thread.join();
    }
}
