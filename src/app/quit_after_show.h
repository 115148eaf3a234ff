#pragma once

#include <QObject>

class QWidget;

// For the start-up benchmark and scripted runs: when CALVARO_QUIT_AFTER_SHOW_MS is set,
// the window closes itself that many milliseconds after it was first shown.
class CQuitAfterShow : public QObject {
    Q_OBJECT

public:
    static void InstallFromEnvironment(QWidget& window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    CQuitAfterShow(QWidget& window, int delayMs);

    QWidget& m_window;
    int m_delayMs;
};
