/*
 * Loads the catalogue into a translator parented to app, since installTranslator takes no
 * ownership and the translator must stay alive while its texts are in use.
 */
#include "platform/qt_translation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace {

constexpr auto kCatalogue = u"qtbase_zh_CN";

} // namespace

bool CQtTranslation::Install(QCoreApplication& app) {
    auto* translator = new QTranslator(&app);
    if (!translator->load(QString::fromUtf16(kCatalogue),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}
