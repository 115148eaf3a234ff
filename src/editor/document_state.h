#pragma once

#include "profile/profile_io.h"
#include "profile/profile_settings.h"

#include <optional>
#include <string>

// Which document the editor holds: the path of its file, whether New made it, the record
// as it was last opened, made or saved, and how its file looked on disk then. The
// document-open rule lives here and nowhere else.
class CDocumentState {
public:
    bool IsOpen() const { return !m_filePath.empty() || m_isNewDocument; }
    bool IsNew() const { return m_isNewDocument; }
    // The file system's own bytes (see ProfilePathOf).
    const std::string& FilePath() const { return m_filePath; }

    void MadeNew();
    // The document is the file at path, just read or written; its look on disk is noted.
    void SetFile(const std::string& path);
    // record is what the document holds as opened, made or saved: the record just read,
    // made or written. Edits are differences from it.
    void Stored(const ProfileSettings& record);
    const ProfileSettings& StoredRecord() const { return m_storedRecord; }
    // True when another program replaced or wrote the document's file since it was opened
    // or saved here.
    bool FileChangedOnDisk() const;

private:
    std::string m_filePath;       // empty: the document has no file
    bool m_isNewDocument = false; // made by New and not yet saved under a path
    ProfileSettings m_storedRecord;
    std::optional<ProfileFileStamp> m_fileStamp;
};
