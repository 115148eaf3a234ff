/*
 * Shows modal Qt dialogs and turns their results into plain answers. Questions with named answers
 * go through one template, Ask, driven by a table that pairs a standard button with its text and
 * its answer; the other boxes are put together where they are used. Boxes built here pass through
 * WidenForCaption after their caption is set and before exec. Dismissing a question counts as the
 * cautious answer: an empty optional, cancel or false.
 */
#include "platform/qt_user_prompts.h"

#include "platform/ui_text.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QSpacerItem>

namespace {

// One row of a question. The button is also the id that exec returns, so it must not occur twice
// in a table; the text is the untranslated literal, which Ask passes to UiText each time it builds
// a box.
template <class Answer> struct AnswerButton {
    QMessageBox::StandardButton button;
    const char* text;
    Answer answer;
};

using SaveChanges = IUserPrompts::SaveChangesAnswer;
// Cancel stays last, because Ask takes the last row for Esc and for a result that matches no row.
constexpr AnswerButton<SaveChanges> kSaveChangesButtons[] = {
    {QMessageBox::Save, QT_TRANSLATE_NOOP("Calvaro", "保存"), SaveChanges::Save},
    {QMessageBox::Discard, QT_TRANSLATE_NOOP("Calvaro", "不保存"), SaveChanges::DontSave},
    {QMessageBox::Cancel, QT_TRANSLATE_NOOP("Calvaro", "取消"), SaveChanges::Cancel},
};

using ChangedOnDisk = IUserPrompts::ChangedOnDiskAnswer;
// Save and Reset serve here for their ids and roles, which decide where the platform places them;
// Ask replaces their usual labels.
constexpr AnswerButton<ChangedOnDisk> kChangedOnDiskButtons[] = {
    {QMessageBox::Save, QT_TRANSLATE_NOOP("Calvaro", "覆盖"), ChangedOnDisk::Overwrite},
    {QMessageBox::Reset, QT_TRANSLATE_NOOP("Calvaro", "重新载入"), ChangedOnDisk::Reload},
    {QMessageBox::Cancel, QT_TRANSLATE_NOOP("Calvaro", "取消"), ChangedOnDisk::Cancel},
};

void WidenForCaption(QMessageBox& box);

// A question with one button per answer; Esc answers with the last.
template <class Answer, std::size_t N>
Answer Ask(QWidget* owner, const QString& question, const AnswerButton<Answer> (&buttons)[N],
           QMessageBox::StandardButton defaultButton) {
    QMessageBox box(QMessageBox::Question, QApplication::applicationDisplayName(), question,
                    QMessageBox::NoButton, owner);
    for (const AnswerButton<Answer>& entry : buttons) {
        box.addButton(entry.button)->setText(UiText(entry.text));
    }
    box.setDefaultButton(defaultButton);
    // Set explicitly, so Esc does not depend on which button Qt would pick from the roles.
    box.setEscapeButton(buttons[N - 1].button);
    WidenForCaption(box);
    const auto clicked = static_cast<QMessageBox::StandardButton>(box.exec());
    for (const AnswerButton<Answer>& entry : buttons) {
        if (entry.button == clicked) {
            return entry.answer;
        }
    }
    return buttons[N - 1].answer;
}

// The place a file dialog starts at: folder/name, or the name alone without a folder.
QString StartPath(const QString& folder, const QString& name) {
    // An empty folder would make QDir stand for the current directory, so it is handled apart.
    return folder.isEmpty() ? name : QDir(folder).filePath(name);
}

// Message boxes size themselves to their text, which can cut a long caption short.
void WidenForCaption(QMessageBox& box) {
    // Measures the title as it is now, so callers must have set it.
    const int captionWidth = box.fontMetrics().horizontalAdvance(box.windowTitle());
    constexpr int kFrameAllowance = 160; // icon, buttons of the title bar, margins
    // QMessageBox fixes its own size from its grid layout, so a resize from outside would not
    // last; an invisible row forces the width instead. A caption 240 px wide asks for 400 px.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout())) {
        // rowCount puts the spacer in a new row below the existing ones, across all columns so
        // that no single one is stretched. The layout takes ownership of it.
        grid->addItem(new QSpacerItem(captionWidth + kFrameAllowance, 0, QSizePolicy::Minimum,
                                      QSizePolicy::Expanding),
                      grid->rowCount(), 0, 1, grid->columnCount());
    }
}

} // namespace

std::optional<QString> CQtUserPrompts::GetOpenFileName(QWidget* owner, const QString& folder,
                                                       const QString& filter) {
    const QString path = QFileDialog::getOpenFileName(owner, QString(), folder, filter);
    // Qt reports a cancelled dialog as an empty string, so a returned path is never empty.
    if (path.isEmpty()) {
        return std::nullopt;
    }
    return path;
}

std::optional<QString> CQtUserPrompts::GetSaveFileName(QWidget* owner, const QString& folder,
                                                       const QString& proposedName,
                                                       const QString& filter) {
    // The editor adds the suffix itself and asks about replacing under the final name.
    const QString path =
        QFileDialog::getSaveFileName(owner, QString(), StartPath(folder, proposedName), filter,
                                     nullptr, QFileDialog::DontConfirmOverwrite);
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
    // Context and English source text together are the lookup key and must match Qt's own exactly;
    // without a match the English text itself is shown.
    const QString caption = QApplication::translate("QFileDialog", "Save As");
    // No is the default button, so a plain Enter does not agree to replacing the file.
    return QMessageBox::warning(owner, caption, text, QMessageBox::Yes | QMessageBox::No,
                                QMessageBox::No) == QMessageBox::Yes;
}

IUserPrompts::SaveChangesAnswer CQtUserPrompts::AskSaveChanges(QWidget* owner,
                                                               const QString& question) {
    // Enter saves, so it cannot discard the changes.
    return Ask(owner, question, kSaveChangesButtons, QMessageBox::Save);
}

IUserPrompts::ChangedOnDiskAnswer CQtUserPrompts::AskChangedOnDisk(QWidget* owner,
                                                                   const QString& question) {
    // Nothing is overwritten by a stray Enter: Cancel is the default here.
    return Ask(owner, question, kChangedOnDiskButtons, QMessageBox::Cancel);
}

void CQtUserPrompts::ShowError(QWidget* owner, const QString& text, const QString& reason,
                               const QString& caption) {
    // A window not yet shown (the refusal of the start-up file) has no place to centre
    // on; without an owner the box centres on the screen.
    QWidget* parent = owner != nullptr && owner->isVisible() ? owner : nullptr;
    QMessageBox box(QMessageBox::Critical, caption, text, QMessageBox::Ok, parent);
    box.setInformativeText(reason);
    WidenForCaption(box);
    box.exec();
}

int CQtUserPrompts::RunModal(QDialog& dialog) {
    // Passes on the dialog's own result code, such as QDialog::Accepted.
    return dialog.exec();
}

std::optional<int> CQtUserPrompts::ChooseItem(QWidget* owner, const QString& label,
                                              const QStringList& items) {
    bool chosen = false;
    // Starts on the first item and allows no typed text, so the result is one of items and can be
    // looked up below.
    const QString item = QInputDialog::getItem(owner, QApplication::applicationDisplayName(), label,
                                               items, 0, false, &chosen);
    // The flag is needed because getItem can return an item's text even when the user cancels.
    if (!chosen) {
        return std::nullopt;
    }
    // getItem gives the text, not its row: choosing B from A, B, C returns 1. Where texts repeat,
    // the first one's index is returned.
    return static_cast<int>(items.indexOf(item));
}

bool CQtUserPrompts::ConfirmWithDetails(QWidget* owner, const QString& text,
                                        const QStringList& details) {
    QMessageBox box(QMessageBox::Warning, QApplication::applicationDisplayName(), text,
                    QMessageBox::NoButton, owner);
    box.setInformativeText(details.join(QLatin1Char('\n')));
    box.addButton(QMessageBox::Ok)->setText(UiText(QT_TRANSLATE_NOOP("Calvaro", "继续")));
    box.addButton(QMessageBox::Cancel)->setText(UiText(QT_TRANSLATE_NOOP("Calvaro", "取消")));
    // A plain Enter cancels; going on takes a deliberate choice.
    box.setDefaultButton(QMessageBox::Cancel);
    WidenForCaption(box);
    // Only the Ok id confirms, so Cancel, Esc and closing the box all give false.
    return box.exec() == QMessageBox::Ok;
}

void CQtUserPrompts::ShowNotice(QWidget* owner, const QString& text, const QStringList& details) {
    QMessageBox box(QMessageBox::Information, QApplication::applicationDisplayName(), text,
                    QMessageBox::Ok, owner);
    // One detail per line; an empty list leaves the informative text out.
    box.setInformativeText(details.join(QLatin1Char('\n')));
    WidenForCaption(box);
    box.exec();
}
