#pragma once

#include "fs/file_system.h"
#include "xml/xml_result.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// How a text value went into the document.
enum class TextStored {
    AsGiven,
    Replaced, // ill-formed UTF-8 or characters XML forbids became U+FFFD
    Refused   // it held U+0000: the element was left empty
};

// Writes a document front to back, straight into its bytes, for a writer that knows its
// tree in document order. UTF-8 without byte-order mark, declaration or indentation,
// "<Name/>" for an element without content; whatever it writes is well-formed XML 1.0.
//
// Names are the caller's: each is a non-empty ASCII XML name (CXMLNode::IsAsciiName,
// checked where the names are fixed) and stays valid until its element is closed.
class CXMLWriter {
public:
    // Deepest nesting below the document element.
    static constexpr std::size_t kMaxDepth = 16;

    // Opens the document element.
    explicit CXMLWriter(std::string_view rootName);

    // Opens a child element of the innermost open one. With kMaxDepth elements open below
    // the document element already, writes nothing and returns false.
    bool StartElement(std::string_view name);
    // Closes the innermost open element below the document element, if there is one.
    void EndElement();

    // A child element holding one value, as xml_value_text forms it. A value that has no
    // text form there (text holding U+0000, an infinity or NaN) leaves the element empty
    // and returns false or Refused.
    TextStored StringElement(std::string_view name, std::string_view utf8);
    bool UIntElement(std::string_view name, std::uint32_t value);
    bool DoubleElement(std::string_view name, double value);
    bool BoolElement(std::string_view name, bool value);

    // Closes what is open, the document element last, and hands over the document; the
    // writer is spent then.
    std::string Finish();
    // Finish, and replace the file at path (the file system's bytes) with the document
    // as file_system::ReplaceFile does; a document larger than CXMLFile reads is refused
    // and nothing is written.
    FileSaveResult Save(const std::string& nativePath);

private:
    void CloseStartTag();
    void TextElement(std::string_view name, std::string_view text);
    void AppendEscaped(std::string_view text);

    std::string m_out;
    // m_open[0] names the document element, m_open[1..m_depth] the open ones below it.
    std::array<std::string_view, kMaxDepth + 1> m_open{};
    std::size_t m_depth = 0;
    // The innermost element's start tag still lacks its ">": it may yet end as "/>".
    bool m_startTagOpen = false;
};
