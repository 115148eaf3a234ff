#include "cli/profile_diff.h"

#include "cli/profile_fields.h"

std::vector<std::string> DiffProfiles(const ProfileSettings& from, const ProfileSettings& to) {
    std::vector<std::string> lines;
    for (const ProfileField& field : ProfileFields()) {
        // Compared in the shown form, so that -0 and 0 differ and a NaN equals itself.
        const std::string before = FormatFieldValue(field.get(from));
        const std::string after = FormatFieldValue(field.get(to));
        if (before != after) {
            lines.push_back(std::string(field.key) + ": " + before + " → " + after);
        }
    }
    return lines;
}
