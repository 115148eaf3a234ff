#include "profile_format.h"
#include "profile_io.h"
#include "text_convert.h"
#include "xml_file.h"

#include <memory>

namespace {

using namespace profile_format;

template <class T> T& Field(const Element& element, ProfileSettings& profile) {
    return std::get<FieldAccess<T>>(element.field).get(profile);
}

// A value that does not convert leaves the field at its default.
void ReadValue(const Element& element, const CXMLNode& node, ProfileSettings& profile) {
    switch (element.conversion) {
    case Conversion::Container:
    case Conversion::FormatVersion:
        break;
    case Conversion::Text: {
        QString text;
        if (node.GetString(text)) {
            Field<std::string>(element, profile) = Utf16ToUtf8(text);
        }
        break;
    }
    case Conversion::Flag:
        node.GetBool(Field<bool>(element, profile));
        break;
    case Conversion::Real:
        node.GetDouble(Field<double>(element, profile));
        break;
    case Conversion::Byte:
        node.GetByte(Field<std::uint8_t>(element, profile));
        break;
    case Conversion::BitPattern32: {
        std::uint32_t bits = 0;
        if (node.GetUInt(bits)) {
            Field<std::int32_t>(element, profile) = static_cast<std::int32_t>(bits);
        }
        break;
    }
    case Conversion::Signed32:
        node.GetInt(Field<std::int32_t>(element, profile));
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

ProfileLoadResult ReadDocument(const CXMLFile& file, ProfileSettings& target) {
    const std::unique_ptr<CXMLNode> root = file.GetRoot();
    if (!root) {
        return Refused(ProfileLoadStatus::WrongRoot, {});
    }
    ProfileSettings working;
    std::array<std::unique_ptr<CXMLNode>, kElements.size()> nodes;
    for (std::size_t row = 0; row < kElements.size(); ++row) {
        const Element& element = kElements[row];
        const int parentRow = kParentRows[row];
        const CXMLNode* parent =
            parentRow == kRootRow ? root.get() : nodes[static_cast<std::size_t>(parentRow)].get();
        if (element.presence == Presence::WriteOnly || parent == nullptr) {
            continue;
        }
        nodes[row] = parent->FindChild(QStringView(element.name));
        if (!nodes[row]) {
            if (element.presence == Presence::Required) {
                return Refused(ProfileLoadStatus::MissingElement, ElementPath(row));
            }
            continue;
        }
        ReadValue(element, *nodes[row], working);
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
