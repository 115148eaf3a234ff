#include "editor/document_state.h"

void CDocumentState::MadeNew() {
    m_filePath.clear();
    m_isNewDocument = true;
    m_fileStamp = {};
}

void CDocumentState::SetFile(const QString& path) {
    m_filePath = path;
    m_isNewDocument = false;
    m_fileStamp = CFileStamp::Of(path);
}

void CDocumentState::Stored(const ProfileSettings& record) {
    m_storedRecord = record;
}

bool CDocumentState::HasUnsavedEdits(const ProfileSettings& current) const {
    return IsOpen() && current != m_storedRecord;
}

bool CDocumentState::FileChangedOnDisk() const {
    return !m_filePath.isEmpty() && CFileStamp::Of(m_filePath) != m_fileStamp;
}
