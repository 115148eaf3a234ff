#pragma once

#include <QObject>

class QWidget;

// For the start-up benchmark and scripted runs, both from the environment, both counted from
// the window's first paint:
// - CALVARO_QUIT_AFTER_SHOW_MS: the window closes itself that many milliseconds after it.
// - CALVARO_FIRST_PAINT_FD (POSIX): once that paint is done, the steady clock's reading in
//   nanoseconds goes as a decimal line to that open file descriptor. A launcher that read the
//   same clock before starting the program so learns its time to the first painted window,
//   apart from the time the window then takes to close and the program to end.
class CQuitAfterShow : public QObject {
    Q_OBJECT

public:
    static void InstallFromEnvironment(QWidget& window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    CQuitAfterShow(QWidget& window, int delayMs, int reportFd);

    void ReportFirstPaint() const;

    QWidget& m_window;
    int m_delayMs;  // negative: the window stays
    int m_reportFd; // negative: nothing is reported
};
