#pragma once

#include <string>

// A small tmpfs mounted over a folder for as long as the object lives, so a test that
// fails or skips half-way never leaves a mount behind. Mounting needs root (or the
// capability); where it is refused the object is simply not mounted.
class CTmpfsMount {
public:
    CTmpfsMount(std::string mountPoint, const std::string& size);
    ~CTmpfsMount();
    CTmpfsMount(const CTmpfsMount&) = delete;
    CTmpfsMount& operator=(const CTmpfsMount&) = delete;

    explicit operator bool() const { return m_mounted; }

    // Unmounts now; false when the file system was busy (a file still open on it) and
    // had to be detached instead.
    bool Unmount();

private:
    std::string m_mountPoint;
    bool m_mounted = false;
};
