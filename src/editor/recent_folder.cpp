/*
 * Keeps one folder path per kind of file under its own settings key, so a dialog can start where
 * the last such file lay.
 */
#include "editor/recent_folder.h"

#include "platform/ui_language.h"

#include <QFileInfo>
#include <QSettings>
#include <array>
#include <cstddef>

namespace {

// By CRecentFolder::Kind.
constexpr std::array<const char*, 2> kKeys{"fileDialogs/lastFolder", "fileDialogs/lastMediaFolder"};

// The enum value is the index, so kKeys must follow the order of Kind.
QLatin1StringView KeyOf(CRecentFolder::Kind kind) {
    return QLatin1StringView(kKeys[static_cast<std::size_t>(kind)]);
}

} // namespace

QString CRecentFolder::Load(Kind kind) {
    return CalvaroSettings().value(KeyOf(kind)).toString();
}

void CRecentFolder::Remember(const QString& filePath, Kind kind) {
    CalvaroSettings().setValue(KeyOf(kind), QFileInfo(filePath).absolutePath());
}
