#pragma once

class QCoreApplication;

// Qt's own texts (standard buttons, file dialogs, an edit's context menu) in Simplified
// Chinese, to match the window, whatever the system's locale.
class CQtTranslation {
public:
    // Loads Qt's qtbase_zh_CN catalogue from the distribution's translations folder and
    // installs it on app, which keeps it. False, with the texts left in English, when the
    // catalogue is missing.
    static bool Install(QCoreApplication& app);
};
