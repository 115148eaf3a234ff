#pragma once

#include <chrono>
#include <memory>
#include <string>

// An advisory lock on one file for the whole of a read-modify-write, so that two
// programs editing it one after the other both see each other's change. A save renames
// a new file over the old one, so the lock is on whatever file the path names once the
// lock is held, not on the file it named when asked. Other programs are not held back
// unless they take the same lock.
class CFileLock {
public:
    // How long a lock another program holds is waited for by default.
    static constexpr std::chrono::milliseconds kDefaultPatience{5000};

    // Waits until the lock is held, at most patience; then IsBusy() says another program
    // holds it. A path that names no regular file is not locked (there is nothing to
    // lose); reading it then says why.
    explicit CFileLock(const std::string& nativePath,
                       std::chrono::milliseconds patience = kDefaultPatience);
    ~CFileLock();
    CFileLock(const CFileLock&) = delete;
    CFileLock& operator=(const CFileLock&) = delete;

    bool IsHeld() const;
    // Another program held the file locked for the whole of the wait.
    bool IsBusy() const;

private:
    struct State;
    std::unique_ptr<State> m_state;
};
