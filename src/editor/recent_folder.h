#pragma once

#include <QString>

// The folder the file dialogs last opened or saved in, remembered across runs in the
// system's usual place for settings (QSettings).
// Profiles and media are remembered apart: media seldom lie beside the profiles.
class CRecentFolder {
public:
    enum class Kind { Profiles, Media };

    // Empty when none was remembered.
    static QString Load(Kind kind = Kind::Profiles);
    // Remembers the folder that holds filePath.
    static void Remember(const QString& filePath, Kind kind = Kind::Profiles);
};
