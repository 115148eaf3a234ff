#include "cli/profile_save.h"

#include "cli/cli_app.h"
#include "cli/name_text.h"
#include "profile/profile_io.h"

#include <ostream>

int SayBusy(const std::string& file, std::ostream& err) {
    err << name_text::Printable(file)
        << ": another program holds the file locked; nothing was written\n";
    return kExitFailed;
}

int SaveProfile(const ProfileSettings& profile, const std::string& file, std::ostream& err) {
    const ProfileSaveResult result = SaveProfileAt(profile, file);
    const std::string shown = name_text::Printable(file);
    for (const std::string& element : result.replaced) {
        err << shown << ": warning: " << element
            << ": characters XML cannot hold were stored as U+FFFD\n";
    }
    if (!result) {
        err << shown << ": " << result.reason << '\n';
        return kExitFailed;
    }
    return kExitOk;
}
