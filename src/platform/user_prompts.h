#pragma once

#include <QString>
#include <QStringList>
#include <optional>

class QDialog;
class QWidget;

// Everything that waits for a person goes through here, so that the editor never calls
// a blocking dialog directly: the application passes CQtUserPrompts, tests pass a fake
// that answers from a queue and records what it was asked to show.
class IUserPrompts {
public:
    enum class SaveChangesAnswer { Save, DontSave, Cancel };
    enum class ChangedOnDiskAnswer { Overwrite, Reload, Cancel };

    virtual ~IUserPrompts() = default;

    // The file dialogs open in folder (empty: the system's choice) with one filter entry.
    // An open dialog; nullopt when cancelled.
    virtual std::optional<QString> GetOpenFileName(QWidget* owner, const QString& folder,
                                                   const QString& filter) = 0;
    // A save dialog proposing proposedName; no overwrite question (the caller asks
    // through ConfirmReplace once it knows the final name); nullopt when cancelled.
    virtual std::optional<QString> GetSaveFileName(QWidget* owner, const QString& folder,
                                                   const QString& proposedName,
                                                   const QString& filter) = 0;
    // The platform's standard question before an existing file is replaced; true: replace.
    virtual bool ConfirmReplace(QWidget* owner, const QString& path) = 0;
    // The questions carry the application's name as their caption.
    // question with the buttons 保存, 不保存 and 取消.
    virtual SaveChangesAnswer AskSaveChanges(QWidget* owner, const QString& question) = 0;
    // question with the buttons 覆盖, 重新载入 and 取消.
    virtual ChangedOnDiskAnswer AskChangedOnDisk(QWidget* owner, const QString& question) = 0;
    // A message box with one OK button and an error icon; reason, when not empty, is
    // shown beneath text. Centred on owner when it is shown, else on the screen.
    virtual void ShowError(QWidget* owner, const QString& text, const QString& reason,
                           const QString& caption) = 0;
    // Runs a modal dialog (the About box) until the person closes it.
    virtual int RunModal(QDialog& dialog) = 0;
    // One of items chosen under label (a preset of a file that holds several); its
    // position, or nullopt when cancelled.
    virtual std::optional<int> ChooseItem(QWidget* owner, const QString& label,
                                          const QStringList& items) = 0;
    // text with details listed beneath and the buttons 继续 and 取消; true: go on.
    virtual bool ConfirmWithDetails(QWidget* owner, const QString& text,
                                    const QStringList& details) = 0;
    // text with details listed beneath and one OK button.
    virtual void ShowNotice(QWidget* owner, const QString& text, const QStringList& details) = 0;
};
