/*
 * Sits as an event filter on one control and runs the handler on each focus loss not caused by a
 * popup, without consuming the event.
 */
#include "platform/focus_out_watcher.h"

#include <QFocusEvent>
#include <QWidget>
#include <utility>

void CFocusOutWatcher::Watch(QWidget* control, std::function<void()> handler) {
    if (control != nullptr) {
        // The constructor makes the control the parent, which deletes this object with it.
        new CFocusOutWatcher(control, std::move(handler));
    }
}

CFocusOutWatcher::CFocusOutWatcher(QWidget* control, std::function<void()> handler)
    : QObject(control), m_handler(std::move(handler)) {
    control->installEventFilter(this);
}

bool CFocusOutWatcher::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut && watched == parent()) {
        const auto* focusEvent = static_cast<QFocusEvent*>(event);
        if (focusEvent->reason() != Qt::PopupFocusReason && m_handler) {
            m_handler();
        }
    }
    // The base filter returns false, so the control still handles the event.
    return QObject::eventFilter(watched, event);
}
