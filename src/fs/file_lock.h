#pragma once

#include <memory>
#include <string>

// An advisory lock on one file for the whole of a read-modify-write, so that two
// programs editing it one after the other both see each other's change. A save renames
// a new file over the old one, so the lock is on whatever file the path names once the
// lock is held, not on the file it named when asked. Other programs are not held back
// unless they take the same lock.
class CFileLock {
public:
    // Waits until the lock is held. A path that names no regular file is not locked
    // (there is nothing to lose); reading it then says why.
    explicit CFileLock(const std::string& nativePath);
    ~CFileLock();
    CFileLock(const CFileLock&) = delete;
    CFileLock& operator=(const CFileLock&) = delete;

    bool IsHeld() const;

private:
    struct State;
    std::unique_ptr<State> m_state;
};
