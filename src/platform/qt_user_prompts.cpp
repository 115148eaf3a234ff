#include "platform/qt_user_prompts.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QSpacerItem>

namespace {

struct SaveChangesButton {
    QMessageBox::StandardButton button;
    const char16_t* text;
    IUserPrompts::SaveChangesAnswer answer;
};

constexpr SaveChangesButton kSaveChangesButtons[] = {
    {QMessageBox::Save, u"保存", IUserPrompts::SaveChangesAnswer::Save},
    {QMessageBox::Discard, u"不保存", IUserPrompts::SaveChangesAnswer::DontSave},
    {QMessageBox::Cancel, u"取消", IUserPrompts::SaveChangesAnswer::Cancel},
};

// Message boxes size themselves to their text, which can cut a long caption short.
void WidenForCaption(QMessageBox& box) {
    const int captionWidth = box.fontMetrics().horizontalAdvance(box.windowTitle());
    constexpr int kFrameAllowance = 160; // icon, buttons of the title bar, margins
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout())) {
        grid->addItem(new QSpacerItem(captionWidth + kFrameAllowance, 0, QSizePolicy::Minimum,
                                      QSizePolicy::Expanding),
                      grid->rowCount(), 0, 1, grid->columnCount());
    }
}

} // namespace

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
    // The editor adds the suffix itself and asks about replacing under the final name.
    const QString path = QFileDialog::getSaveFileName(owner, QString(), proposedName, filter,
                                                      nullptr,
                                                      QFileDialog::DontConfirmOverwrite);
    if (path.isEmpty()) {
        return std::nullopt;
    }
    return path;
}

bool CQtUserPrompts::ConfirmReplace(QWidget* owner, const QString& path) {
    // The file dialog's own question, in the words of its translation.
    const QString text =
        QApplication::translate("QFileDialog", "%1 already exists.\nDo you want to replace it?")
            .arg(QFileInfo(path).fileName());
    const QString caption = QApplication::translate("QFileDialog", "Save As");
    return QMessageBox::warning(owner, caption, text, QMessageBox::Yes | QMessageBox::No,
                                QMessageBox::No) == QMessageBox::Yes;
}

IUserPrompts::SaveChangesAnswer CQtUserPrompts::AskSaveChanges(QWidget* owner,
                                                               const QString& question) {
    QMessageBox box(QMessageBox::Question, QApplication::applicationDisplayName(), question,
                    QMessageBox::NoButton, owner);
    for (const SaveChangesButton& entry : kSaveChangesButtons) {
        box.addButton(entry.button)->setText(QString::fromUtf16(entry.text));
    }
    box.setDefaultButton(QMessageBox::Save);
    box.setEscapeButton(QMessageBox::Cancel);
    const auto clicked = static_cast<QMessageBox::StandardButton>(box.exec());
    for (const SaveChangesButton& entry : kSaveChangesButtons) {
        if (entry.button == clicked) {
            return entry.answer;
        }
    }
    return SaveChangesAnswer::Cancel;
}

bool CQtUserPrompts::AskYesNo(QWidget* owner, const QString& question) {
    QMessageBox box(QMessageBox::Question, QApplication::applicationDisplayName(), question,
                    QMessageBox::Yes | QMessageBox::No, owner);
    box.setDefaultButton(QMessageBox::No);
    WidenForCaption(box);
    return box.exec() == QMessageBox::Yes;
}

void CQtUserPrompts::ShowError(QWidget* owner, const QString& text, const QString& reason,
                               const QString& caption) {
    QMessageBox box(QMessageBox::Critical, caption, text, QMessageBox::Ok, owner);
    box.setInformativeText(reason);
    WidenForCaption(box);
    box.exec();
}

int CQtUserPrompts::RunModal(QDialog& dialog) {
    return dialog.exec();
}
