#include "cli/profile_file_reader.h"

#include "profile/profile_io.h"

#include <QByteArray>
#include <QFile>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr std::size_t kFirstBufferSize = 64 * 1024;
// One byte past the limit, so that the reader sees a file too large and refuses it
// without this ever reading a huge file or an endless device whole.
constexpr std::size_t kReadLimit = kMaxProfileFileSize + 1;

} // namespace

ProfileLoadResult ProfileFileReader::Read(const std::string& path, ProfileSettings& target) {
    if (ReadWhole(path)) {
        return ReadProfileFromMemory(m_buffer.data(), m_size, target);
    }
    return ReadProfile(
        QFile::decodeName(QByteArray(path.data(), static_cast<qsizetype>(path.size()))), target);
}

bool ProfileFileReader::ReadWhole(const std::string& path) {
    m_size = 0;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        return false;
    }
    bool ok = true;
    while (m_size < kReadLimit) {
        if (m_size == m_buffer.size()) {
            m_buffer.resize(std::clamp(m_buffer.size() * 2, kFirstBufferSize, kReadLimit));
        }
        const ssize_t got = ::read(fd, m_buffer.data() + m_size, m_buffer.size() - m_size);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            ok = got == 0;
            break;
        }
        m_size += static_cast<std::size_t>(got);
    }
    ::close(fd);
    return ok;
}
