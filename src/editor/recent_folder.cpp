#include "editor/recent_folder.h"

#include <QFileInfo>
#include <QSettings>
#include <array>
#include <cstddef>

namespace {

QSettings Settings() {
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Calvaro"),
                     QStringLiteral("Calvaro"));
}

// By CRecentFolder::Kind.
constexpr std::array<const char*, 2> kKeys{"fileDialogs/lastFolder", "fileDialogs/lastMediaFolder"};

QLatin1StringView KeyOf(CRecentFolder::Kind kind) {
    return QLatin1StringView(kKeys[static_cast<std::size_t>(kind)]);
}

} // namespace

QString CRecentFolder::Load(Kind kind) {
    return Settings().value(KeyOf(kind)).toString();
}

void CRecentFolder::Remember(const QString& filePath, Kind kind) {
    Settings().setValue(KeyOf(kind), QFileInfo(filePath).absolutePath());
}
