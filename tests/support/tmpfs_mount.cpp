#include "tmpfs_mount.h"

#include <sys/mount.h>
#include <utility>

CTmpfsMount::CTmpfsMount(std::string mountPoint, const std::string& size)
    : m_mountPoint(std::move(mountPoint)) {
    const std::string options = "size=" + size;
    m_mounted = ::mount("tmpfs", m_mountPoint.c_str(), "tmpfs", 0, options.c_str()) == 0;
}

CTmpfsMount::~CTmpfsMount() {
    Unmount();
}

bool CTmpfsMount::Unmount() {
    if (!m_mounted) {
        return true;
    }
    m_mounted = false;
    if (::umount(m_mountPoint.c_str()) == 0) {
        return true;
    }
    // Something still holds it open: detach it all the same, so nothing outlives the test.
    ::umount2(m_mountPoint.c_str(), MNT_DETACH);
    return false;
}
