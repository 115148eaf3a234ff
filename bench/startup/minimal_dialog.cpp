#include "app/quit_after_show.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <cstring>

// The smallest Qt Widgets dialog: a label and a button. With --cjk they read in Chinese,
// so the baseline also pays for a CJK font, as the editor must.
int main(int argc, char** argv) {
    QApplication application(argc, argv);
    const bool cjk = argc > 1 && std::strcmp(argv[1], "--cjk") == 0;
    QDialog dialog;
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QLabel(cjk ? QStringLiteral("你好") : QStringLiteral("Hello")));
    layout->addWidget(new QPushButton(cjk ? QStringLiteral("确定") : QStringLiteral("OK")));
    CQuitAfterShow::InstallFromEnvironment(dialog);
    dialog.exec();
    return 0;
}
