#include "fs/file_reason_text.h"
#include "fs/file_system.h"
#include "fs/number_text.h"
#include "profile/profile_format.h"
#include "profile/profile_io.h"
#include "profile/profile_refusal_text.h"
#include "words/words.h"
#include "xml/xml_file.h"
#include "xml/xml_value_text.h"

#include <array>
#include <new>
#include <vector>

namespace {

using namespace profile_format;

static_assert(kMaxProfileFileSize == CXMLFile::kMaxFileSize);

// A value that does not convert leaves the field at its default, and a byte keeps the
// low 8 bits of a larger number; either way the text did not read as what it says, and
// false is returned.
bool ReadValue(const Element& element, const CXMLNode& node, ProfileSettings& profile) {
    switch (element.conversion) {
    case Conversion::Container:
    case Conversion::FormatVersion:
        return true;
    case Conversion::Text:
        return node.GetString(FieldOf<std::string>(element, profile));
    case Conversion::Flag:
        return node.GetBool(FieldOf<bool>(element, profile));
    case Conversion::Real: {
        // The number at the start is taken, as ever ("25,5" is 25); only a text that is
        // the number alone, white space aside, was read as what it says.
        if (!node.GetDouble(FieldOf<double>(element, profile))) {
            return false;
        }
        std::string text;
        node.GetString(text);
        return number_text::ReadNumber<double>(text, xml_value_text::kWholeNumber).has_value();
    }
    case Conversion::Byte: {
        std::uint32_t whole = 0;
        if (!node.GetUInt(whole)) {
            return false;
        }
        FieldOf<std::uint8_t>(element, profile) = static_cast<std::uint8_t>(whole & 0xFFU);
        return whole <= 0xFFU;
    }
    case Conversion::BitPattern32: {
        std::uint32_t bits = 0;
        if (!node.GetUInt(bits)) {
            return false;
        }
        FieldOf<std::int32_t>(element, profile) = static_cast<std::int32_t>(bits);
        return true;
    }
    case Conversion::Signed32:
        return node.GetInt(FieldOf<std::int32_t>(element, profile));
    }
    return true;
}

ProfileUnreadText UnreadText(std::size_t row, const CXMLNode& node) {
    std::string text;
    node.GetString(text);
    if (text.size() > kMaxUnreadTextShown) {
        text.resize(kMaxUnreadTextShown);
    }
    return {row, std::move(text)};
}

ProfileLoadResult Refused(ProfileLoadStatus status, std::string detail) {
    ProfileLoadResult result;
    result.status = status;
    result.detail = std::move(detail);
    return result;
}

ProfileLoadResult Refused(const XMLLoadResult& loaded) {
    ProfileLoadResult result =
        Refused(loaded.status == XMLLoadStatus::NotReadable ? ProfileLoadStatus::NotReadable
                                                            : ProfileLoadStatus::NotWellFormed,
                loaded.description);
    result.problem = loaded.problem;
    result.line = loaded.line;
    result.column = loaded.column;
    result.parseStatus = loaded.parseStatus;
    return result;
}

// Rows are looked up in table order, each on its parent's element, and converted as they
// are found; the first required one missing ends the reading, so it is the one reported
// (below a missing container, that is the container itself). The target is replaced only
// when every required row was found.
ProfileLoadResult ReadDocument(const CXMLFile& file, ProfileSettings& target) {
    const CXMLNode root = file.GetRoot(kProfileRootName);
    if (!root) {
        return Refused(ProfileLoadStatus::WrongRoot, {});
    }
    std::array<CXMLNode, kElements.size()> nodes{};
    ProfileSettings working;
    ProfileLoadResult result;
    for (std::size_t row = 0; row < kElements.size(); ++row) {
        const Element& element = kElements[row];
        if (element.presence == Presence::WriteOnly) {
            continue;
        }
        const int parentRow = kParentRows[row];
        const CXMLNode& parent =
            parentRow == kRootRow ? root : nodes[static_cast<std::size_t>(parentRow)];
        nodes[row] = parent.FindChild(element.name);
        if (nodes[row]) {
            if (!ReadValue(element, nodes[row], working)) {
                result.unread.push_back(UnreadText(row, nodes[row]));
            }
        } else if (element.presence == Presence::Required) {
            return Refused(ProfileLoadStatus::MissingElement, ElementPath(row));
        }
    }
    target = std::move(working);
    return result;
}

} // namespace

std::string ProfileLoadResult::Describe() const {
    switch (status) {
    case ProfileLoadStatus::Ok:
        return WordsWith({QT_TRANSLATE_NOOP("Calvaro", "已读取配置")});
    case ProfileLoadStatus::NotReadable:
        return WordsWith({file_system::kCannotReadFile}, {detail});
    case ProfileLoadStatus::NotWellFormed:
        return WordsWith({kNotWellFormedText}, {detail});
    case ProfileLoadStatus::WrongRoot:
        return WordsWith({kWrongRootText}, {std::string(kProfileRootName)});
    case ProfileLoadStatus::MissingElement:
        return WordsWith({kMissingElementText}, {detail});
    }
    return detail;
}

ProfileLoadResult ReadProfileAt(const std::string& nativePath, ProfileSettings& target,
                                std::vector<char>& buffer) {
    // Running out of memory is a reason for this file; the program goes on with others.
    try {
        CXMLFile file;
        const XMLLoadResult loaded = file.Load(nativePath, buffer);
        return loaded ? ReadDocument(file, target) : Refused(loaded);
    } catch (const std::bad_alloc&) {
        buffer = {};
        ProfileLoadResult result =
            Refused(ProfileLoadStatus::NotReadable, WordsWith(file_system::kNotEnoughMemory));
        result.problem = FileProblem::OutOfMemory;
        return result;
    }
}

ProfileLoadResult ReadProfileAt(const std::string& nativePath, ProfileSettings& target) {
    std::vector<char> buffer;
    return ReadProfileAt(nativePath, target, buffer);
}

ProfileLoadResult ReadProfileFromMemory(const void* data, std::size_t size,
                                        ProfileSettings& target) {
    CXMLFile file;
    const XMLLoadResult loaded = file.LoadFromMemory(data, size);
    return loaded ? ReadDocument(file, target) : Refused(loaded);
}

std::string ProfilePathOf(const QString& path) {
    return file_system::NativePath(path);
}

std::string ProfilePathOfUrl(const QUrl& url) {
    return file_system::NativePathOfUrl(url);
}

QString ProfilePathForDisplay(std::string_view nativePath) {
    return file_system::DisplayName(nativePath);
}
