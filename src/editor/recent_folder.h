#pragma once

#include <QString>

// The folder the file dialogs last opened or saved in, remembered across runs in the
// system's usual place for settings (QSettings).
class CRecentFolder {
public:
    // Empty when none was remembered.
    static QString Load();
    // Remembers the folder that holds filePath.
    static void Remember(const QString& filePath);
};
