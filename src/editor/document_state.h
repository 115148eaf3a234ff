#pragma once

#include <QString>

// Which document the editor holds: the path of its file and whether New made it.
// The document-open rule lives here and nowhere else.
class CDocumentState {
public:
    enum class Kind { NoDocument, NewDocument, FileDocument };

    QString m_filePath;      // empty: the document has no file
    int m_isNewDocument = 0; // made by New and not yet saved under a path

    bool IsOpen() const { return !m_filePath.isEmpty() || m_isNewDocument != 0; }
    Kind GetKind() const;
};
