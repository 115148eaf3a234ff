/*
 * Moves the editor between a new document and one backed by a file; callers follow each move with
 * Stored, because the stored record is not touched here.
 */
#include "editor/document_state.h"

void CDocumentState::MadeNew() {
    m_filePath.clear();
    m_isNewDocument = true;
    m_fileStamp = {};
}

void CDocumentState::SetFile(const std::string& path) {
    m_filePath = path;
    m_isNewDocument = false;
    m_fileStamp = StampOfProfileFile(path);
}

void CDocumentState::Stored(const ProfileSettings& record) {
    m_storedRecord = record;
}

bool CDocumentState::FileChangedOnDisk() const {
    return !m_filePath.empty() && StampOfProfileFile(m_filePath) != m_fileStamp;
}
