#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <string>
#include <string_view>

// Fixture and scratch-file helpers for the core tests (Qt Core only).
namespace test_files {

inline QString DataPath(const char* name) {
    return QStringLiteral(CALVARO_TEST_DATA_DIR "/") + QString::fromUtf8(name);
}

// The whole file, or an empty string when it cannot be read.
inline std::string ReadBytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    const QByteArray bytes = file.readAll();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

inline std::string ReadData(const char* name) {
    return ReadBytes(DataPath(name));
}

inline bool WriteBytes(const QString& path, std::string_view bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) &&
           file.write(bytes.data(), static_cast<qint64>(bytes.size())) ==
               static_cast<qint64>(bytes.size());
}

// Every entry of a folder, hidden ones included: a leftover temporary file shows here.
inline QStringList Entries(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                  QDir::NoDotAndDotDot);
}

} // namespace test_files
