#include "profile_format.h"
#include "profile_io.h"
#include "xml_file.h"

#include <array>
#include <memory>
#include <string_view>

namespace {

using namespace profile_format;

// Setter results are not examined: a value the document refuses leaves its element
// without content, which reads back as the field's default.
void WriteValue(const Element& element, const ProfileSettings& profile, CXMLNode& node) {
    switch (element.conversion) {
    case Conversion::Container:
        break;
    case Conversion::FormatVersion:
        node.SetString(kFormatVersion);
        break;
    case Conversion::Text:
        node.SetString(std::string_view(FieldOf<std::string>(element, profile)));
        break;
    case Conversion::Flag:
        node.SetBool(FieldOf<bool>(element, profile));
        break;
    case Conversion::Real:
        node.SetDouble(FieldOf<double>(element, profile));
        break;
    case Conversion::Byte:
        node.SetUInt(FieldOf<std::uint8_t>(element, profile));
        break;
    case Conversion::BitPattern32:
    case Conversion::Signed32:
        node.SetUInt(static_cast<std::uint32_t>(FieldOf<std::int32_t>(element, profile)));
        break;
    }
}

// Grows the tree in place: a file whose building fails is dropped unsaved, so it never
// matters that it holds half a profile.
bool BuildDocument(const ProfileSettings& profile, CXMLFile& file) {
    CXMLNode root = file.CreateDocumentElement();
    if (!root) {
        return false;
    }
    // The document starts empty and no two rows share a name under one parent, so
    // FindOrCreateChild would always create: each element is appended straight away.
    std::array<CXMLNode, kElements.size()> nodes{};
    for (std::size_t row = 0; row < kElements.size(); ++row) {
        const int parentRow = kParentRows[row];
        CXMLNode& parent =
            parentRow == kRootRow ? root : nodes[static_cast<std::size_t>(parentRow)];
        nodes[row] = parent.AppendCheckedChild(kElements[row].name);
        if (!nodes[row]) {
            return false;
        }
        WriteValue(kElements[row], profile, nodes[row]);
    }
    return true;
}

} // namespace

ProfileSaveResult SaveProfile(const ProfileSettings& profile, const QString& path) {
    CXMLFile file;
    if (!BuildDocument(profile, file)) {
        return {false, "could not build the profile document"};
    }
    XMLSaveResult saved = file.Save(path);
    return {saved.ok, std::move(saved.description)};
}

std::string SerializeProfile(const ProfileSettings& profile) {
    CXMLFile file;
    if (!BuildDocument(profile, file)) {
        return {};
    }
    return file.Serialize();
}
