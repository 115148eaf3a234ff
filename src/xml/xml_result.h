#pragma once

#include <cstddef>
#include <string>

// Outcomes of loading and saving a document, modelled on pugixml's xml_parse_result: a
// status that converts to bool, plus why it failed.
// What kept a file from being read or written, as far as the system says.
enum class FileProblem {
    None,
    Missing,          // no such file
    PermissionDenied, // the system refused access
    NotRegularFile,   // a folder, FIFO, socket or device
    TooLarge,         // larger than the load limit
    FolderMissing,    // the folder to write into does not exist
    TargetIsFolder,   // the name to write names a folder
    DiskFull,         // no space left on the device
    Other
};

enum class XMLLoadStatus {
    Ok,
    NotReadable,  // missing, unreadable, not a regular file, or larger than the limit
    NotWellFormed // not XML (or not XML we accept); see position and description
};

struct XMLLoadResult {
    XMLLoadStatus status = XMLLoadStatus::Ok;
    std::string description;                 // empty on success
    FileProblem problem = FileProblem::None; // for NotReadable
    // Where parsing stopped, for NotWellFormed: the byte offset into the data as given,
    // when known, and the 1-based line and column (in characters) of the decoded text.
    std::ptrdiff_t offset = -1;
    std::size_t line = 0;
    std::size_t column = 0;

    explicit operator bool() const { return status == XMLLoadStatus::Ok; }
};

struct XMLSaveResult {
    bool ok = false;
    std::string description; // empty on success
    FileProblem problem = FileProblem::None;

    explicit operator bool() const { return ok; }
};
