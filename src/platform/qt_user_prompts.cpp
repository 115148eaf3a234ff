#include "platform/qt_user_prompts.h"

#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>

std::optional<QString> CQtUserPrompts::GetOpenFileName(QWidget* owner, const QString& filter) {
    const QString path = QFileDialog::getOpenFileName(owner, QString(), QString(), filter);
    if (path.isEmpty()) {
        return std::nullopt;
    }
    return path;
}

std::optional<QString> CQtUserPrompts::GetSaveFileName(QWidget* owner,
                                                       const QString& proposedName,
                                                       const QString& filter) {
    // The editor adds the suffix itself and replaces an existing file without asking.
    const QString path = QFileDialog::getSaveFileName(owner, QString(), proposedName, filter,
                                                      nullptr,
                                                      QFileDialog::DontConfirmOverwrite);
    if (path.isEmpty()) {
        return std::nullopt;
    }
    return path;
}

void CQtUserPrompts::ShowMessage(QWidget* owner, const QString& text, const QString& caption) {
    QMessageBox box(QMessageBox::NoIcon, caption, text, QMessageBox::Ok, owner);
    box.exec();
}

int CQtUserPrompts::RunModal(QDialog& dialog) {
    return dialog.exec();
}
