#include "platform/ui_language.h"

#include "words/words.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QSettings>
#include <QTranslator>
#include <utility>

namespace {

constexpr auto kSettingsKey = "interface/language";
UiLanguage g_current = UiLanguage::Chinese;
// The catalogues installed last, removed when another language is installed.
QList<QTranslator*> g_installed;

// Loads name from folder into a translator owned by app and installs it.
bool InstallCatalogue(QCoreApplication& app, const QString& name, const QString& folder) {
    auto* translator = new QTranslator(&app);
    if (!translator->load(name, folder)) {
        delete translator;
        return false;
    }
    if (!QCoreApplication::installTranslator(translator)) {
        delete translator;
        return false;
    }
    // Only installed translators are listed, so Install never meets one deleted above.
    g_installed.push_back(translator);
    return true;
}

} // namespace

QSettings CalvaroSettings() {
    // QSettings cannot be copied; the result is built in place at the caller. Used as a temporary,
    // as in Save, it writes its pending changes when destroyed.
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Calvaro"),
                     QStringLiteral("Calvaro"));
}

// Matching is case-sensitive: en_GB gives English, while zh_TW gives nothing, for which Saved
// falls back to Chinese.
std::optional<UiLanguage> CUiLanguage::FromCode(std::string_view code) {
    if (code == "zh_CN" || code == "zh-CN" || code == "zh") {
        return UiLanguage::Chinese;
    }
    if (code == "en" || code.starts_with("en_") || code.starts_with("en-")) {
        return UiLanguage::English;
    }
    return std::nullopt;
}

std::string_view CUiLanguage::CodeOf(UiLanguage language) {
    return language == UiLanguage::English ? "en" : "zh_CN";
}

UiLanguage CUiLanguage::Saved() {
    // Held in a local because FromCode receives only a view of the bytes.
    const QByteArray code =
        CalvaroSettings().value(QLatin1StringView(kSettingsKey)).toString().toUtf8();
    return FromCode(std::string_view(code.constData(), static_cast<std::size_t>(code.size())))
        .value_or(UiLanguage::Chinese);
}

void CUiLanguage::Save(UiLanguage language) {
    const std::string_view code = CodeOf(language);
    CalvaroSettings().setValue(
        QLatin1StringView(kSettingsKey),
        QString::fromLatin1(code.data(), static_cast<qsizetype>(code.size())));
}

bool CUiLanguage::Install(QCoreApplication& app, UiLanguage language) {
    for (QTranslator* translator : std::as_const(g_installed)) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
    g_installed.clear();
    g_current = language;
    CWords::Choose(CodeOf(language));
    if (language == UiLanguage::Chinese) {
        return InstallCatalogue(app, QStringLiteral("qtbase_zh_CN"),
                                QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    }
    // Qt's own texts are written in English.
    return CWords::Load();
}

UiLanguage CUiLanguage::Current() {
    return g_current;
}
