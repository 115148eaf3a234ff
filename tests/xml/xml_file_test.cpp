/*
 * Loads XML documents from disk and from memory through CXMLFile and checks both the tree and the
 * XMLLoadResult. The fixture gives each test its own temporary folder for good, broken and odd
 * files, while tests without files pass bytes straight to LoadFromMemory. A failure is told by
 * status, by the kind of file problem and by a description, and for ill-formed XML also by line,
 * column and byte offset. The later tests push size and nesting to their limits. NameOf is the
 * common probe that shows which document the tree holds.
 */
#include "../support/test_files.h"
#include "xml/xml_file.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <string>
#include <string_view>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

namespace {

using test_files::WriteBytes;

constexpr std::string_view kSmallDocument = "<Profile><Name>x</Name></Profile>";

class XmlFileTest : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running without a folder.
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }

    // The name passes through QString, so it must be UTF-8; other bytes have to be appended to the
    // result.
    std::string Path(const char* name) const {
        return QDir(m_dir.path()).filePath(QString::fromUtf8(name)).toStdString();
    }
    bool Write(const std::string& path, std::string_view bytes) const {
        return WriteBytes(QString::fromStdString(path), bytes);
    }

    // Made anew for each test and removed with its contents when the fixture is destroyed.
    QTemporaryDir m_dir;
};

std::string NameOf(const CXMLFile& file) {
    const CXMLNode name = file.GetRoot("Profile").FindChild("Name");
    std::string text;
    return name && name.GetString(text) ? text : "<none>";
}

TEST_F(XmlFileTest, LoadReadsTheFile) {
    const std::string path = Path("a.epfx");
    ASSERT_TRUE(Write(path, kSmallDocument));
    CXMLFile file;
    EXPECT_TRUE(file.Load(path));
    EXPECT_EQ(NameOf(file), "x");
}

// A failed load keeps the tree of the last good one.
TEST_F(XmlFileTest, FailedLoadKeepsTheTree) {
    const std::string good = Path("good.epfx");
    ASSERT_TRUE(Write(good, kSmallDocument));
    // Name is closed by the wrong tag only after "y" has been read, so a tree replaced too early
    // would no longer give "x".
    ASSERT_TRUE(Write(Path("bad.epfx"), "<Profile><Name>y</Profile>"));
    ASSERT_TRUE(QDir(m_dir.path()).mkdir("folder.epfx"));
    struct Case {
        const char* name;
        XMLLoadStatus status;
        const char* description; // null: any, not empty
        FileProblem problem;
    };
    // The second name uses a regular file as if it were a folder. The system's reason differs from
    // that of a missing file, yet both count as Missing.
    const Case cases[] = {
        {"missing.epfx", XMLLoadStatus::NotReadable, "No such file or directory",
         FileProblem::Missing},
        {"good.epfx/x.epfx", XMLLoadStatus::NotReadable, "Not a directory", FileProblem::Missing},
        {"folder.epfx", XMLLoadStatus::NotReadable, "is a directory", FileProblem::NotRegularFile},
        {"bad.epfx", XMLLoadStatus::NotWellFormed, nullptr, FileProblem::None},
    };
    for (const Case& c : cases) {
        CXMLFile file;
        // Each case starts from a good tree of its own, so one failure cannot hide behind the case
        // before.
        ASSERT_TRUE(file.Load(good));
        const XMLLoadResult result = file.Load(Path(c.name));
        EXPECT_FALSE(result) << c.name;
        EXPECT_EQ(result.status, c.status) << c.name;
        if (c.description != nullptr) {
            EXPECT_EQ(result.description, c.description) << c.name;
        }
        EXPECT_FALSE(result.description.empty()) << c.name;
        EXPECT_EQ(result.problem, c.problem) << c.name;
        EXPECT_EQ(NameOf(file), "x") << c.name;
    }
}

// Nothing but a regular file is read, and nothing waits: a FIFO without a writer, a
// socket and devices are refused at once, each with what it is.
TEST_F(XmlFileTest, RefusesWhatIsNotARegularFileAtOnce) {
    if (!CALVARO_POSIX_FILES) {
        GTEST_SKIP() << "FIFOs, sockets and devices are told apart by the POSIX layer";
    }
    const std::string fifo = Path("fifo.epfx");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string socketPath = Path("socket.epfx");
    const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(listener, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // Strictly less, so that a terminating zero still fits. The copy below adds none and relies on
    // the address having been zeroed.
    ASSERT_LT(socketPath.size(), sizeof address.sun_path);
    socketPath.copy(address.sun_path, socketPath.size());
    // Binding is what creates the socket's entry in the folder; nothing has to listen on it for
    // the load to meet it.
    ASSERT_EQ(::bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    // Reading /dev/zero or /dev/urandom would not come to an end, and opening a FIFO for reading
    // normally blocks until a writer comes. The type therefore has to be settled before any such
    // wait.
    const std::string cases[][2] = {
        {fifo, "is a FIFO"},
        {socketPath, "is a socket"},
        {"/dev/null", "is a character device"},
        {"/dev/zero", "is a character device"},
        {"/dev/urandom", "is a character device"},
        {m_dir.path().toStdString(), "is a directory"},
    };
    for (const auto& [path, reason] : cases) {
        CXMLFile file;
        const XMLLoadResult result = file.Load(path);
        EXPECT_EQ(result.status, XMLLoadStatus::NotReadable) << path;
        EXPECT_EQ(result.description, reason) << path;
        EXPECT_EQ(result.problem, FileProblem::NotRegularFile) << path;
    }
    ::close(listener);
}

// A name is the file system's bytes: one that is not UTF-8 reaches that very file.
TEST_F(XmlFileTest, LoadsAFileWhoseNameIsNotUtf8) {
    if (!CALVARO_POSIX_FILES) {
        GTEST_SKIP() << "Qt names files by text";
    }
    // The FF byte is added after Path, because a trip through QString would turn it into U+FFFD
    // and so into the name of the other file written below.
    const std::string bad = Path("bad") + "\xFF.epfx";
    ASSERT_TRUE(test_files::WriteNativeBytes(bad, kSmallDocument));
    // Its name as Qt would decode it names another file, which does not exist.
    ASSERT_TRUE(Write(Path("bad\xEF\xBF\xBD.epfx"), "<Profile><Name>other</Name></Profile>"));
    CXMLFile file;
    ASSERT_TRUE(file.Load(bad));
    // "other" here would mean that the name had been decoded on its way to the file system.
    EXPECT_EQ(NameOf(file), "x");
    ::unlink(bad.c_str()); // Qt cannot name it to remove it
}

struct ErrorCase {
    const char* label;
    std::string bytes;
    std::size_t line;
    std::size_t column;    // in characters; a byte-order mark takes none
    std::ptrdiff_t offset; // in bytes of the data as given
};

// Writes each unit in the byte order asked for, whatever the order of the machine. It adds no
// byte-order mark; the texts bring their own U+FEFF.
std::string Utf16(std::u16string_view text, bool bigEndian) {
    std::string bytes;
    for (const char16_t unit : text) {
        const auto high = static_cast<char>(unit >> 8);
        const auto low = static_cast<char>(unit & 0xFF);
        bytes += bigEndian ? high : low;
        bytes += bigEndian ? low : high;
    }
    return bytes;
}

TEST(XmlFileErrorTest, NotWellFormedSaysWhere) {
    const ErrorCase cases[] = {
        {"UTF-8", "<Profile>\n<b></c></Profile>", 2, 6, 15},
        {"UTF-8 with BOM", "\xEF\xBB\xBF<Profile>\n<b></c></Profile>", 2, 6, 18},
        {"BOM on the error line", "\xEF\xBB\xBF<a></b>", 1, 6, 8},
        {"characters before", "<a>\n\xE5\x9F\xBA<b></c></a>", 2, 7, 12},
        {"UTF-16 LE", Utf16(u"\uFEFF<a>\n基<b></c></a>", false), 2, 7, 22},
        {"UTF-16 BE", Utf16(u"\uFEFF<a>\n基<b></c></a>", true), 2, 7, 22},
        // A second document element is wrong where it starts.
        {"second root", "<Profile/><Profile/>", 1, 11, 10},
        {"second root later", "<a>\n\xE5\x9F\xBA</a>\n <b/>", 3, 2, 13},
        {"second root in UTF-16", Utf16(u"\uFEFF<a>基</a>\n <b/>", true), 2, 2, 22},
    };
    for (const ErrorCase& c : cases) {
        CXMLFile file;
        const XMLLoadResult result = file.LoadFromMemory(c.bytes.data(), c.bytes.size());
        EXPECT_EQ(result.status, XMLLoadStatus::NotWellFormed) << c.label;
        EXPECT_NE(result.parseStatus, 0) << c.label;
        EXPECT_EQ(result.line, c.line) << c.label;
        EXPECT_EQ(result.column, c.column) << c.label;
        EXPECT_EQ(result.offset, c.offset) << c.label;
        // The description must carry the same position as the fields, since it is the text a
        // reader of the message gets.
        EXPECT_NE(result.description.find("line " + std::to_string(c.line) + ", column " +
                                          std::to_string(c.column)),
                  std::string::npos)
            << result.description;
    }
}

// The root's name is the caller's to ask for.
TEST(XmlFileDocumentTest, RootOnlyByItsName) {
    // A root under another name is still a successful load; only the lookup fails. Names are
    // compared with case, and an empty name finds nothing rather than whichever root there is.
    CXMLFile file;
    const std::string_view other = "<Settings><Name>x</Name></Settings>";
    ASSERT_TRUE(file.LoadFromMemory(other.data(), other.size()));
    EXPECT_FALSE(file.GetRoot("Profile"));
    EXPECT_FALSE(file.GetRoot("settings"));
    EXPECT_FALSE(file.GetRoot(""));
    const CXMLNode root = file.GetRoot("Settings");
    ASSERT_TRUE(root);
    std::string name;
    EXPECT_TRUE(root.FindChild("Name").GetString(name));
    EXPECT_EQ(name, "x");
}

TEST(XmlFileDocumentTest, RefusesWhatIsNotOneDocument) {
    // In order: no bytes, blanks only, two roots, a root left open, text without an element, and
    // tags that differ only in case.
    const std::string_view refused[] = {"",          "   ",       "<Profile/><Profile/>",
                                        "<Profile>", "text only", "<Profile></profile>"};
    for (const std::string_view bytes : refused) {
        CXMLFile file;
        const XMLLoadResult result = file.LoadFromMemory(bytes.data(), bytes.size());
        EXPECT_EQ(result.status, XMLLoadStatus::NotWellFormed) << bytes;
    }
}

TEST_F(XmlFileTest, RefusesFilesAboveTheLimitUnread) {
    std::string document(kSmallDocument);
    // The spaces follow the root element, where XML allows white space, so the padded document
    // stays well-formed and only its size is tested. One more space then takes it over the limit.
    document.resize(CXMLFile::kMaxFileSize, ' ');
    const std::string atLimit = Path("at-limit.epfx");
    ASSERT_TRUE(Write(atLimit, document));
    document += ' ';
    const std::string aboveLimit = Path("above-limit.epfx");
    ASSERT_TRUE(Write(aboveLimit, document));

    CXMLFile file;
    std::vector<char> buffer;
    EXPECT_TRUE(file.Load(atLimit, buffer));
    // The same object is used again on purpose: the refusal must leave the tree of the load before
    // it in place.
    const XMLLoadResult refused = file.Load(aboveLimit, buffer);
    EXPECT_EQ(refused.status, XMLLoadStatus::NotReadable);
    EXPECT_EQ(refused.description, "larger than 16 MiB");
    EXPECT_EQ(refused.problem, FileProblem::TooLarge);
    EXPECT_EQ(NameOf(file), "x");
    // Refused by its size alone: nothing past the limit was read.
    EXPECT_LE(buffer.size(), CXMLFile::kMaxFileSize + 1);
    // Data in memory falls under the same limit. The status is NotReadable although the bytes are
    // well-formed, so the size is judged apart from the syntax.
    const XMLLoadResult fromMemory = file.LoadFromMemory(document.data(), document.size());
    EXPECT_EQ(fromMemory.status, XMLLoadStatus::NotReadable);
    EXPECT_EQ(fromMemory.problem, FileProblem::TooLarge);
}

// Nothing walks the tree recursively: loading and reading a million levels.
TEST(XmlFileDeepTest, MillionLevelsOfNesting) {
    constexpr std::size_t kDepth = 1'000'000;
    std::string xml = "<Profile><Name>";
    // Each level costs seven bytes, three for "<a>" and four for "</a>"; the 64 cover the 36 bytes
    // around them. The whole stays near 7 MB and so below the size limit.
    xml.reserve(kDepth * 7 + 64);
    for (std::size_t i = 0; i < kDepth; ++i) {
        xml += "<a>";
    }
    xml += "deep";
    for (std::size_t i = 0; i < kDepth; ++i) {
        xml += "</a>";
    }
    xml += "</Name></Profile>";
    CXMLFile file;
    ASSERT_TRUE(file.LoadFromMemory(xml.data(), xml.size()));
    // The text lies a million elements below Name, so collecting it must go down and come back
    // without using the call stack for each level.
    EXPECT_EQ(NameOf(file), "deep");
}

// Each "<![" opens a section that is not closed. The document is about 3 MB, below the size limit,
// so the refusal has to come from the parser, as NotWellFormed, and not from a stack overflow.
TEST(XmlFileDeepTest, DeeplyNestedDeclarationsAreRefused) {
    std::string xml = "<!DOCTYPE Profile [";
    for (int i = 0; i < 1'000'000; ++i) {
        xml += "<![";
    }
    xml += "]><Profile/>";
    CXMLFile file;
    EXPECT_EQ(file.LoadFromMemory(xml.data(), xml.size()).status, XMLLoadStatus::NotWellFormed);
}

} // namespace
