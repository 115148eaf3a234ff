#include "fs/file_reason_text.h"
#include "profile/profile_format.h"
#include "profile/profile_io.h"
#include "words/words.h"
#include "xml/xml_node.h"
#include "xml/xml_writer.h"

#include <array>
#include <new>
#include <string>
#include <vector>

namespace {

using namespace profile_format;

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
static_assert(kMaxContainerDepth <= CXMLWriter::kMaxDepth);

// A value the document refuses leaves its element without content, which reads back as
// the field's default. Returns whether a text had characters replaced.
bool WriteElement(const Element& element, const ProfileSettings& profile, CXMLWriter& writer) {
    switch (element.conversion) {
    case Conversion::Container:
        writer.StartElement(element.name);
        break;
    case Conversion::FormatVersion:
        writer.StringElement(element.name, kFormatVersion);
        break;
    case Conversion::Text:
        return writer.StringElement(element.name, FieldOf<std::string>(element, profile)) ==
               TextStored::Replaced;
    case Conversion::Flag:
        writer.BoolElement(element.name, FieldOf<bool>(element, profile));
        break;
    case Conversion::Real:
        writer.DoubleElement(element.name, FieldOf<double>(element, profile));
        break;
    case Conversion::Byte:
        writer.UIntElement(element.name, FieldOf<std::uint8_t>(element, profile));
        break;
    case Conversion::BitPattern32:
    case Conversion::Signed32:
        writer.UIntElement(element.name,
                           static_cast<std::uint32_t>(FieldOf<std::int32_t>(element, profile)));
        break;
    }
    return false;
}

// The rows are in document order, each container before what it holds: a row's
// element goes in once the containers opened since its parent are closed.
// Returns the paths of the elements whose text had characters replaced.
std::vector<std::string> Write(const ProfileSettings& profile, CXMLWriter& writer) {
    std::vector<std::string> replaced;
    std::array<int, kMaxContainerDepth + 1> open{kRootRow};
    std::size_t depth = 0;
    for (std::size_t row = 0; row < kElements.size(); ++row) {
        while (open[depth] != kParentRows[row]) {
            writer.EndElement();
            --depth;
        }
        if (WriteElement(kElements[row], profile, writer)) {
            replaced.push_back(ElementPath(row));
        }
        if (kElements[row].conversion == Conversion::Container) {
            open[++depth] = static_cast<int>(row);
        }
    }
    return replaced;
}

} // namespace

ProfileSaveResult SaveProfileAt(const ProfileSettings& profile, const std::string& nativePath) {
    // Running out of memory fails this save alone; the file is left as it was.
    try {
        CXMLWriter writer(kProfileRootName);
        std::vector<std::string> replaced = Write(profile, writer);
        FileSaveResult saved = writer.Save(nativePath);
        return {saved.ok, std::move(saved.reason), saved.problem, std::move(replaced)};
    } catch (const std::bad_alloc&) {
        return {false, WordsWith(file_system::kNotEnoughMemory), FileProblem::OutOfMemory, {}};
    }
}

std::string SerializeProfile(const ProfileSettings& profile) {
    CXMLWriter writer(kProfileRootName);
    Write(profile, writer);
    return writer.Finish();
}
