/*
 * Builds an XML document by appending to one string in call order, so nothing written is
 * revisited. A start tag is left without its ">" until the next call shows whether the element
 * gets content; CloseStartTag supplies it, or EndElement and Finish turn the tag into "/>". Values
 * become text through xml_value_text and pass AppendEscaped, while names go out unchecked. Save
 * ends the document with Finish, checks its size and hands it to the file layer.
 */
#include "xml/xml_writer.h"

#include "words/words.h"
#include "xml/xml_file.h"
#include "xml/xml_value_text.h"

#include <array>
#include <string>

namespace {

// A profile is somewhat under a kilobyte; one reservation then serves the whole document.
constexpr std::size_t kTypicalSize = 1024;

// How character data is written: the three markup characters as entity references, and
// the carriage return as a character reference, so that reading does not fold it into a
// line feed. Every other byte is copied; the controls XML forbids never get here.
constexpr std::array<std::string_view, 128> kEscapes = [] {
    std::array<std::string_view, 128> escapes{};
    escapes['\r'] = "&#13;";
    escapes['&'] = "&amp;";
    escapes['<'] = "&lt;";
    escapes['>'] = "&gt;";
    return escapes;
}();

// The cast keeps bytes from 0x80 up out of negative indexes; they lie beyond the table, so
// multi-byte UTF-8 sequences are copied unchanged.
std::string_view EscapeOf(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte < kEscapes.size() ? kEscapes[byte] : std::string_view();
}

} // namespace

CXMLWriter::CXMLWriter(std::string_view rootName) {
    m_out.reserve(kTypicalSize);
    m_open[0] = rootName;
    m_out += '<';
    m_out += rootName;
    m_startTagOpen = true;
}

bool CXMLWriter::StartElement(std::string_view name) {
    if (m_depth == kMaxDepth) {
        return false;
    }
    CloseStartTag();
    m_out += '<';
    m_out += name;
    // Slot 0 belongs to the document element, hence the increment first: the first child is stored
    // at index 1 and the deepest at kMaxDepth, the array's last slot.
    m_open[++m_depth] = name;
    m_startTagOpen = true;
    return true;
}

void CXMLWriter::EndElement() {
    // The document element, at depth 0, is left for Finish to close, so a surplus call changes
    // nothing.
    if (m_depth == 0) {
        return;
    }
    if (m_startTagOpen) {
        m_out += "/>";
        m_startTagOpen = false;
    } else {
        m_out += "</";
        m_out += m_open[m_depth];
        m_out += '>';
    }
    --m_depth;
}

TextStored CXMLWriter::StringElement(std::string_view name, std::string_view utf8) {
    std::string storage;
    const std::optional<std::string_view> text = xml_value_text::StoredText(utf8, storage);
    TextElement(name, text.value_or(std::string_view()));
    if (!text) {
        return TextStored::Refused;
    }
    // StoredText returns a view of the very input when nothing had to change and a view of storage
    // otherwise, so comparing the addresses tells the two apart without comparing text.
    return text->data() == utf8.data() ? TextStored::AsGiven : TextStored::Replaced;
}

bool CXMLWriter::UIntElement(std::string_view name, std::uint32_t value) {
    std::array<char, xml_value_text::kNumberTextSize> buffer;
    TextElement(name, xml_value_text::FormatUIntInto(value, buffer));
    return true;
}

bool CXMLWriter::DoubleElement(std::string_view name, double value) {
    std::array<char, xml_value_text::kNumberTextSize> buffer;
    const std::optional<std::string_view> text = xml_value_text::FormatDoubleInto(value, buffer);
    TextElement(name, text.value_or(std::string_view()));
    return text.has_value();
}

bool CXMLWriter::BoolElement(std::string_view name, bool value) {
    TextElement(name, xml_value_text::FormatBool(value));
    return true;
}

std::string CXMLWriter::Finish() {
    while (m_depth > 0) {
        EndElement();
    }
    if (m_startTagOpen) {
        m_out += "/>";
    } else {
        m_out += "</";
        m_out += m_open[0];
        m_out += '>';
    }
    m_startTagOpen = false;
    return std::move(m_out);
}

FileSaveResult CXMLWriter::Save(const std::string& nativePath) {
    // The move in Finish empties the writer, so a second Save would have no document left to
    // write.
    const std::string document = Finish();
    // A file the reader would refuse is not written at all.
    if (document.size() > CXMLFile::kMaxFileSize) {
        return {false,
                WordsWith({QT_TRANSLATE_NOOP("Calvaro", "文件将大于 %1 MiB，超出了可读取的大小")},
                          {std::to_string(CXMLFile::kMaxFileSize / (1024 * 1024))}),
                FileProblem::TooLarge};
    }
    return file_system::ReplaceFile(nativePath, document);
}

void CXMLWriter::CloseStartTag() {
    if (m_startTagOpen) {
        m_out += '>';
        m_startTagOpen = false;
    }
}

void CXMLWriter::TextElement(std::string_view name, std::string_view text) {
    CloseStartTag();
    m_out += '<';
    m_out += name;
    if (text.empty()) {
        m_out += "/>";
        return;
    }
    m_out += '>';
    AppendEscaped(text);
    m_out += "</";
    m_out += name;
    m_out += '>';
}

void CXMLWriter::AppendEscaped(std::string_view text) {
    // Start of the run not yet written. For "a<b" the "<" at index 1 flushes "a", appends "&lt;"
    // and sets this to 2; the final append then adds "b".
    std::size_t copied = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const std::string_view escape = EscapeOf(text[i]);
        if (!escape.empty()) {
            m_out.append(text, copied, i - copied);
            m_out += escape;
            copied = i + 1;
        }
    }
    m_out.append(text, copied);
}
