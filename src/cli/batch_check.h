#pragma once

#include "fields/field_warning.h"
#include "profile/profile_io.h"

#include <span>
#include <string>
#include <vector>

// What check reports for one file.
struct FileVerdict {
    ProfileLoadResult load;
    std::vector<FieldWarning> warnings; // strict only, and only for a file that loads
};

// Checks the files on up to `workers` threads (each file is independent: the reader
// keeps no state between calls) and returns the verdicts in argument order.
std::vector<FileVerdict> CheckFiles(std::span<const std::string> files, bool strict,
                                    unsigned workers);

// How many threads are worth starting for this many files on this machine.
unsigned CheckWorkers(std::size_t files);
