/*
 * Applies one argument in steps, splitting it, finding the field, converting the value and
 * assigning it; a step that fails returns its error before the profile is touched.
 */
#include "cli/set_pair.h"

#include "cli/cli_words.h"
#include "fields/field_text.h"
#include "fields/json_text.h"
#include "profile/profile_format.h"

SetPairResult ApplySetPair(ProfileSettings& profile, std::string_view pair) {
    // Only the first '=' splits, so common.name=a=b sets the name to a=b.
    const std::size_t equals = pair.find('=');
    if (equals == std::string_view::npos) {
        return {cli_words::Text(CliMessage::ExpectedKeyValue, {json_text::Quote(pair)})};
    }
    const std::string_view key = pair.substr(0, equals);
    const profile_format::Element* field = profile_format::FindField(key);
    if (field == nullptr) {
        return {cli_words::Text(CliMessage::UnknownKey, {json_text::Quote(key)})};
    }
    FieldConversion converted = ConvertArgument(*field, pair.substr(equals + 1));
    if (!converted) {
        return {std::move(converted.error)};
    }
    profile_format::Assign(*field, profile, *converted.value);
    return {};
}
