/*
 * Ties text keys to the settings of a profile and converts their values to and from text. The
 * table kFields gives each key a type tag and a getter and setter, all fixed at compile time.
 * ConvertJson and ConvertArgument first check the form of the input, then share ConvertString and
 * ConvertNumber, so both sources obey the same limits. A conversion does not touch a profile: it
 * returns a value to store or a message that starts with the key.
 */
#include "cli/profile_fields.h"

#include "cli/json_text.h"
#include "xml/utf_transcode.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <type_traits>

namespace {

template <typename T> constexpr FieldType TypeOf() {
    if constexpr (std::is_same_v<T, std::string>) {
        return FieldType::String;
    } else if constexpr (std::is_same_v<T, bool>) {
        return FieldType::Bool;
    } else if constexpr (std::is_same_v<T, std::int32_t>) {
        return FieldType::Int32;
    } else if constexpr (std::is_same_v<T, std::uint8_t>) {
        return FieldType::Byte;
    } else {
        // A member of another type stops the build here instead of getting a wrong tag.
        static_assert(std::is_same_v<T, double>);
        return FieldType::Double;
    }
}

// Section and Member are template arguments, so each pair has accessors of its own and a table
// entry needs no more than pointers to them.
template <auto Section, auto Member> constexpr ProfileField Field(std::string_view key) {
    using A = profile_fields_detail::Access<Section, Member>;
    return {key, TypeOf<typename A::Value>(), &A::Get, &A::Set};
}

constexpr auto kCommon = &ProfileSettings::common;
constexpr auto kAac = &ProfileSettings::aac;
constexpr auto kH264 = &ProfileSettings::h264;

// The order matters: ProfileFields hands the table out as it stands, and DiffProfiles prints its
// lines in that order. Keys must be unique, since FindField returns the first match.
constexpr std::array kFields{
    Field<kCommon, &CommonParams::name>("common.name"),
    Field<kCommon, &CommonParams::description>("common.description"),
    Field<kCommon, &CommonParams::enableAudio>("common.enableAudio"),
    Field<kCommon, &CommonParams::enableVideo>("common.enableVideo"),
    Field<kCommon, &CommonParams::audioEncoder>("common.audioEncoder"),
    Field<kCommon, &CommonParams::videoEncoder>("common.videoEncoder"),
    Field<kCommon, &CommonParams::width>("common.width"),
    Field<kCommon, &CommonParams::height>("common.height"),
    Field<kCommon, &CommonParams::framerate>("common.framerate"),
    Field<kCommon, &CommonParams::framerateDefault>("common.framerateDefault"),
    Field<kCommon, &CommonParams::sizeDefault>("common.sizeDefault"),
    Field<kAac, &AACParams::mpegVersion>("aac.mpegVersion"),
    Field<kAac, &AACParams::objectType>("aac.objectType"),
    Field<kAac, &AACParams::outputType>("aac.outputType"),
    Field<kAac, &AACParams::bitrate>("aac.bitrate"),
    Field<kH264, &H264Params::rcMode>("h264.rcMode"),
    Field<kH264, &H264Params::bitrate>("h264.bitrate"),
    Field<kH264, &H264Params::qpConstant>("h264.qpConstant"),
    Field<kH264, &H264Params::maxKeyInt>("h264.maxKeyInt"),
    Field<kH264, &H264Params::bPreset>("h264.bPreset"),
    Field<kH264, &H264Params::preset>("h264.preset"),
    Field<kH264, &H264Params::profile>("h264.profile"),
    Field<kH264, &H264Params::tune>("h264.tune"),
};

std::string Refuse(const ProfileField& field, std::string_view what) {
    return std::string(field.key) + ": " + std::string(what);
}

// A refusal has no value and a message; a success has a value and an empty message.
FieldConversion Refused(const ProfileField& field, std::string_view what) {
    return {std::nullopt, Refuse(field, what)};
}

std::string_view ExpectedKind(FieldType type) {
    switch (type) {
    case FieldType::String:
        return "a string";
    case FieldType::Bool:
        return "true or false";
    case FieldType::Int32:
    case FieldType::Byte:
        return "an integer";
    case FieldType::Double:
        return "a number";
    }
    return "a value";
}

// The three numeric types share one JSON kind; ConvertNumber tells them apart later.
constexpr JsonValue::Kind JsonKindOf(FieldType type) {
    switch (type) {
    case FieldType::String:
        return JsonValue::Kind::String;
    case FieldType::Bool:
        return JsonValue::Kind::Bool;
    default:
        return JsonValue::Kind::Number;
    }
}

// XML 1.0 cannot carry these (and a NUL would cut the text short on reading), so a
// profile file could not hold the value.
std::optional<char32_t> FirstUnstorable(std::string_view utf8Text) {
    std::size_t pos = 0;
    while (pos < utf8Text.size()) {
        const std::optional<char32_t> c = utf_transcode::DecodeUtf8Strict(utf8Text, pos);
        if (!c) {
            return std::nullopt; // callers check UTF-8 validity first
        }
        // Tab, line feed and carriage return are the only characters below 0x20 that XML 1.0
        // allows.
        const bool control = *c < 0x20 && *c != '\t' && *c != '\n' && *c != '\r';
        if (control || *c == 0xFFFE || *c == 0xFFFF) {
            return c;
        }
    }
    return std::nullopt;
}

// Writes exactly four digits, from shift 12 down to 0, so 7 becomes U+0007. Four are enough
// because FirstUnstorable returns nothing above 0xFFFF.
std::string CodePointName(char32_t c) {
    constexpr std::string_view kHex = "0123456789ABCDEF";
    std::string name = "U+";
    for (int shift = 12; shift >= 0; shift -= 4) {
        name.push_back(kHex[(c >> static_cast<unsigned>(shift)) & 0xFU]);
    }
    return name;
}

FieldConversion ConvertString(const ProfileField& field, std::string text) {
    // This test must come first: FirstUnstorable returns nullopt at an ill-formed byte, which
    // would otherwise pass as storable text.
    if (!utf_transcode::IsValidUtf8(text)) {
        return Refused(field, "is not valid UTF-8");
    }
    if (const std::optional<char32_t> c = FirstUnstorable(text)) {
        return Refused(field, CodePointName(*c) + " cannot be stored in a profile file");
    }
    return {FieldValue(std::in_place_type<std::string>, std::move(text)), {}};
}

// from_chars stops at the first character it cannot use and still reports success, so the end
// pointer is compared too: "12x" yields 12 but returns false. It also ignores the locale, so the
// decimal point is a dot everywhere.
template <typename T> bool ParseWhole(std::string_view literal, T& out, std::errc& error) {
    const char* end = literal.data() + literal.size();
    const auto result = std::from_chars(literal.data(), end, out);
    error = result.ec;
    return result.ec == std::errc() && result.ptr == end;
}

// Expects a literal that already fits the JSON number grammar; what remains to be checked is
// whether it fits the type of the field.
FieldConversion ConvertNumber(const ProfileField& field, std::string_view literal) {
    std::errc error{};
    if (field.type == FieldType::Double) {
        double value = 0.0;
        // A literal such as 1e999 is out of range for from_chars and is refused, not turned into
        // infinity.
        if (!ParseWhole(literal, value, error) || !std::isfinite(value)) {
            return Refused(field, std::string(literal) + " does not fit a finite double");
        }
        return {FieldValue(value), {}};
    }
    // Goes by the spelling, not the value: 1.0 and 1e3 are refused for integer fields although
    // both are whole numbers. Testing this first gives a clearer message than a failed parse
    // would.
    if (literal.find_first_of(".eE") != std::string_view::npos) {
        return Refused(field, "expected an integer, got " + std::string(literal));
    }
    if (field.type == FieldType::Int32) {
        std::int32_t value = 0;
        if (!ParseWhole(literal, value, error)) {
            return Refused(field, std::string(literal) + " does not fit a signed 32-bit integer "
                                                         "(-2147483648–2147483647)");
        }
        return {FieldValue(std::in_place_type<std::int32_t>, value), {}};
    }
    constexpr int kByteMax = std::numeric_limits<std::uint8_t>::max();
    // Reads into an int so that 256 and -1 parse normally and are then caught by the range test.
    int value = 0;
    if (!ParseWhole(literal, value, error) || value < 0 || value > kByteMax) {
        return Refused(field, std::string(literal) + " is outside 0–255");
    }
    // The alternative is named outright, so the choice between the integer types of FieldValue
    // does not rest on conversion rules.
    return {FieldValue(std::in_place_type<std::uint8_t>, static_cast<std::uint8_t>(value)), {}};
}

} // namespace

std::span<const ProfileField> ProfileFields() {
    return kFields;
}

// The match is exact, including case, and an unknown key gives nullptr. The pointer leads into the
// static table, so it stays valid and must not be freed.
const ProfileField* FindField(std::string_view key) {
    for (const ProfileField& field : kFields) {
        if (field.key == key) {
            return &field;
        }
    }
    return nullptr;
}

// std::visit picks the overload for the type held, so a new alternative in FieldValue needs its
// own operator here. Strings come out in quotes, which keeps the string "true" apart from the flag
// true; a NaN or infinity shows as null.
std::string FormatFieldValue(const FieldValue& value) {
    struct Formatter {
        std::string operator()(const std::string& text) const { return json_text::Quote(text); }
        std::string operator()(bool flag) const { return flag ? "true" : "false"; }
        std::string operator()(std::int32_t number) const { return std::to_string(number); }
        std::string operator()(std::uint8_t number) const {
            return std::to_string(static_cast<unsigned>(number));
        }
        std::string operator()(double number) const { return json_text::Number(number); }
    };
    return std::visit(Formatter{}, value);
}

FieldConversion ConvertJson(const ProfileField& field, const JsonValue& value) {
    // Checking the kind first means that the code below reads only the member that belongs to it:
    // text for strings and numbers, boolean for flags.
    if (value.kind != JsonKindOf(field.type)) {
        return Refused(field, "expected " + std::string(ExpectedKind(field.type)) + ", got " +
                                  std::string(DescribeKind(value.kind)));
    }
    switch (field.type) {
    case FieldType::String:
        return ConvertString(field, value.text);
    case FieldType::Bool:
        return {FieldValue(value.boolean), {}};
    default:
        return ConvertNumber(field, value.text);
    }
}

// Takes the text as typed: a string needs no quotes, and a backslash in it is an ordinary
// character.
FieldConversion ConvertArgument(const ProfileField& field, std::string_view text) {
    switch (field.type) {
    case FieldType::String:
        return ConvertString(field, std::string(text));
    case FieldType::Bool:
        // Only these two spellings count; "True" and "1" fall through to the refusal at the end.
        if (text == "true" || text == "false") {
            return {FieldValue(text == "true"), {}};
        }
        break;
    default:
        // The grammar test keeps out what from_chars would accept by itself, such as "inf" and
        // "nan", and also refuses "+5" and "0x10".
        if (json_text::IsNumber(text)) {
            return ConvertNumber(field, text);
        }
        break;
    }
    return Refused(field, "expected " + std::string(ExpectedKind(field.type)) + ", got " +
                              json_text::Quote(text));
}
