/*
 * Declares the IUserPrompts implementation that blocks in a modal dialog until the user has
 * answered.
 */
#pragma once

#include "platform/user_prompts.h"

// The real prompts: Qt's file dialogs and message boxes.
class CQtUserPrompts final : public IUserPrompts {
public:
    // Empty when the user cancels.
    std::optional<QString> GetOpenFileName(QWidget* owner, const QString& folder,
                                           const QString& filter) override;
    // Returns the chosen path without asking about an existing file; the caller uses
    // ConfirmReplace once the final name is known.
    std::optional<QString> GetSaveFileName(QWidget* owner, const QString& folder,
                                           const QString& proposedName,
                                           const QString& filter) override;
    bool ConfirmReplace(QWidget* owner, const QString& path) override;
    SaveChangesAnswer AskSaveChanges(QWidget* owner, const QString& question) override;
    ChangedOnDiskAnswer AskChangedOnDisk(QWidget* owner, const QString& question) override;
    // The reason is shown as informative text below the main text; an owner that is null or not
    // visible is not used as parent.
    void ShowError(QWidget* owner, const QString& text, const QString& reason,
                   const QString& caption) override;
    int RunModal(QDialog& dialog) override;
    // The index of the chosen entry in items, or empty on cancel.
    std::optional<int> ChooseItem(QWidget* owner, const QString& label,
                                  const QStringList& items) override;
    bool ConfirmWithDetails(QWidget* owner, const QString& text,
                            const QStringList& details) override;
    void ShowNotice(QWidget* owner, const QString& text, const QStringList& details) override;
};
