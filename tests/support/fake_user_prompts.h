#pragma once

#include "platform/user_prompts.h"

#include <QString>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

// Answers dialogs and questions from queues and records every prompt, so editor tests
// never block. An unexpected file dialog (empty queue) counts as cancelled, an unexpected
// question as Cancel; both are recorded too.
class CFakeUserPrompts final : public IUserPrompts {
public:
    struct Message {
        QString text;
        QString reason;
        QString caption;
    };
    struct SaveRequest {
        QString proposedName;
        QString filter;
        QString folder;
    };

    // The paths the next file dialogs answer with; an empty path is Cancel.
    std::deque<QString> openAnswers;
    std::deque<QString> saveAnswers;
    std::deque<SaveChangesAnswer> saveChangesAnswers;
    std::deque<ChangedOnDiskAnswer> changedOnDiskAnswers;
    std::deque<bool> replaceAnswers;

    std::vector<QString> openFilters;
    std::vector<QString> openFolders;
    std::vector<SaveRequest> saveRequests;
    std::vector<QString> saveChangesQuestions;
    std::vector<QString> changedOnDiskQuestions;
    std::vector<QString> replaceQuestions; // the paths asked about
    std::vector<Message> messages;
    std::vector<QString> modalDialogs; // window titles of the dialogs run modally
    // Choices: the answers (nullopt: cancel; none queued: cancel) and the lists offered.
    std::deque<std::optional<int>> choiceAnswers;
    std::vector<QStringList> choices;
    // Confirmations with details (none queued: cancel) and notices, as text + details.
    std::deque<bool> detailAnswers;
    std::vector<QStringList> confirmations;
    std::vector<QStringList> notices;
    // Called with each modal dialog while it is shown, before it is closed.
    std::function<void(QDialog&)> inspectModal;

    std::optional<QString> GetOpenFileName(QWidget* owner, const QString& folder,
                                           const QString& filter) override;
    std::optional<QString> GetSaveFileName(QWidget* owner, const QString& folder,
                                           const QString& proposedName,
                                           const QString& filter) override;
    bool ConfirmReplace(QWidget* owner, const QString& path) override;
    SaveChangesAnswer AskSaveChanges(QWidget* owner, const QString& question) override;
    ChangedOnDiskAnswer AskChangedOnDisk(QWidget* owner, const QString& question) override;
    void ShowError(QWidget* owner, const QString& text, const QString& reason,
                   const QString& caption) override;
    int RunModal(QDialog& dialog) override;
    std::optional<int> ChooseItem(QWidget* owner, const QString& label,
                                  const QStringList& items) override;
    bool ConfirmWithDetails(QWidget* owner, const QString& text,
                            const QStringList& details) override;
    void ShowNotice(QWidget* owner, const QString& text, const QStringList& details) override;
};
