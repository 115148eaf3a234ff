#pragma once

#include "profile/profile_io.h"

#include <string>
#include <vector>

// Reads profile files one after another through one reused buffer: check may run over
// thousands of files.
class CProfileFileReader {
public:
    // path as the command line gave it, in the file system's own bytes.
    ProfileLoadResult Read(const std::string& path, ProfileSettings& target);

private:
    std::vector<char> m_buffer;
};
