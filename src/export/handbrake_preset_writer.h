#pragma once

#include "fields/field_warning.h"
#include "profile/profile_settings.h"

#include <string>
#include <string_view>
#include <vector>

// A HandBrake preset file (the JSON HandBrakeCLI --preset-export writes) holding one preset
// made from a profile.
struct HandBrakePresetFile {
    std::string json;
    std::vector<FieldWarning> warnings; // what HandBrake cannot hold
};

// name: the preset's name; empty takes the profile's.
HandBrakePresetFile ProfileToHandBrake(const ProfileSettings& profile, std::string_view name);
