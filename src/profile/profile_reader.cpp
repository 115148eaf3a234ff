#include "profile_format.h"
#include "profile_io.h"
#include "xml_file.h"

#include <algorithm>
#include <array>
#include <memory>
#include <span>
#include <string_view>

namespace {

using namespace profile_format;

// A value that does not convert leaves the field at its default.
void ReadValue(const Element& element, const CXMLNode& node, ProfileSettings& profile) {
    switch (element.conversion) {
    case Conversion::Container:
    case Conversion::FormatVersion:
        break;
    case Conversion::Text:
        node.GetString(FieldOf<std::string>(element, profile));
        break;
    case Conversion::Flag:
        node.GetBool(FieldOf<bool>(element, profile));
        break;
    case Conversion::Real:
        node.GetDouble(FieldOf<double>(element, profile));
        break;
    case Conversion::Byte:
        node.GetByte(FieldOf<std::uint8_t>(element, profile));
        break;
    case Conversion::BitPattern32: {
        std::uint32_t bits = 0;
        if (node.GetUInt(bits)) {
            FieldOf<std::int32_t>(element, profile) = static_cast<std::int32_t>(bits);
        }
        break;
    }
    case Conversion::Signed32:
        node.GetInt(FieldOf<std::int32_t>(element, profile));
        break;
    }
}

ProfileLoadResult Refused(ProfileLoadStatus status, std::string detail) {
    return {status, std::move(detail)};
}

ProfileLoadResult Refused(const XMLLoadResult& loaded) {
    return Refused(loaded.status == XMLLoadStatus::NotReadable ? ProfileLoadStatus::NotReadable
                                                               : ProfileLoadStatus::NotWellFormed,
                   loaded.description);
}

// The rows read under each parent, the root's first, then by the parent's row.
struct Siblings {
    std::array<std::string_view, kElements.size()> names{};
    std::array<std::size_t, kElements.size()> rows{};
    std::size_t count = 0;
};

constexpr std::size_t SiblingsIndex(int parentRow) {
    return static_cast<std::size_t>(parentRow - kRootRow);
}

inline constexpr std::array<Siblings, kElements.size() + 1> kReadUnder = [] {
    std::array<Siblings, kElements.size() + 1> all{};
    for (std::size_t row = 0; row < kElements.size(); ++row) {
        if (kElements[row].presence != Presence::WriteOnly) {
            Siblings& siblings = all[SiblingsIndex(kParentRows[row])];
            siblings.names[siblings.count] = kElements[row].name;
            siblings.rows[siblings.count++] = row;
        }
    }
    return all;
}();

inline constexpr std::size_t kMostSiblings =
    std::max_element(kReadUnder.begin(), kReadUnder.end(),
                     [](const auto& a, const auto& b) { return a.count < b.count; }) -> count;

// Finds the rows read under one parent in a single pass over its children; of two
// children with one name the first counts, as with FindChild.
void FindRowsUnder(int parentRow, const CXMLNode& parent,
                   std::array<CXMLNode, kElements.size()>& nodes) {
    const Siblings& siblings = kReadUnder[SiblingsIndex(parentRow)];
    std::array<CXMLNode, kMostSiblings> found;
    parent.FindChildren(std::span(siblings.names).first(siblings.count),
                        std::span(found).first(siblings.count));
    for (std::size_t i = 0; i < siblings.count; ++i) {
        nodes[siblings.rows[i]] = found[i];
    }
}

ProfileLoadResult ReadDocument(const CXMLFile& file, ProfileSettings& target) {
    const std::unique_ptr<CXMLNode> root = file.GetRoot();
    if (!root) {
        return Refused(ProfileLoadStatus::WrongRoot, {});
    }
    // Parents come before their children in the table, so each container is found
    // before its own children are looked for.
    std::array<CXMLNode, kElements.size()> nodes{};
    FindRowsUnder(kRootRow, *root, nodes);
    for (std::size_t row = 0; row < kElements.size(); ++row) {
        if (kElements[row].conversion == Conversion::Container && nodes[row]) {
            FindRowsUnder(static_cast<int>(row), nodes[row], nodes);
        }
    }
    // The first missing row in table order is the one reported; below a missing
    // container that is the container itself.
    for (std::size_t row = 0; row < kElements.size(); ++row) {
        if (kElements[row].presence == Presence::Required && !nodes[row]) {
            return Refused(ProfileLoadStatus::MissingElement, ElementPath(row));
        }
    }
    ProfileSettings working;
    for (std::size_t row = 0; row < kElements.size(); ++row) {
        if (nodes[row]) {
            ReadValue(kElements[row], nodes[row], working);
        }
    }
    target = std::move(working);
    return {};
}

} // namespace

std::string ProfileLoadResult::Describe() const {
    switch (status) {
    case ProfileLoadStatus::Ok:
        return "profile read";
    case ProfileLoadStatus::NotReadable:
        return "cannot read the file: " + detail;
    case ProfileLoadStatus::NotWellFormed:
        return "not well-formed XML: " + detail;
    case ProfileLoadStatus::WrongRoot:
        return "the root element is not \"Profile\"";
    case ProfileLoadStatus::MissingElement:
        return "missing element " + detail;
    }
    return detail;
}

ProfileLoadResult ReadProfile(const QString& path, ProfileSettings& target) {
    CXMLFile file;
    const XMLLoadResult loaded = file.Load(path);
    return loaded ? ReadDocument(file, target) : Refused(loaded);
}

ProfileLoadResult ReadProfileFromMemory(const void* data, std::size_t size,
                                        ProfileSettings& target) {
    CXMLFile file;
    const XMLLoadResult loaded = file.LoadFromMemory(data, size);
    return loaded ? ReadDocument(file, target) : Refused(loaded);
}

bool LoadProfile(const QString& path, ProfileSettings& target) {
    return static_cast<bool>(ReadProfile(path, target));
}
