#include "quit_after_show.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QDialog dialog;
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QLabel(QStringLiteral("Hello")));
    layout->addWidget(new QPushButton(QStringLiteral("OK")));
    CQuitAfterShow::InstallFromEnvironment(dialog);
    dialog.exec();
    return 0;
}
