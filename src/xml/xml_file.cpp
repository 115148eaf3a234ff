#include "xml/xml_file.h"

#include "fs/file_reason_text.h"
#include "fs/file_system.h"
#include "words/words.h"
#include "xml/utf_transcode.h"

#include <algorithm>
#include <optional>
#include <string_view>

namespace {

// White space between elements is kept too, so that a value of blanks only survives.
// Text that opens an element is kept on the element itself rather than in a node of its
// own: a profile's values are then read without a second node each.
constexpr unsigned int kParseOptions =
    pugi::parse_default | pugi::parse_ws_pcdata | pugi::parse_embed_pcdata;
struct SourcePosition {
    std::ptrdiff_t offset = -1;
    std::size_t line = 0;
    std::size_t column = 0;
};

struct Decoded {
    char32_t cp;
    std::size_t sourceBytes;
};

// One character of the source in pugixml's detected encoding. Ill-formed input only
// needs to advance; its exact length in the parsed text does not matter much there.
Decoded DecodeSource(const unsigned char* data, std::size_t size, pugi::xml_encoding encoding) {
    const auto unit16 = [&](std::size_t i) {
        return encoding == pugi::encoding_utf16_le
                   ? static_cast<char16_t>(data[i] | (data[i + 1] << 8))
                   : static_cast<char16_t>((data[i] << 8) | data[i + 1]);
    };
    switch (encoding) {
    case pugi::encoding_utf16_le:
    case pugi::encoding_utf16_be: {
        if (size < 2) {
            return {utf_transcode::kReplacement, size};
        }
        const char16_t units[2] = {unit16(0), size >= 4 ? unit16(2) : char16_t{0}};
        qsizetype pos = 0;
        const char32_t cp = utf_transcode::DecodeUtf16(QStringView(units, size >= 4 ? 2 : 1), pos);
        return {cp, static_cast<std::size_t>(pos) * 2};
    }
    case pugi::encoding_utf32_le:
    case pugi::encoding_utf32_be: {
        if (size < 4) {
            return {utf_transcode::kReplacement, size};
        }
        const bool le = encoding == pugi::encoding_utf32_le;
        char32_t cp = 0;
        for (std::size_t i = 0; i < 4; ++i) {
            cp = (cp << 8) | data[le ? 3 - i : i];
        }
        return {cp, 4};
    }
    case pugi::encoding_latin1:
        return {data[0], 1};
    default: {
        std::size_t pos = 0;
        const std::string_view text(reinterpret_cast<const char*>(data),
                                    std::min<std::size_t>(size, 4));
        const char32_t cp = utf_transcode::DecodeUtf8(text, pos);
        return {cp, pos};
    }
    }
}

// pugixml reports the error offset in its UTF-8 text; for sources in other encodings we
// walk the source, counting what each character became, to find the line and column.
SourcePosition LocateError(const void* data, std::size_t size, pugi::xml_encoding encoding,
                           std::ptrdiff_t parsedOffset) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    const bool utf8 = encoding == pugi::encoding_utf8;
    SourcePosition position{0, 1, 1};
    std::size_t parsed = 0;
    std::size_t source = 0;
    constexpr char32_t kByteOrderMark = 0xFEFF;
    if (size > 0) {
        // A byte-order mark is no character of the text; it takes no column.
        const Decoded first = DecodeSource(bytes, size, encoding);
        if (first.cp == kByteOrderMark) {
            source = first.sourceBytes;
            parsed = utf8 ? first.sourceBytes : utf_transcode::Utf8Length(first.cp);
        }
    }
    while (source < size && parsed < static_cast<std::size_t>(parsedOffset)) {
        const Decoded next = DecodeSource(bytes + source, size - source, encoding);
        source += next.sourceBytes;
        parsed += utf8 ? next.sourceBytes : utf_transcode::Utf8Length(next.cp);
        if (next.cp == '\n') {
            ++position.line;
            position.column = 1;
        } else {
            ++position.column;
        }
    }
    position.offset = static_cast<std::ptrdiff_t>(source);
    return position;
}

XMLLoadResult Failure(XMLLoadStatus status, std::string description) {
    XMLLoadResult result;
    result.status = status;
    result.description = std::move(description);
    return result;
}

XMLLoadResult Unreadable(FileProblem problem, std::string description) {
    XMLLoadResult result = Failure(XMLLoadStatus::NotReadable, std::move(description));
    result.problem = problem;
    return result;
}

XMLLoadResult TooLarge() {
    return Unreadable(FileProblem::TooLarge,
                      WordsWith({QT_TRANSLATE_NOOP("Calvaro", "大于 %1 MiB")},
                                {std::to_string(CXMLFile::kMaxFileSize / (1024 * 1024))}));
}

XMLLoadResult NotWellFormedAt(const void* data, std::size_t size, pugi::xml_encoding encoding,
                              std::ptrdiff_t parsedOffset, const std::string& description,
                              int status) {
    const SourcePosition where = LocateError(data, size, encoding, parsedOffset);
    XMLLoadResult result =
        Failure(XMLLoadStatus::NotWellFormed,
                WordsWith({QT_TRANSLATE_NOOP("Calvaro", "第 %1 行，第 %2 列：%3")},
                          {std::to_string(where.line), std::to_string(where.column), description}));
    result.offset = where.offset;
    result.line = where.line;
    result.column = where.column;
    result.parseStatus = status;
    return result;
}

XMLLoadResult ParseInto(pugi::xml_document& doc, const void* data, std::size_t size) {
    const pugi::xml_parse_result parsed = doc.load_buffer(data, size, kParseOptions);
    // Not a fault of the document: the same file may read well another time.
    if (parsed.status == pugi::status_out_of_memory) {
        return Unreadable(FileProblem::OutOfMemory, WordsWith(file_system::kNotEnoughMemory));
    }
    if (!parsed) {
        return NotWellFormedAt(data, size, parsed.encoding, parsed.offset, parsed.description(),
                               static_cast<int>(parsed.status));
    }
    // pugixml accepts several top-level elements; XML does not. The document goes wrong
    // where the second one starts (offset_debug gives its name, just after the "<").
    const auto isElement = [](pugi::xml_node node) { return node.type() == pugi::node_element; };
    const auto first = std::find_if(doc.begin(), doc.end(), isElement);
    const auto second =
        first == doc.end() ? doc.end() : std::find_if(std::next(first), doc.end(), isElement);
    if (second != doc.end()) {
        return NotWellFormedAt(data, size, parsed.encoding,
                               std::max<std::ptrdiff_t>(0, second->offset_debug() - 1),
                               "more than one document element", kSecondDocumentElement);
    }
    return {};
}

} // namespace

CXMLFile::CXMLFile() = default;

CXMLFile::~CXMLFile() = default;

XMLLoadResult CXMLFile::Load(const std::string& nativePath, std::vector<char>& buffer) {
    FileRefusal refusal;
    const std::optional<std::size_t> size =
        file_system::ReadRegularFile(nativePath, kMaxFileSize, buffer, refusal);
    if (!size) {
        return Unreadable(refusal.problem, std::move(refusal.reason));
    }
    // A size past the limit was not read; it only says the file is too large.
    if (*size > kMaxFileSize) {
        return TooLarge();
    }
    return Parse(buffer.data(), *size);
}

XMLLoadResult CXMLFile::Load(const std::string& nativePath) {
    std::vector<char> buffer;
    return Load(nativePath, buffer);
}

XMLLoadResult CXMLFile::LoadFromMemory(const void* data, std::size_t size) {
    return Parse(data, size);
}

XMLLoadResult CXMLFile::Parse(const void* data, std::size_t size) {
    if (size > kMaxFileSize) {
        return TooLarge();
    }
    // A document without nodes, as every fresh one, is parsed into directly; a tree that
    // must survive a failure is left alone until another document has parsed.
    if (!m_doc.first_child()) {
        XMLLoadResult result = ParseInto(m_doc, data, size);
        if (!result) {
            m_doc.reset();
        }
        return result;
    }
    pugi::xml_document doc;
    XMLLoadResult result = ParseInto(doc, data, size);
    if (result) {
        m_doc = std::move(doc);
    }
    return result;
}

CXMLNode CXMLFile::GetRoot(std::string_view name) const {
    const pugi::xml_node root = m_doc.document_element();
    return root && std::string_view(root.name()) == name ? CXMLNode(root) : CXMLNode();
}
