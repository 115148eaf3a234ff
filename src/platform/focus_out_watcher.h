#pragma once

#include <QObject>
#include <functional>

class QWidget;

// Calls a handler each time a control loses the keyboard focus. A popup opened from the control
// itself, such as its context menu, does not count. Owned by the watched control.
class CFocusOutWatcher : public QObject {
public:
    static void Watch(QWidget* control, std::function<void()> handler);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    CFocusOutWatcher(QWidget* control, std::function<void()> handler);

    std::function<void()> m_handler;
};
