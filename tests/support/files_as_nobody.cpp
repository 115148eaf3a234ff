#include "files_as_nobody.h"

#include <pwd.h>
#include <sys/fsuid.h>
#include <unistd.h>

CFilesAsNobody::CFilesAsNobody() {
    if (::geteuid() != 0) {
        return;
    }
    const passwd* nobody = ::getpwnam("nobody");
    if (nobody == nullptr) {
        return;
    }
    ::setfsuid(nobody->pw_uid);
    // setfsuid answers the old id whatever happened; asking again tells.
    m_active = ::setfsuid(nobody->pw_uid) == static_cast<int>(nobody->pw_uid);
}

CFilesAsNobody::~CFilesAsNobody() {
    if (m_active) {
        ::setfsuid(0);
    }
}
