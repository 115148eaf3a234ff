#pragma once

#include <QSocketNotifier>
#include <functional>
#include <initializer_list>
#include <memory>
#include <utility>

// Turns signals into events of the Qt event loop (the self-pipe trick): the handler only
// writes the signal's number into a pipe, which is async-signal-safe, and the loop reads
// it. One at a time; the previous handlers come back when it ends. Where the system has
// no such signals it catches nothing.
class CSignalPipe {
public:
    explicit CSignalPipe(std::initializer_list<int> signalNumbers);
    ~CSignalPipe();
    CSignalPipe(const CSignalPipe&) = delete;
    CSignalPipe& operator=(const CSignalPipe&) = delete;

    // Called from the event loop with the signal's number when one arrives.
    void OnSignal(std::function<void(int)> handler) { m_handler = std::move(handler); }
    // Takes the signals back from whoever set them since: QProcess ignores SIGPIPE for
    // good the first time it writes to a child.
    void Rearm();
    // The first signal caught so far, 0 when none; also outside an event loop.
    int Caught();

private:
    void Drain();

    // The handlers in place before, given back at the end.
    struct Previous;

    int m_fds[2] = {-1, -1};
    std::unique_ptr<Previous> m_previous;
    std::unique_ptr<QSocketNotifier> m_notifier;
    std::function<void(int)> m_handler;
    int m_caught = 0;
};
