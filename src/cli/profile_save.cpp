/*
 * Holds the messages and exit statuses for saving a profile: SayBusy reports a locked file, and
 * SaveProfile saves and reports the outcome. Neither takes the lock itself.
 */
#include "cli/profile_save.h"

#include "cli/cli_app.h"
#include "cli/cli_words.h"
#include "cli/name_text.h"
#include "profile/profile_io.h"

#include <ostream>

int SayBusy(const std::string& file, std::ostream& err) {
    err << name_text::Printable(file) << ": " << cli_words::Text(CliMessage::FileLocked) << '\n';
    return kExitFailed;
}

int SaveProfile(const ProfileSettings& profile, const std::string& file, std::ostream& err) {
    const ProfileSaveResult result = SaveProfileAt(profile, file);
    const std::string shown = name_text::Printable(file);
    // Said before the result is checked, so replaced characters are reported even when the save
    // fails; on their own they leave the status at kExitOk.
    for (const std::string& element : result.replaced) {
        err << shown << ": "
            << cli_words::Text(CliMessage::Warning,
                               {cli_words::Text(CliMessage::CharactersReplaced, {element})})
            << '\n';
    }
    if (!result) {
        err << shown << ": " << result.reason << '\n';
        return kExitFailed;
    }
    return kExitOk;
}
