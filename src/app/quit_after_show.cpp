/*
 * Closes a window a set delay after its first paint, through an event filter that takes itself out
 * once that paint arrives.
 */
#include "app/quit_after_show.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

void CQuitAfterShow::InstallFromEnvironment(QWidget& window) {
    bool ok = false;
    const int delayMs = qEnvironmentVariableIntValue("CALVARO_QUIT_AFTER_SHOW_MS", &ok);
    if (ok && delayMs >= 0) {
        // The window becomes the filter's QObject parent and deletes it.
        window.installEventFilter(new CQuitAfterShow(window, delayMs));
    }
}

CQuitAfterShow::CQuitAfterShow(QWidget& window, int delayMs)
    : QObject(&window), m_window(window), m_delayMs(delayMs) {}

bool CQuitAfterShow::eventFilter(QObject* watched, QEvent* event) {
    // The first paint is when the window is really drawn, not only mapped.
    if (watched == &m_window && event->type() == QEvent::Paint) {
        // Without this, each repaint would start another timer.
        m_window.removeEventFilter(this);
        QTimer::singleShot(m_delayMs, &m_window, &QWidget::close);
    }
    return false;
}
