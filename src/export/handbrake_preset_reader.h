#pragma once

#include "export/handbrake_note.h"
#include "fields/field_warning.h"
#include "profile/profile_settings.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Preset files HandBrake writes are a few kilobytes; its whole built-in list is 0.5 MB.
inline constexpr std::size_t kMaxPresetFileSize = std::size_t{16} << 20U;

struct HandBrakeImport {
    std::optional<ProfileSettings> profile;
    std::vector<HandBrakeNote> notes;   // each setting dropped or changed
    std::vector<FieldWarning> checks;   // what the pages would say of the profile read
    std::optional<HandBrakeNote> error; // why the text is not a usable preset file

    explicit operator bool() const { return profile.has_value(); }
};

// The names of the presets a preset file holds, folders included, in file order; empty
// when the text is no preset file (ProfileFromHandBrake says why).
std::vector<std::string> HandBrakePresetNames(std::string_view text);

// A profile from a HandBrake preset file: a PresetList (folders included) or one preset.
// presetName picks a preset by name; without it the file must hold exactly one.
HandBrakeImport ProfileFromHandBrake(std::string_view text,
                                     std::optional<std::string_view> presetName);
