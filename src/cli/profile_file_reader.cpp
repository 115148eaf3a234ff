#include "cli/profile_file_reader.h"

ProfileLoadResult ProfileFileReader::Read(const std::string& path, ProfileSettings& target) {
    return ReadProfileAt(path, target, m_buffer);
}
