/*
 * Turns a profile into JSON text and back, both ways driven by the field table, so neither
 * direction names a single field itself. Writing walks the table in order and opens a new object
 * whenever the section changes. Reading parses the text, then looks up each "section.name" key,
 * converts its value and stores it in a default-built profile. Errors are gathered rather than
 * stopping at the first, and one of them is enough to withhold the profile.
 */
#include "cli/profile_json.h"

#include "cli/json_reader.h"
#include "cli/json_text.h"
#include "cli/profile_fields.h"

#include <algorithm>
#include <set>

namespace {

bool IsSection(std::string_view name) {
    const auto fields = ProfileFields();
    return std::any_of(fields.begin(), fields.end(),
                       [name](const ProfileField& f) { return f.Section() == name; });
}

// Applies one section's members to profile and appends a line to errors for each refused one,
// going on with the rest. The profile may end up partly filled, which is harmless because
// ProfileFromJson drops it once errors is not empty.
void ReadSection(const std::string& section, const JsonValue& value, ProfileSettings& profile,
                 std::vector<std::string>& errors) {
    if (value.kind != JsonValue::Kind::Object) {
        errors.push_back(section + ": expected an object, got " +
                         std::string(DescribeKind(value.kind)));
        return;
    }
    std::set<std::string, std::less<>> seen;
    for (const auto& [name, member] : value.members) {
        const std::string key = section + "." + name;
        const ProfileField* field = FindField(key);
        if (field == nullptr) {
            errors.push_back("unknown key " + json_text::Quote(key));
            continue;
        }
        // The key is noted before its value is converted, so a second occurrence counts as a
        // duplicate even when the first was refused.
        if (!seen.insert(key).second) {
            errors.push_back("duplicate key " + key);
            continue;
        }
        FieldConversion converted = ConvertJson(*field, member);
        if (converted) {
            field->set(profile, *converted.value);
        } else {
            errors.push_back(std::move(converted.error));
        }
    }
}

} // namespace

std::string ProfileToJson(const ProfileSettings& profile) {
    std::string out = "{";
    std::string_view section;
    for (const ProfileField& field : ProfileFields()) {
        // Taken before section changes below: the view is empty only ahead of the first field,
        // when there is no object to close.
        const bool first = section.empty();
        // This relies on the table keeping a section's fields together; a section that came back
        // later would be written twice.
        if (field.Section() != section) {
            if (!first) {
                out += "\n  },";
            }
            section = field.Section();
            out += "\n  " + json_text::Quote(section) + ": {";
        } else {
            out += ",";
        }
        out +=
            "\n    " + json_text::Quote(field.Name()) + ": " + FormatFieldValue(field.get(profile));
    }
    out += "\n  }\n}\n";
    return out;
}

ProfileJsonResult ProfileFromJson(std::string_view text) {
    ProfileJsonResult result;
    const JsonParseResult parsed = ParseJson(text);
    if (!parsed) {
        result.errors.push_back(parsed.error);
        return result;
    }
    const JsonValue& root = *parsed.value;
    if (root.kind != JsonValue::Kind::Object) {
        result.errors.push_back("expected a JSON object, got " +
                                std::string(DescribeKind(root.kind)));
        return result;
    }
    ProfileSettings profile;
    std::set<std::string, std::less<>> seen;
    for (const auto& [section, value] : root.members) {
        if (!IsSection(section)) {
            result.errors.push_back("unknown key " + json_text::Quote(section));
        } else if (!seen.insert(section).second) {
            result.errors.push_back("duplicate key " + section);
        } else {
            ReadSection(section, value, profile, result.errors);
        }
    }
    if (result.errors.empty()) {
        result.profile = std::move(profile);
    }
    return result;
}
