#pragma once

#include <QString>
#include <QStringView>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <pugixml.hpp>
#include <string>
#include <string_view>

// A handle on one element of a CXMLFile's document. Destroying the handle leaves the
// element in place; several handles may designate one element. Handles must not outlive
// their document, nor a Load that replaces its tree.
//
// A value is the element's text content: the character data of the element and all its
// descendants, in document order, white space kept as it stands.
//
// A handle is a cheap value: copying it designates the same element, and a default one
// is the null handle. The UTF-8 overloads, which the profile reader uses, hand
// out such values; the UTF-16 ones hand out owned handles, null for none.
class CXMLNode {
public:
    CXMLNode() = default;
    explicit CXMLNode(pugi::xml_node node);

    explicit operator bool() const { return m_pNode != nullptr; }

    // The first child element with this name in document order; grandchildren are not
    // looked at. Null when there is none.
    std::unique_ptr<CXMLNode> FindChild(QStringView name) const;
    CXMLNode FindChild(std::string_view name) const;
    // FindChild, or else a new element of that name appended as the last child. Null when
    // the name is not a valid XML element name.
    std::unique_ptr<CXMLNode> FindOrCreateChild(QStringView name);
    // Whether name is an XML name made of ASCII characters alone; usable at compile time,
    // so that names fixed in the program are checked once, there.
    static constexpr bool IsAsciiName(std::string_view name) {
        const auto start = [](char c) {
            return c == ':' || c == '_' || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        };
        const auto follow = [&start](char c) {
            return start(c) || c == '-' || c == '.' || (c >= '0' && c <= '9');
        };
        for (std::size_t i = 0; i < name.size(); ++i) {
            if (!(i == 0 ? start(name[i]) : follow(name[i]))) {
                return false;
            }
        }
        return !name.empty();
    }
    // Appends child as the last child element: moved within one document, copied from
    // another (the returned handle designates the copy). Null when child is null, or when
    // it is this element or one of its ancestors.
    std::unique_ptr<CXMLNode> AppendChild(const CXMLNode* child);

    // A getter writes its argument only when it returns true.
    bool GetString(QString& value) const;
    // As UTF-8; each ill-formed sequence in the document becomes U+FFFD, as in UTF-16.
    bool GetString(std::string& value) const;
    bool GetInt(std::int32_t& value) const;
    bool GetUInt(std::uint32_t& value) const;
    bool GetByte(std::uint8_t& value) const; // GetUInt's low 8 bits: "300" gives 44
    bool GetDouble(double& value) const;
    bool GetBool(bool& value) const;

    // A setter makes the value's text form the element's only content. It refuses, and
    // changes nothing, for an element that holds child elements (their handles would
    // dangle), for text holding U+0000 (XML cannot carry it) and for infinities and NaN.
    bool SetString(QStringView value);
    // From UTF-8; each ill-formed sequence is stored as U+FFFD, as the UTF-16 text would be.
    bool SetString(std::string_view value);
    bool SetUInt(std::uint32_t value);
    bool SetDouble(double value);
    bool SetBool(bool value);

private:
    friend class CXMLFile;

    bool SetText(std::string_view utf8);
    pugi::xml_node Node() const { return pugi::xml_node(m_pNode); }

    // The node itself rather than pugixml's wrapper, whose every operation, even making
    // a null one, is a call into the library.
    pugi::xml_node_struct* m_pNode = nullptr;
};
