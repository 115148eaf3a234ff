#include "editor/document_state.h"

#include <bit>
#include <cstdint>

namespace {

// Frame rates compare by their bits, so that a NaN read from a file is no edit.
bool SameRecord(ProfileSettings a, ProfileSettings b) {
    if (std::bit_cast<std::uint64_t>(a.common.framerate) !=
        std::bit_cast<std::uint64_t>(b.common.framerate)) {
        return false;
    }
    a.common.framerate = b.common.framerate = 0.0;
    return a == b;
}

} // namespace

void CDocumentState::MadeNew() {
    m_filePath.clear();
    m_isNewDocument = true;
    m_fileStamp = {};
}

void CDocumentState::SetFile(const std::string& path) {
    m_filePath = path;
    m_isNewDocument = false;
    m_fileStamp = file_system::StampOf(path);
}

void CDocumentState::Stored(const ProfileSettings& record) {
    m_storedRecord = record;
}

bool CDocumentState::HasUnsavedEdits(const ProfileSettings& current) const {
    return IsOpen() && !SameRecord(current, m_storedRecord);
}

bool CDocumentState::FileChangedOnDisk() const {
    return !m_filePath.empty() && file_system::StampOf(m_filePath) != m_fileStamp;
}
