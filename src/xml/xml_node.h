#pragma once

#include <QString>
#include <QStringView>
#include <cstdint>
#include <memory>
#include <pugixml.hpp>

// A handle on one element of a CXMLFile's document. Destroying the handle leaves the
// element in place; several handles may designate one element. Handles must not outlive
// their document, nor a Load that replaces its tree.
//
// A value is the element's text content: the character data of the element and all its
// descendants, in document order, white space kept as it stands.
class CXMLNode {
public:
    explicit CXMLNode(pugi::xml_node node);
    virtual ~CXMLNode();
    CXMLNode(const CXMLNode&) = delete;
    CXMLNode& operator=(const CXMLNode&) = delete;

    // The first child element with this name in document order; grandchildren are not
    // looked at. Null when there is none.
    std::unique_ptr<CXMLNode> FindChild(QStringView name) const;
    // FindChild, or else a new element of that name appended as the last child. Null when
    // the name is not a valid XML element name.
    std::unique_ptr<CXMLNode> FindOrCreateChild(QStringView name);
    // Appends child as the last child element: moved within one document, copied from
    // another (the returned handle designates the copy). Null when child is null, or when
    // it is this element or one of its ancestors.
    std::unique_ptr<CXMLNode> AppendChild(const CXMLNode* child);

    // A getter writes its argument only when it returns true.
    bool GetString(QString& value) const;
    bool GetInt(std::int32_t& value) const;
    bool GetUInt(std::uint32_t& value) const;
    bool GetByte(std::uint8_t& value) const; // GetUInt's low 8 bits: "300" gives 44
    bool GetDouble(double& value) const;
    bool GetBool(bool& value) const;

    // A setter makes the value's text form the element's only content. It refuses, and
    // changes nothing, for an element that holds child elements (their handles would
    // dangle), for text holding U+0000 (XML cannot carry it) and for infinities and NaN.
    bool SetString(QStringView value);
    bool SetUInt(std::uint32_t value);
    bool SetDouble(double value);
    bool SetBool(bool value);

private:
    friend class CXMLFile;

    bool SetText(std::string_view utf8);

    pugi::xml_node m_pNode;
};
