#include "xml/xml_node.h"

#include "xml/utf_transcode.h"
#include "xml/xml_value_text.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace {

bool IsText(pugi::xml_node node) {
    const pugi::xml_node_type type = node.type();
    return type == pugi::node_pcdata || type == pugi::node_cdata;
}

// The element's text content. Parsed documents keep the text that opens an element on
// the element itself; the usual value, that alone or one text node alone, is returned
// as a view into the tree; anything else is gathered into scratch by an iterative walk,
// so that deep nesting cannot exhaust the stack.
std::string_view TextContent(pugi::xml_node element, std::string& scratch) {
    const std::string_view own = element.value();
    const pugi::xml_node first = element.first_child();
    if (!first) {
        return own;
    }
    if (own.empty() && !first.next_sibling() && IsText(first)) {
        return first.value();
    }
    scratch.assign(own);
    pugi::xml_node node = first;
    while (node) {
        // An element's own value is text that came before its children.
        if (IsText(node) || node.type() == pugi::node_element) {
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
    value = std::move(*parsed);
    return true;
}

// pugixml holds names NUL-terminated. The names this program looks up are short and
// are copied into a buffer on the stack; a name holding U+0000 never matches.
constexpr std::size_t kShortName = 32;

pugi::xml_node ChildNamed(pugi::xml_node parent, std::string_view name) {
    if (name.empty() || name.find('\0') != std::string_view::npos) {
        return {};
    }
    if (name.size() < kShortName) {
        char buffer[kShortName];
        std::copy(name.begin(), name.end(), buffer);
        buffer[name.size()] = '\0';
        return parent.child(buffer);
    }
    return parent.child(std::string(name).c_str());
}

// An integer element's text: the number alone, white space aside.
template <class Integer> std::optional<Integer> ElementNumber(std::string_view text) {
    return number_text::ReadNumber<Integer>(text, xml_value_text::kWholeNumber);
}

} // namespace

CXMLNode::CXMLNode(pugi::xml_node node) : m_pNode(node.internal_object()) {}

CXMLNode CXMLNode::FindChild(std::string_view name) const {
    return CXMLNode(ChildNamed(Node(), name));
}

bool CXMLNode::GetString(std::string& value) const {
    if (!m_pNode) {
        return false;
    }
    std::string scratch;
    const std::string_view text = TextContent(Node(), scratch);
    // Well-formed text, as nearly all is, goes straight into value's own storage.
    if (utf_transcode::IsValidUtf8(text)) {
        value.assign(text);
    } else {
        value = utf_transcode::ToValidUtf8(text);
    }
    return true;
}

bool CXMLNode::GetInt(std::int32_t& value) const {
    return ReadValue(Node(), value, ElementNumber<std::int32_t>);
}

bool CXMLNode::GetUInt(std::uint32_t& value) const {
    return ReadValue(Node(), value, ElementNumber<std::uint32_t>);
}

bool CXMLNode::GetByte(std::uint8_t& value) const {
    return ReadValue(Node(), value, [](std::string_view text) -> std::optional<std::uint8_t> {
        const auto whole = ElementNumber<std::uint32_t>(text);
        if (!whole) {
            return std::nullopt;
        }
        return static_cast<std::uint8_t>(*whole & 0xFFu);
    });
}

bool CXMLNode::GetDouble(double& value) const {
    return ReadValue(Node(), value, [](std::string_view text) {
        return number_text::ReadNumber<double>(text, xml_value_text::kLeadingReal);
    });
}

bool CXMLNode::GetBool(bool& value) const {
    return ReadValue(Node(), value, xml_value_text::ParseBool);
}
