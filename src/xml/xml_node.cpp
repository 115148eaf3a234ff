#include "xml_node.h"

#include "utf_transcode.h"
#include "xml_value_text.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace {

struct CodeRange {
    char32_t first;
    char32_t last;
};

// XML 1.0 (fifth edition) NameStartChar and the further characters of NameChar.
constexpr std::array<CodeRange, 16> kNameStartRanges{{
    {':', ':'},
    {'A', 'Z'},
    {'_', '_'},
    {'a', 'z'},
    {0xC0, 0xD6},
    {0xD8, 0xF6},
    {0xF8, 0x2FF},
    {0x370, 0x37D},
    {0x37F, 0x1FFF},
    {0x200C, 0x200D},
    {0x2070, 0x218F},
    {0x2C00, 0x2FEF},
    {0x3001, 0xD7FF},
    {0xF900, 0xFDCF},
    {0xFDF0, 0xFFFD},
    {0x10000, 0xEFFFF},
}};
constexpr std::array<CodeRange, 6> kNameOtherRanges{{
    {'-', '-'},
    {'.', '.'},
    {'0', '9'},
    {0xB7, 0xB7},
    {0x300, 0x36F},
    {0x203F, 0x2040},
}};

template <std::size_t N>
constexpr bool InRanges(char32_t cp, const std::array<CodeRange, N>& ranges) {
    for (const CodeRange& range : ranges) {
        if (cp >= range.first && cp <= range.last) {
            return true;
        }
    }
    return false;
}

bool IsXmlName(QStringView name) {
    for (qsizetype pos = 0; pos < name.size();) {
        const bool first = pos == 0;
        const char32_t cp = utf_transcode::DecodeUtf16(name, pos);
        if (cp == utf_transcode::kReplacement && name[pos - 1].isSurrogate()) {
            return false;
        }
        if (!InRanges(cp, kNameStartRanges) && (first || !InRanges(cp, kNameOtherRanges))) {
            return false;
        }
    }
    return !name.isEmpty();
}

bool IsText(pugi::xml_node node) {
    return node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata;
}

// The element's text content. The usual single text child is returned as a view into
// the tree; anything else is gathered into scratch by an iterative walk, so that deep
// nesting cannot exhaust the stack.
std::string_view TextContent(pugi::xml_node element, std::string& scratch) {
    const pugi::xml_node first = element.first_child();
    if (!first) {
        return {};
    }
    if (IsText(first) && !first.next_sibling()) {
        return first.value();
    }
    scratch.clear();
    pugi::xml_node node = first;
    while (node) {
        if (IsText(node)) {
            scratch += node.value();
        }
        if (node.first_child()) {
            node = node.first_child();
            continue;
        }
        while (node != element && !node.next_sibling()) {
            node = node.parent();
        }
        if (node == element) {
            break;
        }
        node = node.next_sibling();
    }
    return scratch;
}

template <class T, class Parse> bool ReadValue(pugi::xml_node element, T& value, Parse parse) {
    if (!element) {
        return false;
    }
    std::string scratch;
    const auto parsed = parse(TextContent(element, scratch));
    if (!parsed) {
        return false;
    }
    value = *parsed;
    return true;
}

bool HasChildElement(pugi::xml_node element) {
    for (pugi::xml_node child = element.first_child(); child; child = child.next_sibling()) {
        if (child.type() == pugi::node_element) {
            return true;
        }
    }
    return false;
}

std::unique_ptr<CXMLNode> Wrap(pugi::xml_node node) {
    return node ? std::make_unique<CXMLNode>(node) : nullptr;
}

} // namespace

CXMLNode::CXMLNode(pugi::xml_node node) : m_pNode(node) {}

CXMLNode::~CXMLNode() = default;

std::unique_ptr<CXMLNode> CXMLNode::FindChild(QStringView name) const {
    for (pugi::xml_node child = m_pNode.first_child(); child; child = child.next_sibling()) {
        if (child.type() == pugi::node_element && utf_transcode::Equal(child.name(), name)) {
            return std::make_unique<CXMLNode>(child);
        }
    }
    return nullptr;
}

std::unique_ptr<CXMLNode> CXMLNode::FindOrCreateChild(QStringView name) {
    if (!m_pNode) {
        return nullptr;
    }
    if (auto found = FindChild(name)) {
        return found;
    }
    if (!IsXmlName(name)) {
        return nullptr;
    }
    pugi::xml_node child = m_pNode.append_child(pugi::node_element);
    if (child && !child.set_name(utf_transcode::ToUtf8(name).c_str())) {
        m_pNode.remove_child(child);
        return nullptr;
    }
    return Wrap(child);
}

std::unique_ptr<CXMLNode> CXMLNode::AppendChild(const CXMLNode* child) {
    if (!m_pNode || child == nullptr || !child->m_pNode) {
        return nullptr;
    }
    // pugixml moves only within one document (and refuses to move a node below itself).
    if (m_pNode.root() == child->m_pNode.root()) {
        return Wrap(m_pNode.append_move(child->m_pNode));
    }
    return Wrap(m_pNode.append_copy(child->m_pNode));
}

bool CXMLNode::GetString(QString& value) const {
    return ReadValue(m_pNode, value, [](std::string_view text) {
        return std::optional<QString>(utf_transcode::ToUtf16(text));
    });
}

bool CXMLNode::GetInt(std::int32_t& value) const {
    return ReadValue(m_pNode, value, xml_value_text::ParseInt);
}

bool CXMLNode::GetUInt(std::uint32_t& value) const {
    return ReadValue(m_pNode, value, xml_value_text::ParseUInt);
}

bool CXMLNode::GetByte(std::uint8_t& value) const {
    return ReadValue(m_pNode, value, [](std::string_view text) -> std::optional<std::uint8_t> {
        const auto whole = xml_value_text::ParseUInt(text);
        if (!whole) {
            return std::nullopt;
        }
        return static_cast<std::uint8_t>(*whole & 0xFFu);
    });
}

bool CXMLNode::GetDouble(double& value) const {
    return ReadValue(m_pNode, value, xml_value_text::ParseDouble);
}

bool CXMLNode::GetBool(bool& value) const {
    return ReadValue(m_pNode, value, xml_value_text::ParseBool);
}

bool CXMLNode::SetString(QStringView value) {
    return SetText(utf_transcode::ToUtf8(value));
}

bool CXMLNode::SetUInt(std::uint32_t value) {
    return SetText(xml_value_text::FormatUInt(value));
}

bool CXMLNode::SetDouble(double value) {
    const auto text = xml_value_text::FormatDouble(value);
    return text && SetText(*text);
}

bool CXMLNode::SetBool(bool value) {
    return SetText(xml_value_text::FormatBool(value));
}

bool CXMLNode::SetText(std::string_view utf8) {
    if (!m_pNode || HasChildElement(m_pNode) || utf8.find('\0') != std::string_view::npos) {
        return false;
    }
    while (const pugi::xml_node child = m_pNode.first_child()) {
        m_pNode.remove_child(child);
    }
    if (utf8.empty()) {
        return true;
    }
    pugi::xml_node text = m_pNode.append_child(pugi::node_pcdata);
    return text && text.set_value(utf8.data(), utf8.size());
}
