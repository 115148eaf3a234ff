/*
 * Writes a profile as indented JSON and reads it back, with the field table deciding which
 * sections and keys exist. Writing walks the table in order and opens a new object whenever the
 * section changes. Reading parses the text, then passes each known section on its first appearance
 * to ReadSection, which converts and assigns its fields. Errors gather in one list, and a profile
 * comes back only if that list is empty.
 */
#include "fields/profile_json.h"

#include "fields/field_text.h"
#include "fields/json_reader.h"
#include "fields/json_text.h"
#include "words/words.h"

#include <QtGlobal>
#include <algorithm>
#include <set>

namespace {

using profile_format::Element;

using profile_format::kFields;

bool IsSection(std::string_view name) {
    return std::ranges::any_of(kFields,
                               [name](const Element* f) { return f->info.Section() == name; });
}

// Adds to errors and carries on with the next member, so one call can report several mistakes;
// profile may be left partly assigned.
void ReadSection(const std::string& section, const JsonValue& value, ProfileSettings& profile,
                 std::vector<std::string>& errors) {
    if (value.kind != JsonValue::Kind::Object) {
        errors.push_back(
            FieldRefusal(section, ExpectedGot(WordsWith({KindWording(JsonValue::Kind::Object)}),
                                              DescribeKind(value.kind))));
        return;
    }
    std::set<std::string, std::less<>> seen;
    for (const auto& [name, member] : value.members) {
        // The table is searched by full key: "bitrate" inside "h264" becomes "h264.bitrate".
        const std::string key = section + "." + name;
        const Element* field = profile_format::FindField(key);
        if (field == nullptr) {
            errors.push_back(WordsWith({kUnknownKeyWording}, {json_text::Quote(key)}));
            continue;
        }
        // The key counts as seen before its value is converted, so a repeat is refused even when
        // the first value was bad.
        if (!seen.insert(key).second) {
            errors.push_back(WordsWith({kDuplicateKeyWording}, {key}));
            continue;
        }
        FieldConversion converted = ConvertJson(*field, member);
        if (converted) {
            profile_format::Assign(*field, profile, *converted.value);
        } else {
            errors.push_back(std::move(converted.error));
        }
    }
}

} // namespace

std::string ProfileToJson(const ProfileSettings& profile, ListValues lists) {
    std::string out = "{";
    std::string_view section;
    for (const Element* field : kFields) {
        const bool first = section.empty();
        // Fields of one section must be adjacent in kFields; otherwise the section would be
        // written twice, and ProfileFromJson refuses a repeated section.
        if (field->info.Section() != section) {
            if (!first) {
                out += "\n  },";
            }
            section = field->info.Section();
            out += "\n  " + json_text::Quote(section) + ": {";
        } else {
            out += ",";
        }
        out += "\n    " + json_text::Quote(field->info.Name()) + ": " +
               (lists == ListValues::Names
                    ? FormatFieldName(*field, profile)
                    : FormatFieldValue(profile_format::ValueOf(*field, profile)));
    }
    // The loop closes a section only when another begins, so the last one is closed here.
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
        result.errors.push_back(ExpectedGot(WordsWith({QT_TRANSLATE_NOOP("Calvaro", "JSON 对象")}),
                                            DescribeKind(root.kind)));
        return result;
    }
    // Fields the text leaves out keep the values a new ProfileSettings starts with.
    ProfileSettings profile;
    std::set<std::string, std::less<>> seen;
    for (const auto& [section, value] : root.members) {
        if (!IsSection(section)) {
            result.errors.push_back(WordsWith({kUnknownKeyWording}, {json_text::Quote(section)}));
        } else if (!seen.insert(section).second) {
            result.errors.push_back(WordsWith({kDuplicateKeyWording}, {section}));
        } else {
            ReadSection(section, value, profile, result.errors);
        }
    }
    if (result.errors.empty()) {
        result.profile = std::move(profile);
    }
    return result;
}
