#pragma once

#include <QString>
#include <optional>

class QDialog;
class QWidget;

// Everything that waits for a person goes through here, so that the editor never calls
// a blocking dialog directly: the application passes CQtUserPrompts, tests pass a fake
// that answers from a queue and records what it was asked to show.
class IUserPrompts {
public:
    virtual ~IUserPrompts() = default;

    // A file-open dialog with one filter entry; nullopt when cancelled.
    virtual std::optional<QString> GetOpenFileName(QWidget* owner, const QString& filter) = 0;
    // A file-save dialog proposing proposedName; no overwrite question; nullopt when
    // cancelled.
    virtual std::optional<QString> GetSaveFileName(QWidget* owner, const QString& proposedName,
                                                   const QString& filter) = 0;
    // A message box with one OK button and no icon.
    virtual void ShowMessage(QWidget* owner, const QString& text, const QString& caption) = 0;
    // Runs a modal dialog (the About box) until the person closes it.
    virtual int RunModal(QDialog& dialog) = 0;
};
