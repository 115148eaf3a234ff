#include "cli/set_command.h"

#include "cli/cli_words.h"
#include "cli/doubtful_values.h"
#include "cli/profile_load.h"
#include "cli/profile_save.h"
#include "cli/set_pair.h"
#include "fs/file_lock.h"
#include "profile/profile_format.h"

#include <algorithm>
#include <optional>
#include <ostream>
#include <vector>

int CSetCommand::Run() {
    const std::span<const std::string> args = m_line.Operands();
    // Held from the read to the save, so that a parallel set's change is not lost.
    const CFileLock lock(args[0]);
    if (lock.IsBusy()) {
        return SayBusy(args[0], m_io.err);
    }
    std::vector<ProfileUnreadText> unread;
    std::optional<ProfileSettings> profile = LoadProfile(args[0], m_io.err, &unread);
    if (!profile) {
        return kExitFailed;
    }
    const ProfileSettings before = *profile;
    bool refused = false;
    std::vector<const profile_format::Element*> given;
    for (const std::string_view pair : args.subspan(1)) {
        const SetPairResult applied = ApplySetPair(*profile, pair);
        if (!applied.error.empty()) {
            m_io.err << applied.error << '\n';
            refused = true;
        }
        const std::string_view key = pair.substr(0, pair.find('='));
        const profile_format::Element* field = profile_format::FindField(key);
        // A key given twice is refused, as write refuses it: neither value is a guess.
        if (field != nullptr && std::find(given.begin(), given.end(), field) != given.end()) {
            m_io.err << cli_words::Text(CliMessage::DuplicateKey, {key}) << '\n';
            refused = true;
        }
        given.push_back(field);
        // A text given anew replaces the one that was not read.
        std::erase_if(unread, [field](const ProfileUnreadText& text) {
            return &profile_format::kElements[text.row] == field;
        });
    }
    if (refused) {
        return kExitUsage;
    }
    WarnDoubtfulValues(*profile, unread, m_io.err, &before);
    return SaveProfile(*profile, args[0], m_io.err);
}
