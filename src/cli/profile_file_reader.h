#pragma once

#include "profile/profile_io.h"

#include <cstddef>
#include <string>
#include <vector>

// Reads profile files one after another through one reused buffer, with the fewest
// system calls (open, read to the end, close): check may run over thousands of files.
// A file this path cannot read goes to ReadProfile, so every reason is the reader's own.
class ProfileFileReader {
public:
    // path as the command line gave it, in the file system's own bytes.
    ProfileLoadResult Read(const std::string& path, ProfileSettings& target);

private:
    bool ReadWhole(const std::string& path);

    std::vector<char> m_buffer;
    std::size_t m_size = 0;
};
