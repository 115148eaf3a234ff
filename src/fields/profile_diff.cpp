#include "fields/profile_diff.h"

#include "fields/field_text.h"

std::vector<std::string> DiffProfiles(const ProfileSettings& from, const ProfileSettings& to) {
    std::vector<std::string> lines;
    for (const profile_format::Element* field : profile_format::kFields) {
        // Compared in the shown form, so that -0 and 0 differ and a NaN equals itself.
        const std::string before = FormatFieldForDiff(*field, from);
        const std::string after = FormatFieldForDiff(*field, to);
        if (before != after) {
            lines.push_back(std::string(field->info.key) + ": " + before + " → " + after);
        }
    }
    return lines;
}
