#pragma once

#include "profile_settings.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

// The elements of a profile file, in the order the writer puts them. The writer walks
// every row; the reader looks up the rows it reads in the same order, so the first
// missing element it reports is the first one in document order.
namespace profile_format {

inline constexpr std::u16string_view kFormatVersion = u"1.0";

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

template <auto Record, auto Member> constexpr Field Bind() {
    using T = std::remove_cvref_t<decltype((std::declval<ProfileSettings&>().*Record).*Member)>;
    return FieldAccess<T>{[](ProfileSettings& p) -> T& { return (p.*Record).*Member; },
                          [](const ProfileSettings& p) -> const T& { return (p.*Record).*Member; }};
}

struct Element {
    std::u16string_view name;
    std::u16string_view parent; // a container row's name; empty for the root "Profile"
    Presence presence;
    Conversion conversion;
    Field field;
};

inline constexpr std::array<Element, 29> kElements = [] {
    using P = ProfileSettings;
    using C = CommonParams;
    using H = H264Params;
    using A = AACParams;
    using enum Presence;
    using enum Conversion;
    return std::array<Element, 29>{{
        {u"Version", u"", WriteOnly, FormatVersion, {}},
        {u"Name", u"", Required, Text, Bind<&P::common, &C::name>()},
        {u"Description", u"", Required, Text, Bind<&P::common, &C::description>()},
        {u"EnableAudio", u"", Required, Flag, Bind<&P::common, &C::enableAudio>()},
        {u"EnableVideo", u"", Required, Flag, Bind<&P::common, &C::enableVideo>()},
        {u"VideoParams", u"", Required, Container, {}},
        {u"Size", u"VideoParams", Required, Container, {}},
        {u"Width", u"Size", Required, BitPattern32, Bind<&P::common, &C::width>()},
        {u"Height", u"Size", Required, BitPattern32, Bind<&P::common, &C::height>()},
        {u"Default", u"Size", Required, Flag, Bind<&P::common, &C::sizeDefault>()},
        {u"Framerate", u"VideoParams", Required, Container, {}},
        {u"Value", u"Framerate", Required, Real, Bind<&P::common, &C::framerate>()},
        {u"Default", u"Framerate", Required, Flag, Bind<&P::common, &C::framerateDefault>()},
        {u"VideoEncoder", u"VideoParams", Required, Text, Bind<&P::common, &C::videoEncoder>()},
        {u"EncoderParams", u"VideoParams", Required, Container, {}},
        {u"RCControl", u"EncoderParams", Required, Byte, Bind<&P::h264, &H::rcMode>()},
        {u"Bitrate", u"EncoderParams", Required, BitPattern32, Bind<&P::h264, &H::bitrate>()},
        {u"QPConstant", u"EncoderParams", Required, Byte, Bind<&P::h264, &H::qpConstant>()},
        {u"MaxKeyInt", u"EncoderParams", Required, BitPattern32, Bind<&P::h264, &H::maxKeyInt>()},
        {u"BPreset", u"EncoderParams", Required, Flag, Bind<&P::h264, &H::bPreset>()},
        {u"Preset", u"EncoderParams", Required, Byte, Bind<&P::h264, &H::preset>()},
        {u"Profile", u"EncoderParams", Required, Byte, Bind<&P::h264, &H::profile>()},
        {u"Tune", u"EncoderParams", Required, Byte, Bind<&P::h264, &H::tune>()},
        {u"AudioParams", u"", Required, Container, {}},
        {u"Version", u"AudioParams", Required, Signed32, Bind<&P::aac, &A::mpegVersion>()},
        {u"ObjectType", u"AudioParams", Required, Signed32, Bind<&P::aac, &A::objectType>()},
        {u"OutputType", u"AudioParams", Required, Signed32, Bind<&P::aac, &A::outputType>()},
        {u"Bitrate", u"AudioParams", Required, Signed32, Bind<&P::aac, &A::bitrate>()},
        // Not required: files without it have always loaded, and keep "AAC".
        {u"AudioEncoder", u"", Optional, Text, Bind<&P::common, &C::audioEncoder>()},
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
                return std::holds_alternative<std::monostate>(e.field);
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
    return required == 27;
}
static_assert(TableIsConsistent());

// The row's element path below the root, e.g. "VideoParams/EncoderParams/Tune".
std::string ElementPath(std::size_t row);

} // namespace profile_format
