#pragma once

#include "profile/profile_settings.h"

#include <QtGlobal>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The words for a key refused, in write's JSON and in set's pairs alike.
inline constexpr const char* kUnknownKeyWording = QT_TRANSLATE_NOOP("Calvaro", "未知的键 %1");
inline constexpr const char* kDuplicateKeyWording = QT_TRANSLATE_NOOP("Calvaro", "重复的键 %1");

enum class ListValues {
    Numbers, // what the record stores; scripts rely on it
    Names,   // a list field's entry text where its value has one
};

// The profile as one JSON object of three sections whose keys are the record fields.
std::string ProfileToJson(const ProfileSettings& profile, ListValues lists = ListValues::Numbers);

struct ProfileJsonResult {
    std::optional<ProfileSettings> profile;
    std::vector<std::string> errors; // every refusal, each naming its key

    explicit operator bool() const { return profile.has_value(); }
};

// Absent keys and sections keep the defaults; a list field takes a number or an entry's
// name. Unknown or repeated keys, wrong types and values that do not fit their field
// refuse the whole input.
ProfileJsonResult ProfileFromJson(std::string_view text);
