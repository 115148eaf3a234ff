#pragma once

#include <cstddef>
#include <cstdint>
#include <pugixml.hpp>
#include <string>
#include <string_view>

// A handle on one element of a CXMLFile's document: a cheap value, copying it designates
// the same element, and a default one is the null handle. Handles must not outlive their
// document, nor a Load that replaces its tree.
//
// A value is the element's text content: the character data of the element and all its
// descendants, in document order, white space kept as it stands.
class CXMLNode {
public:
    CXMLNode() = default;
    explicit CXMLNode(pugi::xml_node node);

    explicit operator bool() const { return m_pNode != nullptr; }

    // The first child element with this name (UTF-8) in document order; grandchildren are
    // not looked at. Null when there is none.
    CXMLNode FindChild(std::string_view name) const;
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

    // A getter writes its argument only when it returns true.
    // As UTF-8; each ill-formed sequence in the document becomes U+FFFD.
    bool GetString(std::string& value) const;
    bool GetInt(std::int32_t& value) const;
    bool GetUInt(std::uint32_t& value) const;
    bool GetByte(std::uint8_t& value) const; // GetUInt's low 8 bits: "300" gives 44
    bool GetDouble(double& value) const;
    bool GetBool(bool& value) const;

private:
    pugi::xml_node Node() const { return pugi::xml_node(m_pNode); }

    // The node itself rather than pugixml's wrapper, whose every operation, even making
    // a null one, is a call into the library.
    pugi::xml_node_struct* m_pNode = nullptr;
};
