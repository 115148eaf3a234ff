/*
 * Provides the file lock through QLockFile, waiting at most patience in the constructor. State
 * keeps the outcome: file is set only while the lock is held.
 */
#include "fs/file_lock.h"
#include "fs/file_system.h"

#include <QLockFile>

// Without flock, a lock file beside the profile stands for it.
struct CFileLock::State {
    std::unique_ptr<QLockFile> file;
    bool busy = false;
};

CFileLock::CFileLock(const std::string& nativePath, std::chrono::milliseconds patience)
    : m_state(std::make_unique<State>()) {
    m_state->file = std::make_unique<QLockFile>(file_system::DisplayName(nativePath) +
                                                QStringLiteral(".calvaro-lock"));
    if (!m_state->file->tryLock(patience)) {
        // The error must be read before reset destroys the object that holds it.
        m_state->busy = m_state->file->error() == QLockFile::LockFailedError;
        m_state->file.reset();
    }
}

CFileLock::~CFileLock() = default;

bool CFileLock::IsHeld() const {
    return m_state->file != nullptr;
}

bool CFileLock::IsBusy() const {
    return m_state->busy;
}
