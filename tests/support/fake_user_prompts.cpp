/*
 * Stands in for the person at the dialogs: each prompt is noted in a list the test can read, and
 * those that need an answer take the next one from a queue the test filled beforehand. Answers are
 * used up in order, one for each prompt, so a test must queue them in the order the code under
 * test will ask.
 */
#include "fake_user_prompts.h"

#include <QDialog>

namespace {

// A queued empty path is used up even though it answers nothing, so the path behind it goes to the
// next dialog. With "" and "a" queued, the first call cancels and the second gives "a".
std::optional<QString> TakeFront(std::deque<QString>& answers) {
    if (answers.empty() || answers.front().isEmpty()) {
        if (!answers.empty()) {
            answers.pop_front();
        }
        return std::nullopt;
    }
    const QString answer = answers.front();
    answers.pop_front();
    return answer;
}

// The fallback is the answer when nothing is queued; callers pass the one that refuses or cancels.
template <class T> T TakeFrontOr(std::deque<T>& answers, T fallback) {
    if (answers.empty()) {
        return fallback;
    }
    // Copied before pop_front, which destroys the element.
    const T answer = answers.front();
    answers.pop_front();
    return answer;
}

} // namespace

std::optional<QString> CFakeUserPrompts::GetOpenFileName(QWidget*, const QString& folder,
                                                         const QString& filter) {
    // Filter and folder are added together, so the same index in both lists belongs to the same
    // dialog.
    openFilters.push_back(filter);
    openFolders.push_back(folder);
    return TakeFront(openAnswers);
}

std::optional<QString> CFakeUserPrompts::GetSaveFileName(QWidget*, const QString& folder,
                                                         const QString& proposedName,
                                                         const QString& filter) {
    saveRequests.push_back({proposedName, filter, folder});
    return TakeFront(saveAnswers);
}

bool CFakeUserPrompts::ConfirmReplace(QWidget*, const QString& path) {
    replaceQuestions.push_back(path);
    return TakeFrontOr(replaceAnswers, false);
}

IUserPrompts::SaveChangesAnswer CFakeUserPrompts::AskSaveChanges(QWidget*,
                                                                 const QString& question) {
    saveChangesQuestions.push_back(question);
    return TakeFrontOr(saveChangesAnswers, SaveChangesAnswer::Cancel);
}

IUserPrompts::ChangedOnDiskAnswer CFakeUserPrompts::AskChangedOnDisk(QWidget*,
                                                                     const QString& question) {
    changedOnDiskQuestions.push_back(question);
    return TakeFrontOr(changedOnDiskAnswers, ChangedOnDiskAnswer::Cancel);
}

void CFakeUserPrompts::ShowError(QWidget*, const QString& text, const QString& reason,
                                 const QString& caption) {
    messages.push_back({text, reason, caption});
}

int CFakeUserPrompts::RunModal(QDialog& dialog) {
    // Show it for real so its layout and contents can be checked, then close it as the
    // person would with its OK button.
    modalDialogs.push_back(dialog.windowTitle());
    // show returns at once, unlike exec, so no event loop waits here for a click.
    dialog.show();
    if (inspectModal) {
        inspectModal(dialog);
    }
    dialog.accept();
    // accept is virtual and a dialog may refuse to close, so the result is read from the dialog
    // and not assumed.
    return dialog.result();
}

std::optional<int> CFakeUserPrompts::ChooseItem(QWidget*, const QString& label,
                                                const QStringList& items) {
    // The label comes first, so item i of the offer is at i + 1.
    choices.push_back(QStringList{label} + items);
    // The queue holds optionals, so a queued nullopt and an empty queue both cancel, but only the
    // first uses up an entry.
    return TakeFrontOr(choiceAnswers, std::optional<int>());
}

bool CFakeUserPrompts::ConfirmWithDetails(QWidget*, const QString& text,
                                          const QStringList& details) {
    confirmations.push_back(QStringList{text} + details);
    return TakeFrontOr(detailAnswers, false);
}

void CFakeUserPrompts::ShowNotice(QWidget*, const QString& text, const QStringList& details) {
    notices.push_back(QStringList{text} + details);
}
