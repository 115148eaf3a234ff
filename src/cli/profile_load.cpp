/*
 * Reads one profile through a reader made for this call, and turns a refusal into one message on
 * err and an empty result.
 */
#include "cli/profile_load.h"

#include "cli/name_text.h"
#include "cli/profile_file_reader.h"

#include <ostream>

std::optional<ProfileSettings> LoadProfile(const std::string& file, std::ostream& err,
                                           std::vector<ProfileUnreadText>* unread) {
    ProfileSettings profile;
    ProfileLoadResult result = CProfileFileReader().Read(file, profile);
    if (!result) {
        err << name_text::Printable(file) << ": " << result.Describe() << '\n';
        return std::nullopt;
    }
    // Filled only on success; after a refusal the caller's vector keeps what it held.
    if (unread != nullptr) {
        *unread = std::move(result.unread);
    }
    return profile;
}
