/*
 * Delegates making and removing the folder to QTemporaryDir and converts between Qt strings and
 * the byte strings of the interface. The constructor asks for the base, builds a name template
 * from it and keeps either the resulting path or the error text. The accessors read only those
 * kept strings, so a non-empty path is what counts as valid.
 */
#include "fs/file_system.h"
#include "fs/temporary_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtGlobal>

// Through Qt alone, where the POSIX calls are missing: QTemporaryDir removes by path and
// the stale folders of killed runs are left to the system.
struct CTemporaryFolder::State {
    // Owns the folder on disk: QTemporaryDir deletes it when State is destroyed.
    std::unique_ptr<QTemporaryDir> folder;
    std::string path;
    std::string error;
    std::optional<std::string> passedOver;
};

std::string CTemporaryFolder::TemporaryBase(std::optional<std::string>& passedOver) {
    passedOver.reset();
    const QString tmpdir = qEnvironmentVariable("TMPDIR");
    if (!tmpdir.isEmpty() && !QFileInfo(tmpdir).isDir()) {
        passedOver = file_system::NativePath(tmpdir);
    }
    // passedOver was reset above, so it is set here only if TMPDIR was just rejected.
    const QString base = tmpdir.isEmpty() || passedOver ? QDir::tempPath() : tmpdir;
    return file_system::NativePath(base);
}

CTemporaryFolder::CTemporaryFolder(std::string_view prefix) : m_state(std::make_unique<State>()) {
    const std::string base = TemporaryBase(m_state->passedOver);
    m_state->folder = std::make_unique<QTemporaryDir>(
        file_system::DisplayName(base) + QLatin1Char('/') + file_system::DisplayName(prefix) +
        QStringLiteral("-%1-XXXXXX").arg(QCoreApplication::applicationPid()));
    if (m_state->folder->isValid()) {
        m_state->path = file_system::NativePath(m_state->folder->path());
    } else {
        m_state->error = m_state->folder->errorString().toStdString();
    }
}

// Defaulted here because unique_ptr needs the complete State to delete it.
CTemporaryFolder::~CTemporaryFolder() = default;

bool CTemporaryFolder::IsValid() const {
    return !m_state->path.empty();
}

const std::string& CTemporaryFolder::Path() const {
    return m_state->path;
}

const std::string& CTemporaryFolder::Error() const {
    return m_state->error;
}

const std::optional<std::string>& CTemporaryFolder::PassedOver() const {
    return m_state->passedOver;
}
