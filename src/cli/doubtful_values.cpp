/*
 * Gathers doubtful values from the unit check and the strict check, then says those that are new.
 * DoubtfulValues merges the two lists with the unit check first; WarnDoubtfulValues runs it on the
 * profile before and after a change and prints what only the second run found.
 */
#include "cli/doubtful_values.h"

#include "cli/warning_lines.h"
#include "fields/strict_check.h"
#include "profile/profile_format.h"

#include <algorithm>
#include <cstddef>
#include <optional>

std::vector<FieldWarning> DoubtfulValues(const ProfileSettings& profile,
                                         std::span<const ProfileUnreadText> unread) {
    std::vector<FieldWarning> warnings;
    for (const profile_format::Element* field : profile_format::kFields) {
        if (std::optional<FieldWarning> slip =
                UnitSlipWarning(*field, profile_format::ValueOf(*field, profile))) {
            warnings.push_back(std::move(*slip));
        }
    }
    // Marks where the unit warnings end. Strict warnings are compared with those alone, so two of
    // them on one field both stay.
    const std::size_t slips = warnings.size();
    for (FieldWarning& warning : StrictCheck(profile, unread)) {
        const auto sameField = [&warning](const FieldWarning& w) {
            return w.field == warning.field;
        };
        if (std::none_of(warnings.begin(), warnings.begin() + static_cast<std::ptrdiff_t>(slips),
                         sameField)) {
            warnings.push_back(std::move(warning));
        }
    }
    return warnings;
}

void WarnDoubtfulValues(const ProfileSettings& profile, std::span<const ProfileUnreadText> unread,
                        std::ostream& err, const ProfileSettings* before) {
    const std::vector<FieldWarning> known =
        before != nullptr ? DoubtfulValues(*before, {}) : std::vector<FieldWarning>{};
    std::vector<FieldWarning> unsaid = DoubtfulValues(profile, unread);
    // Field, code and value must all match, so a doubtful value changed to another doubtful value
    // is said again.
    std::erase_if(unsaid, [&known](const FieldWarning& warning) {
        return std::any_of(known.begin(), known.end(), [&warning](const FieldWarning& old) {
            return old.field == warning.field && old.code == warning.code &&
                   old.value == warning.value;
        });
    });
    SayWarnings(unsaid, err);
}
