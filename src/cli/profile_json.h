#pragma once

#include "profile/profile_settings.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The profile as one JSON object of three sections whose keys are the record fields.
std::string ProfileToJson(const ProfileSettings& profile);

struct ProfileJsonResult {
    std::optional<ProfileSettings> profile;
    std::vector<std::string> errors; // every refusal, each naming its key

    explicit operator bool() const { return profile.has_value(); }
};

// Absent keys and sections keep the defaults; unknown or repeated keys, wrong types
// and values that do not fit their field refuse the whole input.
ProfileJsonResult ProfileFromJson(std::string_view text);
