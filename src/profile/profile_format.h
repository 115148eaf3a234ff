#pragma once

#include "profile/aac_tables.h"
#include "profile/codec_names.h"
#include "profile/h264_tables.h"
#include "profile/profile_settings.h"
#include "profile/value_list.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

// The one description of a profile: every element of the file, in the order the writer
// puts them, and for each of the record's fields its key ("h264.preset"), type, unit,
// range and list entries. The reader, the writer, the command-line tool and the pages'
// lists all read this table.
namespace profile_format {

inline constexpr std::string_view kFormatVersion = "1.0";

enum class Presence {
    Required,  // a file without it is refused
    Optional,  // read when present, else the field keeps its default
    WriteOnly, // written, never looked at when reading
};

enum class Conversion {
    Container,
    FormatVersion, // kFormatVersion
    Text,          // UTF-8 field as character data
    Flag,          // "-1" / "0"; read as GetBool reads
    Real,
    Byte,         // written 0..255; read as the low 8 bits of any unsigned number
    BitPattern32, // signed field written and read as the unsigned number of its bits
    Signed32,     // signed field written by its bits, read back as a signed number
};

template <class T> struct FieldAccess {
    T& (*get)(ProfileSettings&);
    const T& (*read)(const ProfileSettings&);
};

using Field =
    std::variant<std::monostate, FieldAccess<std::string>, FieldAccess<bool>, FieldAccess<double>,
                 FieldAccess<std::uint8_t>, FieldAccess<std::int32_t>>;

// A field's value, the alternatives in the order of Field's.
using FieldValue = std::variant<std::string, bool, double, std::uint8_t, std::int32_t>;

enum class FieldType { String, Bool, Double, Byte, Int32 };

template <auto Record, auto Member> constexpr Field Bind() {
    using T = std::remove_cvref_t<decltype((std::declval<ProfileSettings&>().*Record).*Member)>;
    return FieldAccess<T>{[](ProfileSettings& p) -> T& { return (p.*Record).*Member; },
                          [](const ProfileSettings& p) -> const T& { return (p.*Record).*Member; }};
}

// Bounds the editor's pages keep a number within.
struct Limits {
    std::int64_t minimum;
    std::int64_t maximum;
};

struct FieldInfo {
    std::string_view key{};  // "section.member"; empty for rows without a field
    std::size_t shownAt = 0; // place in show's, diff's and fields' order
    std::string_view unit{};
    std::optional<Limits> limits{}; // besides a list's entries
    ValueList list{};
    std::int32_t slipBelow = 0; // a smaller value is almost surely given in the wrong unit

    constexpr std::string_view Section() const { return key.substr(0, key.find('.')); }
    constexpr std::string_view Name() const { return key.substr(key.find('.') + 1); }
};

struct Element {
    std::string_view name;   // UTF-8, as the XML layer takes names
    std::string_view parent; // a container row's name; empty for the root "Profile"
    Presence presence;
    Conversion conversion;
    Field field;
    FieldInfo info{};

    constexpr FieldType Type() const { return static_cast<FieldType>(field.index() - 1); }
};

// The field an element carries, of type T.
template <class T> T& FieldOf(const Element& element, ProfileSettings& profile) {
    return std::get<FieldAccess<T>>(element.field).get(profile);
}
template <class T> const T& FieldOf(const Element& element, const ProfileSettings& profile) {
    return std::get<FieldAccess<T>>(element.field).read(profile);
}

inline constexpr Limits kNotNegative{0, std::numeric_limits<std::int32_t>::max()};
// The ranges of the rate-control values, from the first mode that keeps each.
inline constexpr const h264_tables::RateControlMode& kBitrateMode =
    h264_tables::FirstModeOf(h264_tables::RateValue::Bitrate);
inline constexpr const h264_tables::RateControlMode& kQuantizerMode =
    h264_tables::FirstModeOf(h264_tables::RateValue::QpConstant);
// The AAC page's bitrates are whole kbit/s; a value below one kbit/s is one given in kbit/s.
inline constexpr std::int32_t kAacBitrateSlipBelow = 1000;

inline constexpr std::array<Element, 29> kElements = [] {
    using P = ProfileSettings;
    using C = CommonParams;
    using H = H264Params;
    using A = AACParams;
    using enum Presence;
    using enum Conversion;
    using namespace h264_tables;
    using namespace aac_tables;
    return std::array<Element, 29>{{
        {"Version", "", WriteOnly, FormatVersion, {}},
        {"Name", "", Required, Text, Bind<&P::common, &C::name>(), {.key = "common.name"}},
        {"Description",
         "",
         Required,
         Text,
         Bind<&P::common, &C::description>(),
         {.key = "common.description", .shownAt = 1}},
        {"EnableAudio",
         "",
         Required,
         Flag,
         Bind<&P::common, &C::enableAudio>(),
         {.key = "common.enableAudio", .shownAt = 2}},
        {"EnableVideo",
         "",
         Required,
         Flag,
         Bind<&P::common, &C::enableVideo>(),
         {.key = "common.enableVideo", .shownAt = 3}},
        {"VideoParams", "", Required, Container, {}},
        {"Size", "VideoParams", Required, Container, {}},
        {"Width",
         "Size",
         Required,
         BitPattern32,
         Bind<&P::common, &C::width>(),
         {.key = "common.width", .shownAt = 6, .unit = "pixels", .limits = kNotNegative}},
        {"Height",
         "Size",
         Required,
         BitPattern32,
         Bind<&P::common, &C::height>(),
         {.key = "common.height", .shownAt = 7, .unit = "pixels", .limits = kNotNegative}},
        {"Default",
         "Size",
         Required,
         Flag,
         Bind<&P::common, &C::sizeDefault>(),
         {.key = "common.sizeDefault", .shownAt = 10}},
        {"Framerate", "VideoParams", Required, Container, {}},
        {"Value",
         "Framerate",
         Required,
         Real,
         Bind<&P::common, &C::framerate>(),
         {.key = "common.framerate", .shownAt = 8, .unit = "frames per second"}},
        {"Default",
         "Framerate",
         Required,
         Flag,
         Bind<&P::common, &C::framerateDefault>(),
         {.key = "common.framerateDefault", .shownAt = 9}},
        {"VideoEncoder",
         "VideoParams",
         Required,
         Text,
         Bind<&P::common, &C::videoEncoder>(),
         {.key = "common.videoEncoder",
          .shownAt = 5,
          .list = {.texts = codec_names::kVideoCodecs}}},
        {"EncoderParams", "VideoParams", Required, Container, {}},
        {"RCControl",
         "EncoderParams",
         Required,
         Byte,
         Bind<&P::h264, &H::rcMode>(),
         {.key = "h264.rcMode",
          .shownAt = 15,
          .list = {.texts = kRateControlTexts, .values = kRateControlCodes}}},
        {"Bitrate",
         "EncoderParams",
         Required,
         BitPattern32,
         Bind<&P::h264, &H::bitrate>(),
         {.key = "h264.bitrate",
          .shownAt = 16,
          .unit = "kbit/s",
          .limits = Limits{kBitrateMode.minimum, kBitrateMode.maximum}}},
        {"QPConstant",
         "EncoderParams",
         Required,
         Byte,
         Bind<&P::h264, &H::qpConstant>(),
         {.key = "h264.qpConstant",
          .shownAt = 17,
          .limits = Limits{kQuantizerMode.minimum, kQuantizerMode.maximum}}},
        {"MaxKeyInt",
         "EncoderParams",
         Required,
         BitPattern32,
         Bind<&P::h264, &H::maxKeyInt>(),
         {.key = "h264.maxKeyInt",
          .shownAt = 18,
          .unit = "frames",
          .limits = Limits{0, kMaxKeyIntLimit}}},
        {"BPreset",
         "EncoderParams",
         Required,
         Flag,
         Bind<&P::h264, &H::bPreset>(),
         {.key = "h264.bPreset", .shownAt = 19}},
        {"Preset",
         "EncoderParams",
         Required,
         Byte,
         Bind<&P::h264, &H::preset>(),
         {.key = "h264.preset", .shownAt = 20, .list = {.texts = kPresets}}},
        {"Profile",
         "EncoderParams",
         Required,
         Byte,
         Bind<&P::h264, &H::profile>(),
         {.key = "h264.profile", .shownAt = 21, .list = {.texts = kProfiles}}},
        {"Tune",
         "EncoderParams",
         Required,
         Byte,
         Bind<&P::h264, &H::tune>(),
         {.key = "h264.tune", .shownAt = 22, .list = {.texts = kTunes}}},
        {"AudioParams", "", Required, Container, {}},
        {"Version",
         "AudioParams",
         Required,
         Signed32,
         Bind<&P::aac, &A::mpegVersion>(),
         {.key = "aac.mpegVersion", .shownAt = 11, .list = {.texts = kMpegVersions}}},
        {"ObjectType",
         "AudioParams",
         Required,
         Signed32,
         Bind<&P::aac, &A::objectType>(),
         {.key = "aac.objectType",
          .shownAt = 12,
          .list = {.texts = kObjectTypes, .first = 1, .shortNames = kObjectTypeShortNames}}},
        {"OutputType",
         "AudioParams",
         Required,
         Signed32,
         Bind<&P::aac, &A::outputType>(),
         {.key = "aac.outputType", .shownAt = 13, .list = {.texts = kOutputTypes}}},
        {"Bitrate",
         "AudioParams",
         Required,
         Signed32,
         Bind<&P::aac, &A::bitrate>(),
         {.key = "aac.bitrate",
          .shownAt = 14,
          .unit = "bit/s",
          .list = {.values = kBitrates},
          .slipBelow = kAacBitrateSlipBelow}},
        // Not required: files without it have always loaded, and keep "AAC".
        {"AudioEncoder",
         "",
         Optional,
         Text,
         Bind<&P::common, &C::audioEncoder>(),
         {.key = "common.audioEncoder",
          .shownAt = 4,
          .list = {.texts = codec_names::kAudioCodecs}}},
    }};
}();

inline constexpr int kRootRow = -1;

// Row of each row's parent, or kRootRow: the nearest earlier container of that name.
inline constexpr std::array<int, kElements.size()> kParentRows = [] {
    std::array<int, kElements.size()> rows{};
    for (std::size_t row = 0; row < kElements.size(); ++row) {
        rows[row] = kRootRow;
        for (std::size_t before = row; before-- > 0;) {
            if (kElements[before].conversion == Conversion::Container &&
                kElements[before].name == kElements[row].parent) {
                rows[row] = static_cast<int>(before);
                break;
            }
        }
    }
    return rows;
}();

inline constexpr std::size_t kFieldCount = static_cast<std::size_t>(std::ranges::count_if(
    kElements, [](const Element& e) { return !std::holds_alternative<std::monostate>(e.field); }));

// The rows carrying a field, in show's order (by section, then as the records declare them).
inline constexpr std::array<const Element*, kFieldCount> kFields = [] {
    std::array<const Element*, kFieldCount> fields{};
    for (const Element& e : kElements) {
        if (!std::holds_alternative<std::monostate>(e.field) && e.info.shownAt < kFieldCount) {
            fields[e.info.shownAt] = &e;
        }
    }
    return fields;
}();

constexpr bool TableIsConsistent() {
    using enum Conversion;
    std::size_t required = 0;
    for (std::size_t row = 0; row < kElements.size(); ++row) {
        const Element& e = kElements[row];
        if (!e.parent.empty() && kParentRows[row] == kRootRow) {
            return false;
        }
        const bool fieldMatches = [&e] {
            switch (e.conversion) {
            case Container:
            case FormatVersion:
                return std::holds_alternative<std::monostate>(e.field) && e.info.key.empty();
            case Text:
                return std::holds_alternative<FieldAccess<std::string>>(e.field);
            case Flag:
                return std::holds_alternative<FieldAccess<bool>>(e.field);
            case Real:
                return std::holds_alternative<FieldAccess<double>>(e.field);
            case Byte:
                return std::holds_alternative<FieldAccess<std::uint8_t>>(e.field);
            case BitPattern32:
            case Signed32:
                return std::holds_alternative<FieldAccess<std::int32_t>>(e.field);
            }
            return false;
        }();
        if (!fieldMatches) {
            return false;
        }
        required += e.presence == Presence::Required ? 1 : 0;
    }
    // Each field has a key and a place of its own in show's order. Counted by place
    // rather than through kFields' pointers, which sanitizer builds cannot compare at
    // compile time.
    std::array<int, kFieldCount> taken{};
    for (const Element& e : kElements) {
        if (std::holds_alternative<std::monostate>(e.field)) {
            continue;
        }
        if (e.info.shownAt >= kFieldCount || e.info.key.find('.') == std::string_view::npos) {
            return false;
        }
        ++taken[e.info.shownAt];
    }
    for (const int count : taken) {
        if (count != 1) {
            return false;
        }
    }
    return required == 27 && kFieldCount == 23;
}
static_assert(TableIsConsistent());

// Containers open at once below the root while the document is written.
inline constexpr std::size_t kMaxContainerDepth = [] {
    std::size_t most = 0;
    for (std::size_t row = 0; row < kElements.size(); ++row) {
        if (kElements[row].conversion == Conversion::Container) {
            std::size_t depth = 1;
            for (int parent = kParentRows[row]; parent != kRootRow;
                 parent = kParentRows[static_cast<std::size_t>(parent)]) {
                ++depth;
            }
            most = std::max(most, depth);
        }
    }
    return most;
}();

// No two rows share a name under one parent: each element occurs once, and the reader,
// which takes the first child of a name, finds each of them.
constexpr bool SiblingNamesAreUnique() {
    for (std::size_t row = 0; row < kElements.size(); ++row) {
        for (std::size_t other = row + 1; other < kElements.size(); ++other) {
            if (kParentRows[row] == kParentRows[other] &&
                kElements[row].name == kElements[other].name) {
                return false;
            }
        }
    }
    return true;
}
static_assert(SiblingNamesAreUnique());

// The three records, as ElementOf's first argument names them.
inline constexpr auto kCommon = &ProfileSettings::common;
inline constexpr auto kH264 = &ProfileSettings::h264;
inline constexpr auto kAac = &ProfileSettings::aac;

// The row of a record member, e.g. ElementOf<kH264, &H264Params::preset>(),
// for code that addresses a member by type and reports it by its key. Found once, on
// first use: comparing the accessors is not a constant expression in sanitizer builds.
// The field table test asks for every member.
template <auto Record, auto Member> const Element& ElementOf() {
    static const Element& element = []() -> const Element& {
        const Field wanted = Bind<Record, Member>();
        for (const Element& e : kElements) {
            const bool same = e.field.index() == wanted.index() &&
                              std::visit(
                                  [&e](const auto& access) {
                                      using A = std::remove_cvref_t<decltype(access)>;
                                      if constexpr (std::is_same_v<A, std::monostate>) {
                                          return false;
                                      } else {
                                          return std::get<A>(e.field).read == access.read;
                                      }
                                  },
                                  wanted);
            if (same) {
                return e;
            }
        }
        std::abort(); // a record member without a row: the table is incomplete
    }();
    return element;
}

// The row's element path below the root, e.g. "VideoParams/EncoderParams/Tune".
std::string ElementPath(std::size_t row);

// The field of a key, or null.
const Element* FindField(std::string_view key);

FieldValue ValueOf(const Element& field, const ProfileSettings& profile);
// value holds the field's type.
void Assign(const Element& field, ProfileSettings& profile, const FieldValue& value);

// A whole number held by an integer field; nothing for other types.
std::optional<std::int64_t> IntegerOf(const FieldValue& value);

// The list text of the field's value, when the field is a list with texts and the value
// has an entry; "medium(default)" for h264.preset 5.
std::optional<std::string_view> EntryTextOf(const Element& field, const ProfileSettings& profile);

} // namespace profile_format
