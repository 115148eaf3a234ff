#pragma once

#include "xml/xml_node.h"
#include "xml/xml_result.h"

#include <QString>
#include <cstddef>
#include <memory>
#include <pugixml.hpp>
#include <string>
#include <vector>

// One XML document and the path of the file it was last loaded from. Made for one read
// or one write; every element handle it gives out must be destroyed before it is.
//
// Reads UTF-8 (with or without byte-order mark) and UTF-16 with a byte-order mark, with
// or without declaration. Expands no entity besides the five predefined ones and
// character references, reads nothing external. Writes UTF-8 without byte-order mark,
// declaration or indentation; an element without content is written as "<Name/>".
class CXMLFile {
public:
    // Larger files are refused unread.
    static constexpr std::size_t kMaxFileSize = std::size_t{16} * 1024 * 1024;
    // The name of every document element this layer reads or makes.
    static constexpr char kRootName[] = "Profile";

    CXMLFile();
    virtual ~CXMLFile();
    CXMLFile(const CXMLFile&) = delete;
    CXMLFile& operator=(const CXMLFile&) = delete;

    // Replaces the tree only on success (which invalidates handles on the old tree) and
    // then remembers path; on failure tree and remembered path stay as they were.
    XMLLoadResult Load(const QString& path);
    // As Load, from bytes; the remembered path is left alone.
    XMLLoadResult LoadFromMemory(const void* data, std::size_t size);

    // Replaces the file atomically: on failure an existing file is left byte-identical
    // and no temporary file remains. Saving through a symbolic link replaces the link's
    // target. Save() uses the remembered path and fails when there is none.
    XMLSaveResult Save() const;
    XMLSaveResult Save(const QString& path) const;
    // The exact bytes Save writes.
    std::string Serialize() const;

    const QString& Path() const { return m_szPath; }

    // The document element when it is named "Profile", else null.
    std::unique_ptr<CXMLNode> GetRoot() const;
    // A new element "Profile" that is not part of the document until AppendChild.
    std::unique_ptr<CXMLNode> CreateRoot();
    // Appends node's element as the last child of the document; for a detached root from
    // CreateRoot on a document without elements, this makes it the document element.
    // Null when node is null or the document already has a document element.
    std::unique_ptr<CXMLNode> AppendChild(const CXMLNode* node);

private:
    XMLLoadResult Parse(const void* data, std::size_t size);

    // Held by value: a profile read or written is one document, not worth a heap block.
    pugi::xml_document m_doc;
    QString m_szPath;
    // Each detached root lives in a document of its own until it is appended.
    std::vector<std::unique_ptr<pugi::xml_document>> m_detached;
};
