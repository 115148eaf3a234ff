#include "editor/recent_folder.h"

#include <QFileInfo>
#include <QSettings>

namespace {

QSettings Settings() {
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Calvaro"),
                     QStringLiteral("Calvaro"));
}

constexpr auto kKey = "fileDialogs/lastFolder";

} // namespace

QString CRecentFolder::Load() {
    return Settings().value(QLatin1StringView(kKey)).toString();
}

void CRecentFolder::Remember(const QString& filePath) {
    Settings().setValue(QLatin1StringView(kKey), QFileInfo(filePath).absolutePath());
}
