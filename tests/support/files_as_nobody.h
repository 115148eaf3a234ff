#pragma once

// While alive, the calling thread reaches files as the user nobody when it runs as root
// (its file-system user id, setfsuid), so permission bits hold for it as for anyone else;
// outside root it changes nothing. The thread's other ids and its processes stay as
// they were.
class CFilesAsNobody {
public:
    CFilesAsNobody();
    ~CFilesAsNobody();
    CFilesAsNobody(const CFilesAsNobody&) = delete;
    CFilesAsNobody& operator=(const CFilesAsNobody&) = delete;

    // Whether file access now runs as nobody.
    bool Active() const { return m_active; }

private:
    bool m_active = false;
};
