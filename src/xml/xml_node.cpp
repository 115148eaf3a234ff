#include "xml/xml_node.h"

#include "xml/utf_transcode.h"
#include "xml/xml_value_text.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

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

// The same tables for ASCII, looked up directly: the names in use are all ASCII.
constexpr unsigned char kMayStart = 1;
constexpr unsigned char kMayFollow = 2;
constexpr std::array<unsigned char, 0x80> kAsciiName = [] {
    std::array<unsigned char, 0x80> classes{};
    for (char32_t c = 0; c < classes.size(); ++c) {
        const bool start = InRanges(c, kNameStartRanges);
        classes[c] = static_cast<unsigned char>((start ? kMayStart | kMayFollow : 0) |
                                                (InRanges(c, kNameOtherRanges) ? kMayFollow : 0));
    }
    return classes;
}();

// The compile-time check agrees with the tables on every ASCII character.
static_assert([] {
    for (std::size_t code = 1; code < kAsciiName.size(); ++code) {
        const char c = static_cast<char>(code);
        const std::string_view one(&c, 1);
        const char two[] = {'a', c};
        const bool mayStart = (kAsciiName[code] & kMayStart) != 0;
        const bool mayFollow = (kAsciiName[code] & kMayFollow) != 0;
        if (CXMLNode::IsAsciiName(one) != mayStart ||
            CXMLNode::IsAsciiName(std::string_view(two, 2)) != mayFollow) {
            return false;
        }
    }
    return true;
}());

bool IsXmlName(QStringView name) {
    for (qsizetype pos = 0; pos < name.size();) {
        const bool first = pos == 0;
        const char16_t unit = name[pos].unicode();
        if (unit < kAsciiName.size()) {
            if ((kAsciiName[unit] & (first ? kMayStart : kMayFollow)) == 0) {
                return false;
            }
            ++pos;
            continue;
        }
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
    const pugi::xml_node_type type = node.type();
    return type == pugi::node_pcdata || type == pugi::node_cdata;
}

// The element's text content. Parsed documents keep the text that opens an element on
// the element itself; elements built here hold text in nodes of their own. The usual
// value, either alone, is returned as a view into the tree; anything else is gathered
// into scratch by an iterative walk, so that deep nesting cannot exhaust the stack.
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

bool HasChildElement(pugi::xml_node element) {
    for (pugi::xml_node child = element.first_child(); child; child = child.next_sibling()) {
        if (child.type() == pugi::node_element) {
            return true;
        }
    }
    return false;
}

// A name as pugixml holds names: NUL-terminated UTF-8. The names this program uses are
// short and stay in the buffer.
class NameText {
public:
    explicit NameText(std::string_view name) {
        if (name.size() < sizeof m_buffer) {
            std::copy(name.begin(), name.end(), m_buffer);
            m_buffer[name.size()] = '\0';
            m_text = std::string_view(m_buffer, name.size());
        } else {
            m_long = name;
            m_text = m_long;
        }
    }
    explicit NameText(QStringView name) {
        const bool shortAscii =
            name.size() < static_cast<qsizetype>(sizeof m_buffer) &&
            std::all_of(name.begin(), name.end(), [](QChar c) { return c.unicode() < 0x80; });
        if (shortAscii) {
            std::transform(name.begin(), name.end(), m_buffer,
                           [](QChar c) { return static_cast<char>(c.unicode()); });
            m_buffer[name.size()] = '\0';
            m_text = std::string_view(m_buffer, static_cast<std::size_t>(name.size()));
        } else {
            m_long = utf_transcode::ToUtf8(name);
            m_text = m_long;
        }
    }
    NameText(const NameText&) = delete;
    NameText& operator=(const NameText&) = delete;

    std::string_view View() const { return m_text; }
    const char* CString() const { return m_text.data(); }
    // Whether pugixml would see the name whole: not empty and free of U+0000. Names are
    // short; a plain loop is cheaper here than a call to memchr.
    bool IsWhole() const {
        return !m_text.empty() &&
               std::none_of(m_text.begin(), m_text.end(), [](char c) { return c == '\0'; });
    }

private:
    char m_buffer[32];
    std::string m_long;
    std::string_view m_text;
};

// Only elements have names here: documents are parsed without declarations and
// processing instructions, and this layer creates neither. The search runs inside pugixml,
// without a call into the library for each child. A name holding U+0000 never matches:
// pugixml's names end at the first one.
pugi::xml_node ChildNamed(pugi::xml_node parent, const NameText& name) {
    return name.IsWhole() ? parent.child(name.CString()) : pugi::xml_node();
}

// The element appended, or null (and nothing appended) when pugixml refuses it.
pugi::xml_node AppendElement(pugi::xml_node parent, const char* name) {
    pugi::xml_node child = parent.append_child(pugi::node_element);
    if (child && !child.set_name(name)) {
        parent.remove_child(child);
        return {};
    }
    return child;
}

std::unique_ptr<CXMLNode> Wrap(pugi::xml_node node) {
    return node ? std::make_unique<CXMLNode>(node) : nullptr;
}

} // namespace

CXMLNode::CXMLNode(pugi::xml_node node) : m_pNode(node.internal_object()) {}

std::unique_ptr<CXMLNode> CXMLNode::FindChild(QStringView name) const {
    return Wrap(ChildNamed(Node(), NameText(name)));
}

CXMLNode CXMLNode::FindChild(std::string_view name) const {
    return CXMLNode(ChildNamed(Node(), NameText(name)));
}

std::unique_ptr<CXMLNode> CXMLNode::FindOrCreateChild(QStringView name) {
    if (!m_pNode) {
        return nullptr;
    }
    const NameText text(name);
    if (const pugi::xml_node found = ChildNamed(Node(), text)) {
        return Wrap(found);
    }
    if (!IsXmlName(name)) {
        return nullptr;
    }
    return Wrap(AppendElement(Node(), text.CString()));
}

std::unique_ptr<CXMLNode> CXMLNode::AppendChild(const CXMLNode* child) {
    if (!m_pNode || child == nullptr || !child->m_pNode) {
        return nullptr;
    }
    // pugixml moves only within one document (and refuses to move a node below itself).
    if (Node().root() == child->Node().root()) {
        return Wrap(Node().append_move(child->Node()));
    }
    return Wrap(Node().append_copy(child->Node()));
}

bool CXMLNode::GetString(QString& value) const {
    return ReadValue(Node(), value, [](std::string_view text) {
        return std::optional<QString>(utf_transcode::ToUtf16(text));
    });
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
    return ReadValue(Node(), value, xml_value_text::ParseInt);
}

bool CXMLNode::GetUInt(std::uint32_t& value) const {
    return ReadValue(Node(), value, xml_value_text::ParseUInt);
}

bool CXMLNode::GetByte(std::uint8_t& value) const {
    return ReadValue(Node(), value, [](std::string_view text) -> std::optional<std::uint8_t> {
        const auto whole = xml_value_text::ParseUInt(text);
        if (!whole) {
            return std::nullopt;
        }
        return static_cast<std::uint8_t>(*whole & 0xFFu);
    });
}

bool CXMLNode::GetDouble(double& value) const {
    return ReadValue(Node(), value, xml_value_text::ParseDouble);
}

bool CXMLNode::GetBool(bool& value) const {
    return ReadValue(Node(), value, xml_value_text::ParseBool);
}

bool CXMLNode::SetString(QStringView value) {
    return SetText(utf_transcode::ToUtf8(value));
}

bool CXMLNode::SetString(std::string_view value) {
    std::string storage;
    const std::optional<std::string_view> text = xml_value_text::StoredText(value, storage);
    return text && SetText(*text);
}

bool CXMLNode::SetUInt(std::uint32_t value) {
    std::array<char, xml_value_text::kNumberTextSize> buffer;
    return SetText(xml_value_text::FormatUIntInto(value, buffer));
}

bool CXMLNode::SetDouble(double value) {
    std::array<char, xml_value_text::kNumberTextSize> buffer;
    const auto text = xml_value_text::FormatDoubleInto(value, buffer);
    return text && SetText(*text);
}

bool CXMLNode::SetBool(bool value) {
    return SetText(xml_value_text::FormatBool(value));
}

bool CXMLNode::SetText(std::string_view utf8) {
    if (!m_pNode || utf8.find('\0') != std::string_view::npos) {
        return false;
    }
    // A new element, as the writer sets them, has nothing to replace.
    if (Node().first_child()) {
        if (HasChildElement(Node())) {
            return false;
        }
        while (const pugi::xml_node child = Node().first_child()) {
            Node().remove_child(child);
        }
    }
    if (*Node().value() != '\0') {
        // Text kept on a parsed element; with no text children left, the element's text
        // is its own value, which this empties.
        Node().text().set("");
    }
    if (utf8.empty()) {
        return true;
    }
    pugi::xml_node text = Node().append_child(pugi::node_pcdata);
    return text && text.set_value(utf8.data(), utf8.size());
}
