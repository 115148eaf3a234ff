#include "cli/set_pair.h"

#include "cli/json_text.h"
#include "cli/profile_fields.h"

std::string ApplySetPair(ProfileSettings& profile, std::string_view pair) {
    const std::size_t equals = pair.find('=');
    if (equals == std::string_view::npos) {
        return json_text::Quote(pair) + ": expected KEY=VALUE";
    }
    const std::string_view key = pair.substr(0, equals);
    const ProfileField* field = FindField(key);
    if (field == nullptr) {
        return "unknown key " + json_text::Quote(key);
    }
    FieldConversion converted = ConvertArgument(*field, pair.substr(equals + 1));
    if (!converted) {
        return std::move(converted.error);
    }
    field->set(profile, *converted.value);
    return {};
}
