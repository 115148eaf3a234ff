#pragma once

#include <QString>
#include <optional>
#include <string_view>

class QCoreApplication;
class QSettings;

// The language the window speaks: Chinese unless the person chose English, from the
// window's menu (kept in the settings) or for one run with --lang. Qt's own texts (file
// dialogs, standard buttons) follow it. The system's locale is not consulted: most systems
// say English by default, which is no choice made against a Chinese program.
enum class UiLanguage { Chinese, English };

// The languages a person may choose, each named in its own words (as language menus do:
// a person finds their language whatever the window speaks).
struct UiLanguageEntry {
    UiLanguage language;
    std::string_view ownName;
};
inline constexpr UiLanguageEntry kUiLanguages[] = {
    {UiLanguage::Chinese, "中文"},
    {UiLanguage::English, "English"},
};

// Calvaro's settings in the system's usual place for them.
QSettings CalvaroSettings();

class CUiLanguage {
public:
    // "zh_CN" (or "zh", "zh-CN") and "en" (or "en_…"); nullopt for any other code.
    static std::optional<UiLanguage> FromCode(std::string_view code);
    static std::string_view CodeOf(UiLanguage language);

    // The language kept in the settings; Chinese when none is kept.
    static UiLanguage Saved();
    static void Save(UiLanguage language);

    // Installs the catalogues of language in place of those of the language installed
    // before: Calvaro's own (CWords) for English (Chinese is the language the texts are
    // written in) and Qt's, on app, which keeps them, for either.
    // False when a catalogue is missing; the texts it lacks stay as written.
    static bool Install(QCoreApplication& app, UiLanguage language);

    // The language installed last (Chinese before any Install).
    static UiLanguage Current();
};
