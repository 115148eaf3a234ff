/*
 * Ties the life of a CFileLock to the CProfileLock that owns it; the destructor stands here
 * because unique_ptr needs the complete type to delete it.
 */
#include "profile/profile_lock.h"

#include "xml/file_lock.h"

CProfileLock::CProfileLock(const std::string& nativePath)
    : m_lock(std::make_unique<CFileLock>(nativePath)) {}

CProfileLock::~CProfileLock() = default;
