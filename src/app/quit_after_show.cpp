#include "app/quit_after_show.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <string>

#if defined(Q_OS_UNIX)
#include <fcntl.h>
#include <unistd.h>
#endif

namespace {

// A non-negative whole number from the environment, or -1.
int NonNegativeFromEnvironment(const char* name) {
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    return ok && value >= 0 ? value : -1;
}

} // namespace

void CQuitAfterShow::InstallFromEnvironment(QWidget& window) {
    const int delayMs = NonNegativeFromEnvironment("CALVARO_QUIT_AFTER_SHOW_MS");
#if defined(Q_OS_UNIX)
    const int reportFd = NonNegativeFromEnvironment("CALVARO_FIRST_PAINT_FD");
    if (reportFd >= 0) {
        // Not for the programs this one starts: one that outlives it would hold the
        // launcher's pipe open.
        ::fcntl(reportFd, F_SETFD, FD_CLOEXEC);
    }
#else
    const int reportFd = -1;
#endif
    if (delayMs >= 0 || reportFd >= 0) {
        window.installEventFilter(new CQuitAfterShow(window, delayMs, reportFd));
    }
}

CQuitAfterShow::CQuitAfterShow(QWidget& window, int delayMs, int reportFd)
    : QObject(&window), m_window(window), m_delayMs(delayMs), m_reportFd(reportFd) {}

bool CQuitAfterShow::eventFilter(QObject* watched, QEvent* event) {
    // The first paint is when the window is really drawn, not only mapped. The paint event
    // comes before the drawing: timers run once it is drawn and handed to the display.
    if (watched == &m_window && event->type() == QEvent::Paint) {
        m_window.removeEventFilter(this);
        if (m_reportFd >= 0) {
            QTimer::singleShot(0, this, &CQuitAfterShow::ReportFirstPaint);
        }
        if (m_delayMs >= 0) {
            QTimer::singleShot(m_delayMs, &m_window, &QWidget::close);
        }
    }
    return false;
}

void CQuitAfterShow::ReportFirstPaint() const {
#if defined(Q_OS_UNIX)
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    const std::string line =
        std::to_string(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()) + '\n';
    // A launcher that is gone or a descriptor that is not open only loses the figure.
    [[maybe_unused]] const ssize_t written = ::write(m_reportFd, line.data(), line.size());
#endif
}
