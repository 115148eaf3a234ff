#include "app/startup_warm_up.h"

#include "editor/window_icon.h"

#include <QFontDatabase>
#include <QImageReader>

#ifdef CALVARO_HAVE_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

namespace {

// AddressSanitizer's allocator is not safe across fork: when D-Bus starts a session bus for
// the accessibility bridge (fork, then exec) while this thread allocates, the child can wait
// forever on the allocator's lock, and the window never comes. Under it the work stays on
// the main thread, where it is done on first use all the same.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kWarmUpThread = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kWarmUpThread = false;
#else
constexpr bool kWarmUpThread = true;
#endif
#else
constexpr bool kWarmUpThread = true;
#endif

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

CStartupWarmUp::CStartupWarmUp() {
    if (kWarmUpThread) {
        m_thread = std::thread(Run, m_application.get_future());
    }
}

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
