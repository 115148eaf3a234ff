/*
 * Waits for a QLockFile in the constructor and frees it with the object; a null file pointer in
 * the state records that locking failed.
 */
#include "xml/file_lock.h"
#include "xml/file_system.h"

#include <QLockFile>

// Without flock, a lock file beside the profile stands for it.
struct CFileLock::State {
    std::unique_ptr<QLockFile> file;
};

CFileLock::CFileLock(const std::string& nativePath) : m_state(std::make_unique<State>()) {
    m_state->file = std::make_unique<QLockFile>(file_system::DisplayName(nativePath) +
                                                QStringLiteral(".calvaro-lock"));
    if (!m_state->file->lock()) {
        m_state->file.reset();
    }
}

// Defaulted here because unique_ptr needs the complete State to delete it.
CFileLock::~CFileLock() = default;

bool CFileLock::IsHeld() const {
    return m_state->file != nullptr;
}
