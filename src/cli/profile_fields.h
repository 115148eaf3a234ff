#pragma once

#include "cli/json_value.h"
#include "profile/profile_settings.h"

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>

// The one table of a profile's fields as the command-line tool names them
// ("h264.bitrate"): show, write, set and diff all go through it.

enum class FieldType { String, Bool, Int32, Byte, Double };

using FieldValue = std::variant<std::string, bool, std::int32_t, std::uint8_t, double>;

struct ProfileField {
    std::string_view key; // "section.name", the names of the record and its member
    FieldType type;
    FieldValue (*get)(const ProfileSettings&);
    void (*set)(ProfileSettings&, const FieldValue&);

    std::string_view Section() const { return key.substr(0, key.find('.')); }
    std::string_view Name() const { return key.substr(key.find('.') + 1); }
};

// Every field of ProfileSettings, in record order: common, aac, h264.
std::span<const ProfileField> ProfileFields();

namespace profile_fields_detail {

template <auto Section, auto Member> struct Access {
    using Value = std::remove_cvref_t<decltype(std::declval<ProfileSettings&>().*Section.*Member)>;

    static FieldValue Get(const ProfileSettings& profile) {
        return FieldValue(std::in_place_type<Value>, (profile.*Section).*Member);
    }
    static void Set(ProfileSettings& profile, const FieldValue& value) {
        (profile.*Section).*Member = std::get<Value>(value);
    }
};

} // namespace profile_fields_detail

// The table entry of a record member, e.g. FieldOf<&ProfileSettings::h264,
// &H264Params::preset>(), so that code addressing a member by type still prints the
// table's key.
template <auto Section, auto Member> const ProfileField& FieldOf() {
    constexpr auto get = &profile_fields_detail::Access<Section, Member>::Get;
    for (const ProfileField& field : ProfileFields()) {
        if (field.get == get) {
            return field;
        }
    }
    std::abort(); // every member is in the table; a test walks them all
}

const ProfileField* FindField(std::string_view key);

// The value as show prints it: JSON text (strings quoted, frame rate shortest).
std::string FormatFieldValue(const FieldValue& value);

struct FieldConversion {
    std::optional<FieldValue> value;
    std::string error; // names the key, e.g. "h264.bitrate: expected an integer, got 1.5"

    explicit operator bool() const { return value.has_value(); }
};

// A JSON value for the field, refused when its type is wrong or it does not fit.
FieldConversion ConvertJson(const ProfileField& field, const JsonValue& value);

// A set argument's value: strings are taken literally, booleans are true or false,
// numbers are JSON numbers.
FieldConversion ConvertArgument(const ProfileField& field, std::string_view text);
