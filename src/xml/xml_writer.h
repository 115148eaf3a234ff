#pragma once

#include "xml/xml_result.h"

#include <QString>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Writes a document front to back, straight into its bytes, for a writer that knows its
// tree in document order. The result is byte for byte what CXMLFile::Serialize gives for
// the same tree built with CXMLNode, values set with the same setters: UTF-8 without
// byte-order mark, declaration or indentation, "<Name/>" for an element without content.
//
// Names are the caller's: each is a non-empty ASCII XML name (CXMLNode::IsAsciiName,
// checked where the names are fixed) and stays valid until its element is closed.
class CXMLWriter {
public:
    // Deepest nesting below the document element.
    static constexpr std::size_t kMaxDepth = 16;

    // Opens the document element "Profile".
    CXMLWriter();

    // Opens a child element of the innermost open one. With kMaxDepth elements open below
    // the document element already, writes nothing and returns false.
    bool StartElement(std::string_view name);
    // Closes the innermost open element below the document element, if there is one.
    void EndElement();

    // A child element holding one value, as CXMLNode's setters store it. A value they
    // refuse (text holding U+0000, an infinity or NaN) leaves the element empty, as it
    // leaves a new element, and returns false.
    bool StringElement(std::string_view name, std::string_view utf8);
    bool UIntElement(std::string_view name, std::uint32_t value);
    bool DoubleElement(std::string_view name, double value);
    bool BoolElement(std::string_view name, bool value);

    // Closes what is open, the document element last, and hands over the document; the
    // writer is spent then.
    std::string Finish();
    // Finish, and replace the file at path with the document as CXMLFile::Save does.
    XMLSaveResult Save(const QString& path);

private:
    void CloseStartTag();
    void TextElement(std::string_view name, std::string_view text);
    void AppendEscaped(std::string_view text);

    std::string m_out;
    // m_open[1..m_depth] name the open elements below the document element.
    std::array<std::string_view, kMaxDepth + 1> m_open{};
    std::size_t m_depth = 0;
    // The innermost element's start tag still lacks its ">": it may yet end as "/>".
    bool m_startTagOpen = false;
};
