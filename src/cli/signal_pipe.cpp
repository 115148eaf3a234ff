/*
 * Carries signals from an async handler to ordinary code through a non-blocking pipe. The handler
 * writes the signal number as one byte; a notifier on the read end, or a call to Caught, drains
 * the pipe and remembers the first number. The handler finds the pipe through a global descriptor,
 * which is why only one object may exist at a time.
 */
#include "cli/signal_pipe.h"

#include <QtGlobal>
#include <csignal>
#include <utility>
#include <vector>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>
#endif

namespace {

#ifdef Q_OS_UNIX
// The write end, for the handler; -1 while no pipe is set up.
volatile sig_atomic_t g_writeFd = -1;

// Runs between any two instructions of the program, so it restores errno; otherwise the
// interrupted code could read the error of this write as its own.
extern "C" void WriteSignalByte(int signalNumber) {
    const int savedErrno = errno;
    const auto byte = static_cast<unsigned char>(signalNumber);
    // A full pipe already holds a signal to act on; losing this one changes nothing.
    [[maybe_unused]] const ssize_t written = ::write(g_writeFd, &byte, 1);
    errno = savedErrno;
}

struct sigaction PipeAction() {
    struct sigaction action = {};
    action.sa_handler = &WriteSignalByte;
    sigemptyset(&action.sa_mask);
    // Lets interrupted system calls resume where the system supports it, instead of failing with
    // EINTR.
    action.sa_flags = SA_RESTART;
    return action;
}
#endif

} // namespace

struct CSignalPipe::Previous {
#ifdef Q_OS_UNIX
    std::vector<std::pair<int, struct sigaction>> actions;
#endif
};

CSignalPipe::CSignalPipe(std::initializer_list<int> signalNumbers)
    : m_previous(std::make_unique<Previous>()) {
#ifdef Q_OS_UNIX
    // Close-on-exec: FFmpeg and ffprobe must not hold the pipe.
    if (::pipe2(m_fds, O_CLOEXEC | O_NONBLOCK) != 0) {
        return;
    }
    // Set before the handlers are installed, so the first signal already finds the pipe.
    g_writeFd = m_fds[1];
    const struct sigaction action = PipeAction();
    for (const int number : signalNumbers) {
        struct sigaction previous = {};
        if (::sigaction(number, &action, &previous) == 0) {
            m_previous->actions.emplace_back(number, previous);
        }
    }
    m_notifier = std::make_unique<QSocketNotifier>(m_fds[0], QSocketNotifier::Read);
    QObject::connect(m_notifier.get(), &QSocketNotifier::activated, [this] {
        const int before = m_caught;
        Drain();
        // The callback runs once at most, for the first signal; if Caught has already taken that
        // one, it is not called.
        if (before == 0 && m_caught != 0 && m_handler) {
            m_handler(m_caught);
        }
    });
#else
    static_cast<void>(signalNumbers);
#endif
}

void CSignalPipe::Rearm() {
#ifdef Q_OS_UNIX
    const struct sigaction action = PipeAction();
    for (const auto& entry : m_previous->actions) {
        ::sigaction(entry.first, &action, nullptr);
    }
#endif
}

CSignalPipe::~CSignalPipe() {
#ifdef Q_OS_UNIX
    m_notifier.reset();
    // The old handlers return before the descriptors close, so no later signal writes to a closed
    // or reused one.
    for (const auto& [number, previous] : m_previous->actions) {
        ::sigaction(number, &previous, nullptr);
    }
    if (m_fds[0] >= 0) {
        g_writeFd = -1;
        ::close(m_fds[0]);
        ::close(m_fds[1]);
    }
#endif
}

int CSignalPipe::Caught() {
    Drain();
    return m_caught;
}

void CSignalPipe::Drain() {
#ifdef Q_OS_UNIX
    if (m_fds[0] < 0) {
        return;
    }
    unsigned char byte = 0;
    // Reads until the non-blocking pipe is empty, keeping the first number and discarding the
    // rest.
    while (::read(m_fds[0], &byte, 1) == 1) {
        if (m_caught == 0) {
            m_caught = byte;
        }
    }
#endif
}
