#pragma once

#include "profile/profile_settings.h"
#include "xml/xml_node.h"
#include "xml/xml_writer.h"

#include <algorithm>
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

template <auto Record, auto Member> constexpr Field Bind() {
    using T = std::remove_cvref_t<decltype((std::declval<ProfileSettings&>().*Record).*Member)>;
    return FieldAccess<T>{[](ProfileSettings& p) -> T& { return (p.*Record).*Member; },
                          [](const ProfileSettings& p) -> const T& { return (p.*Record).*Member; }};
}

struct Element {
    std::string_view name;   // UTF-8, as the XML layer takes names
    std::string_view parent; // a container row's name; empty for the root "Profile"
    Presence presence;
    Conversion conversion;
    Field field;
};

// The field an element carries, of type T.
template <class T> T& FieldOf(const Element& element, ProfileSettings& profile) {
    return std::get<FieldAccess<T>>(element.field).get(profile);
}
template <class T> const T& FieldOf(const Element& element, const ProfileSettings& profile) {
    return std::get<FieldAccess<T>>(element.field).read(profile);
}

inline constexpr std::array<Element, 29> kElements = [] {
    using P = ProfileSettings;
    using C = CommonParams;
    using H = H264Params;
    using A = AACParams;
    using enum Presence;
    using enum Conversion;
    return std::array<Element, 29>{{
        {"Version", "", WriteOnly, FormatVersion, {}},
        {"Name", "", Required, Text, Bind<&P::common, &C::name>()},
        {"Description", "", Required, Text, Bind<&P::common, &C::description>()},
        {"EnableAudio", "", Required, Flag, Bind<&P::common, &C::enableAudio>()},
        {"EnableVideo", "", Required, Flag, Bind<&P::common, &C::enableVideo>()},
        {"VideoParams", "", Required, Container, {}},
        {"Size", "VideoParams", Required, Container, {}},
        {"Width", "Size", Required, BitPattern32, Bind<&P::common, &C::width>()},
        {"Height", "Size", Required, BitPattern32, Bind<&P::common, &C::height>()},
        {"Default", "Size", Required, Flag, Bind<&P::common, &C::sizeDefault>()},
        {"Framerate", "VideoParams", Required, Container, {}},
        {"Value", "Framerate", Required, Real, Bind<&P::common, &C::framerate>()},
        {"Default", "Framerate", Required, Flag, Bind<&P::common, &C::framerateDefault>()},
        {"VideoEncoder", "VideoParams", Required, Text, Bind<&P::common, &C::videoEncoder>()},
        {"EncoderParams", "VideoParams", Required, Container, {}},
        {"RCControl", "EncoderParams", Required, Byte, Bind<&P::h264, &H::rcMode>()},
        {"Bitrate", "EncoderParams", Required, BitPattern32, Bind<&P::h264, &H::bitrate>()},
        {"QPConstant", "EncoderParams", Required, Byte, Bind<&P::h264, &H::qpConstant>()},
        {"MaxKeyInt", "EncoderParams", Required, BitPattern32, Bind<&P::h264, &H::maxKeyInt>()},
        {"BPreset", "EncoderParams", Required, Flag, Bind<&P::h264, &H::bPreset>()},
        {"Preset", "EncoderParams", Required, Byte, Bind<&P::h264, &H::preset>()},
        {"Profile", "EncoderParams", Required, Byte, Bind<&P::h264, &H::profile>()},
        {"Tune", "EncoderParams", Required, Byte, Bind<&P::h264, &H::tune>()},
        {"AudioParams", "", Required, Container, {}},
        {"Version", "AudioParams", Required, Signed32, Bind<&P::aac, &A::mpegVersion>()},
        {"ObjectType", "AudioParams", Required, Signed32, Bind<&P::aac, &A::objectType>()},
        {"OutputType", "AudioParams", Required, Signed32, Bind<&P::aac, &A::outputType>()},
        {"Bitrate", "AudioParams", Required, Signed32, Bind<&P::aac, &A::bitrate>()},
        // Not required: files without it have always loaded, and keep "AAC".
        {"AudioEncoder", "", Optional, Text, Bind<&P::common, &C::audioEncoder>()},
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

// The writer writes the names unchecked at run time.
constexpr bool NamesAreXmlNames() {
    for (const Element& e : kElements) {
        if (!CXMLNode::IsAsciiName(e.name)) {
            return false;
        }
    }
    return true;
}
static_assert(NamesAreXmlNames());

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
static_assert(kMaxContainerDepth <= CXMLWriter::kMaxDepth);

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

// The row's element path below the root, e.g. "VideoParams/EncoderParams/Tune".
std::string ElementPath(std::size_t row);

} // namespace profile_format
