#pragma once

#include <string>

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
    ReadOnly,         // the file is there but its permissions forbid writing it
    HardLinked,       // the file has other names a replacement would part from it
    OutOfMemory,      // the program ran out of memory handling it
    Other
};

// Why a file could not be read or written: the code a program acts on and the words for
// people.
struct FileRefusal {
    FileProblem problem = FileProblem::None;
    std::string reason;
};

// The outcome of writing a file: a status that converts to bool, and why it failed.
struct FileSaveResult {
    bool ok = false;
    std::string reason; // empty on success
    FileProblem problem = FileProblem::None;

    explicit operator bool() const { return ok; }
};
