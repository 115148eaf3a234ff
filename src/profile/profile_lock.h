#pragma once

#include <memory>
#include <string>

class CFileLock;

// Held around a read-modify-write of a profile (read, change, save), so that two
// programs editing one file in parallel do not lose either's change. Waits until the
// lock is held; a path that names no regular file is not locked.
class CProfileLock {
public:
    explicit CProfileLock(const std::string& nativePath);
    ~CProfileLock();
    CProfileLock(const CProfileLock&) = delete;
    CProfileLock& operator=(const CProfileLock&) = delete;

private:
    std::unique_ptr<CFileLock> m_lock;
};
