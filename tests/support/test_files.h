#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <cstdio>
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

// The same for a path in the file system's own bytes, which Qt's names cannot always
// carry (a name that is not UTF-8). Empty when the file cannot be read.
inline std::string ReadNativeBytes(const std::string& path) {
    std::string bytes;
    if (FILE* in = std::fopen(path.c_str(), "rb")) {
        char chunk[4096];
        for (std::size_t got; (got = std::fread(chunk, 1, sizeof chunk, in)) > 0;) {
            bytes.append(chunk, got);
        }
        std::fclose(in);
    }
    return bytes;
}

inline bool WriteNativeBytes(const std::string& path, std::string_view bytes) {
    FILE* out = std::fopen(path.c_str(), "wb");
    if (out == nullptr) {
        return false;
    }
    const bool whole = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
    return std::fclose(out) == 0 && whole;
}

// Every entry of a folder, hidden ones included: a leftover temporary file shows here.
inline QStringList Entries(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                  QDir::NoDotAndDotDot);
}

} // namespace test_files
