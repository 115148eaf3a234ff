/*
 * Reads a profile file into the caller's settings, through one buffer kept between calls.
 */
#include "cli/profile_file_reader.h"

ProfileLoadResult CProfileFileReader::Read(const std::string& path, ProfileSettings& target) {
    return ReadProfileAt(path, target, m_buffer);
}
