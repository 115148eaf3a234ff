#include "xml/xml_file.h"

#include "xml/file_problem.h"
#include "xml/file_replace.h"
#include "xml/utf_transcode.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <string_view>

namespace {

// White space between elements is kept too, so that a value of blanks only survives.
// Text that opens an element is kept on the element itself rather than in a node of its
// own: a profile's values are then read without a second node each.
constexpr unsigned int kParseOptions =
    pugi::parse_default | pugi::parse_ws_pcdata | pugi::parse_embed_pcdata;
constexpr unsigned int kFormatOptions = pugi::format_raw | pugi::format_no_declaration;

constexpr qsizetype kReadChunk = 64 * 1024;

class StringWriter final : public pugi::xml_writer {
public:
    explicit StringWriter(std::string& out) : m_out(out) {}

    void write(const void* data, std::size_t size) override {
        // pugixml writes a carriage return in character data as it is, and reading folds
        // it into a line feed; as a reference it survives. Nothing else we write can
        // hold one: names cannot, attribute values are escaped already.
        std::string_view chunk(static_cast<const char*>(data), size);
        for (std::size_t pos; (pos = chunk.find('\r')) != std::string_view::npos;) {
            m_out.append(chunk.substr(0, pos));
            m_out.append("&#13;");
            chunk.remove_prefix(pos + 1);
        }
        m_out.append(chunk);
    }

private:
    std::string& m_out;
};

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
    return Unreadable(FileProblem::TooLarge, "larger than " +
                                                 std::to_string(CXMLFile::kMaxFileSize /
                                                                (1024 * 1024)) +
                                                 " MiB");
}

XMLLoadResult ParseInto(pugi::xml_document& doc, const void* data, std::size_t size) {
    const pugi::xml_parse_result parsed = doc.load_buffer(data, size, kParseOptions);
    if (!parsed) {
        const SourcePosition where = LocateError(data, size, parsed.encoding, parsed.offset);
        XMLLoadResult result =
            Failure(XMLLoadStatus::NotWellFormed, "line " + std::to_string(where.line) +
                                                      ", column " + std::to_string(where.column) +
                                                      ": " + parsed.description());
        result.offset = where.offset;
        result.line = where.line;
        result.column = where.column;
        return result;
    }
    // pugixml accepts several top-level elements; XML does not.
    const auto elements = std::count_if(doc.begin(), doc.end(), [](pugi::xml_node node) {
        return node.type() == pugi::node_element;
    });
    if (elements > 1) {
        return Failure(XMLLoadStatus::NotWellFormed, "more than one document element");
    }
    return {};
}

} // namespace

CXMLFile::CXMLFile() = default;

CXMLFile::~CXMLFile() = default;

XMLLoadResult CXMLFile::Load(const QString& path) {
    // Opening a FIFO for reading would wait for a writer: refuse what is no plain file.
    if (const QFileInfo info(path); info.exists() && !info.isFile()) {
        return Unreadable(FileProblem::NotRegularFile,
                          info.isDir() ? "is a directory" : "not a regular file");
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return Unreadable(ProblemOpeningToRead(path), file.errorString().toStdString());
    }
    // The size is checked before reading, and reading stops one byte past the limit, so
    // a huge file or a device without end is never read whole.
    const qint64 expected = file.isSequential() ? 0 : file.size();
    if (expected > static_cast<qint64>(kMaxFileSize)) {
        return TooLarge();
    }
    constexpr auto kReadLimit = static_cast<qsizetype>(kMaxFileSize) + 1;
    QByteArray bytes(std::min<qsizetype>(std::max<qsizetype>(expected + 1, kReadChunk), kReadLimit),
                     Qt::Uninitialized);
    qsizetype used = 0;
    for (;;) {
        if (used == bytes.size()) {
            if (used >= kReadLimit) {
                break;
            }
            bytes.resize(std::min<qsizetype>(used * 2, kReadLimit));
        }
        const qint64 got = file.read(bytes.data() + used, bytes.size() - used);
        if (got < 0) {
            return Unreadable(FileProblem::Other, file.errorString().toStdString());
        }
        if (got == 0) {
            break;
        }
        used += static_cast<qsizetype>(got);
    }
    XMLLoadResult result = Parse(bytes.constData(), static_cast<std::size_t>(used));
    if (result) {
        m_szPath = path;
    }
    return result;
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

XMLSaveResult CXMLFile::Save() const {
    if (m_szPath.isEmpty()) {
        return XMLSaveResult{false, "no file was loaded, so there is no path to save to"};
    }
    return Save(m_szPath);
}

XMLSaveResult CXMLFile::Save(const QString& path) const {
    return ReplaceFileWith(path, Serialize());
}

std::string CXMLFile::Serialize() const {
    std::string out;
    StringWriter writer(out);
    m_doc.save(writer, "", kFormatOptions, pugi::encoding_utf8);
    return out;
}

std::unique_ptr<CXMLNode> CXMLFile::GetRoot() const {
    const pugi::xml_node root = m_doc.document_element();
    if (!root || std::string_view(root.name()) != kRootName) {
        return nullptr;
    }
    return std::make_unique<CXMLNode>(root);
}

std::unique_ptr<CXMLNode> CXMLFile::CreateRoot() {
    auto& holder = m_detached.emplace_back(std::make_unique<pugi::xml_document>());
    pugi::xml_node root = holder->append_child(kRootName);
    return root ? std::make_unique<CXMLNode>(root) : nullptr;
}

std::unique_ptr<CXMLNode> CXMLFile::AppendChild(const CXMLNode* node) {
    if (node == nullptr || !node->m_pNode || m_doc.document_element()) {
        return nullptr;
    }
    const pugi::xml_node element = node->Node();
    // The usual case, a detached root alone in its holder, moves over whole: no copy, and
    // the handles on its elements stay valid.
    if (!m_doc.first_child() && element.parent() == element.root() &&
        !element.previous_sibling() && !element.next_sibling()) {
        for (auto& holder : m_detached) {
            if (element.root() == *holder) {
                m_doc = std::move(*holder);
                return std::make_unique<CXMLNode>(element);
            }
        }
    }
    const pugi::xml_node copy = m_doc.append_copy(element);
    return copy ? std::make_unique<CXMLNode>(copy) : nullptr;
}
