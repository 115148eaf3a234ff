#include "editor/document_state.h"

CDocumentState::Kind CDocumentState::GetKind() const {
    if (m_isNewDocument != 0) {
        return Kind::NewDocument;
    }
    return m_filePath.isEmpty() ? Kind::NoDocument : Kind::FileDocument;
}
