#include "xml/file_lock.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

struct CFileLock::State {
    int fd = -1;
};

CFileLock::CFileLock(const std::string& nativePath) : m_state(std::make_unique<State>()) {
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
        while (::flock(fd, LOCK_EX) != 0 && errno == EINTR) {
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
