#include "fs/file_lock.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

struct CFileLock::State {
    int fd = -1;
    bool busy = false;
};

namespace {

// How often a held lock is tried again while waiting.
constexpr std::chrono::milliseconds kRetryEvery{20};

// Takes the lock on fd within patience: 0, or the error of the last try (EWOULDBLOCK when
// another program held it all along).
int LockWithin(int fd, std::chrono::milliseconds patience) {
    const auto giveUp = std::chrono::steady_clock::now() + patience;
    for (;;) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            return 0;
        }
        const int error = errno;
        if ((error != EWOULDBLOCK && error != EINTR) ||
            std::chrono::steady_clock::now() >= giveUp) {
            return error;
        }
        std::this_thread::sleep_for(kRetryEvery);
    }
}

} // namespace

CFileLock::CFileLock(const std::string& nativePath, std::chrono::milliseconds patience)
    : m_state(std::make_unique<State>()) {
    // Bounded, though each retry means another program replaced the file meanwhile.
    constexpr int kAttempts = 1000;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        const int fd = ::open(nativePath.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
        if (fd < 0) {
            return;
        }
        struct stat opened {};
        if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
            ::close(fd);
            return;
        }
        if (const int error = LockWithin(fd, patience); error != 0) {
            m_state->busy = error == EWOULDBLOCK;
            ::close(fd);
            return;
        }
        // Locked, but the holder before may have renamed a new file over this one.
        struct stat named {};
        if (::stat(nativePath.c_str(), &named) == 0 && named.st_dev == opened.st_dev &&
            named.st_ino == opened.st_ino) {
            m_state->fd = fd;
            return;
        }
        ::close(fd);
    }
}

CFileLock::~CFileLock() {
    if (m_state->fd >= 0) {
        ::close(m_state->fd);
    }
}

bool CFileLock::IsHeld() const {
    return m_state->fd >= 0;
}

bool CFileLock::IsBusy() const {
    return m_state->busy;
}
