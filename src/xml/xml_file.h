#pragma once

#include "xml/xml_node.h"
#include "xml/xml_result.h"

#include <cstddef>
#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <vector>

// One XML document, made for one read. Every element handle it gives out must be
// destroyed before it is.
//
// Reads UTF-8 (with or without byte-order mark) and UTF-16 with a byte-order mark, with
// or without declaration. Expands no entity besides the five predefined ones and
// character references, reads nothing external.
class CXMLFile {
public:
    // Larger files are refused unread.
    static constexpr std::size_t kMaxFileSize = std::size_t{16} * 1024 * 1024;

    CXMLFile();
    virtual ~CXMLFile();
    CXMLFile(const CXMLFile&) = delete;
    CXMLFile& operator=(const CXMLFile&) = delete;

    // Replaces the tree only on success (which invalidates handles on the old tree).
    // path is in the file system's own bytes; anything but a regular file is refused at
    // once. buffer holds the bytes read and may be reused across loads.
    XMLLoadResult Load(const std::string& nativePath, std::vector<char>& buffer);
    XMLLoadResult Load(const std::string& nativePath);
    // As Load, from bytes.
    XMLLoadResult LoadFromMemory(const void* data, std::size_t size);

    // The document element when it has this name, else the null handle.
    CXMLNode GetRoot(std::string_view name) const;

private:
    XMLLoadResult Parse(const void* data, std::size_t size);

    // Held by value: a document read is one, not worth a heap block.
    pugi::xml_document m_doc;
};
