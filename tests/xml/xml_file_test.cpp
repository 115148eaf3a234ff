#include "../support/test_files.h"
#include "xml/xml_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <csignal>
#include <gtest/gtest.h>
#include <string>
#include <string_view>
#include <sys/resource.h>

namespace {

using test_files::Entries;
using test_files::ReadBytes;
using test_files::WriteBytes;

constexpr std::string_view kSmallDocument = "<Profile><Name>x</Name></Profile>";

class XmlFileTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }

    QString Path(const QString& name) const { return m_dir.filePath(name); }

    // A document holding <Profile><Name>name</Name></Profile>, built as the writer does.
    static void Build(CXMLFile& file, QStringView name) {
        auto root = file.CreateRoot();
        ASSERT_NE(root, nullptr);
        ASSERT_TRUE(root->FindOrCreateChild(u"Name")->SetString(name));
        ASSERT_NE(file.AppendChild(root.get()), nullptr);
    }

    QTemporaryDir m_dir;
};

QString NameOf(const CXMLFile& file) {
    const auto root = file.GetRoot();
    const auto name = root ? root->FindChild(u"Name") : nullptr;
    QString text;
    return name && name->GetString(text) ? text : QStringLiteral("<none>");
}

TEST_F(XmlFileTest, LoadRemembersThePath) {
    const QString path = Path("a.epfx");
    ASSERT_TRUE(WriteBytes(path, kSmallDocument));
    CXMLFile file;
    EXPECT_TRUE(file.Load(path));
    EXPECT_EQ(file.Path(), path);
    EXPECT_EQ(NameOf(file), "x");
}

// A failed load keeps the remembered path and the tree of the last good one.
TEST_F(XmlFileTest, FailedLoadKeepsPathAndTree) {
    const QString good = Path("good.epfx");
    ASSERT_TRUE(WriteBytes(good, kSmallDocument));
    ASSERT_TRUE(WriteBytes(Path("bad.epfx"), "<Profile><Name>y</Profile>"));
    ASSERT_TRUE(QDir(m_dir.path()).mkdir("folder.epfx"));
    struct Case {
        const char* name;
        XMLLoadStatus status;
    };
    const Case cases[] = {
        {"missing.epfx", XMLLoadStatus::NotReadable},
        {"folder.epfx", XMLLoadStatus::NotReadable},
        {"bad.epfx", XMLLoadStatus::NotWellFormed},
    };
    for (const Case& c : cases) {
        CXMLFile file;
        ASSERT_TRUE(file.Load(good));
        const XMLLoadResult result = file.Load(Path(c.name));
        EXPECT_FALSE(result) << c.name;
        EXPECT_EQ(result.status, c.status) << c.name;
        EXPECT_FALSE(result.description.empty()) << c.name;
        EXPECT_EQ(file.Path(), good) << c.name;
        EXPECT_EQ(NameOf(file), "x") << c.name;
    }
}

TEST_F(XmlFileTest, SaveWithoutPathNeedsALoadedFile) {
    CXMLFile never;
    Build(never, u"x");
    EXPECT_FALSE(never.Save());
    EXPECT_TRUE(Entries(m_dir.path()).isEmpty());

    const QString path = Path("loaded.epfx");
    ASSERT_TRUE(WriteBytes(path, kSmallDocument));
    CXMLFile loaded;
    ASSERT_TRUE(loaded.Load(path));
    ASSERT_TRUE(loaded.GetRoot()->FindChild(u"Name")->SetString(u"changed"));
    EXPECT_TRUE(loaded.Save());
    EXPECT_EQ(ReadBytes(path), "<Profile><Name>changed</Name></Profile>");
}

struct ErrorCase {
    const char* label;
    std::string bytes;
    std::size_t line;
    std::size_t column;    // in characters; a byte-order mark takes none
    std::ptrdiff_t offset; // in bytes of the data as given
};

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
    };
    for (const ErrorCase& c : cases) {
        CXMLFile file;
        const XMLLoadResult result = file.LoadFromMemory(c.bytes.data(), c.bytes.size());
        EXPECT_EQ(result.status, XMLLoadStatus::NotWellFormed) << c.label;
        EXPECT_EQ(result.line, c.line) << c.label;
        EXPECT_EQ(result.column, c.column) << c.label;
        EXPECT_EQ(result.offset, c.offset) << c.label;
        EXPECT_NE(result.description.find("line " + std::to_string(c.line) + ", column " +
                                          std::to_string(c.column)),
                  std::string::npos)
            << result.description;
    }
}

TEST(XmlFileDocumentTest, RootMustBeNamedProfile) {
    CXMLFile file;
    const std::string_view other = "<Settings><Name>x</Name></Settings>";
    ASSERT_TRUE(file.LoadFromMemory(other.data(), other.size()));
    EXPECT_EQ(file.GetRoot(), nullptr);
}

TEST(XmlFileDocumentTest, RefusesWhatIsNotOneDocument) {
    const std::string_view refused[] = {"",          "   ",       "<Profile/><Profile/>",
                                        "<Profile>", "text only", "<Profile></profile>"};
    for (const std::string_view bytes : refused) {
        CXMLFile file;
        const XMLLoadResult result = file.LoadFromMemory(bytes.data(), bytes.size());
        EXPECT_EQ(result.status, XMLLoadStatus::NotWellFormed) << bytes;
    }
}

TEST(XmlFileDocumentTest, CreateRootStaysDetachedUntilAppended) {
    CXMLFile file;
    auto root = file.CreateRoot();
    ASSERT_NE(root, nullptr);
    const auto name = root->FindOrCreateChild(u"Name");
    EXPECT_EQ(file.GetRoot(), nullptr);
    EXPECT_EQ(file.Serialize(), "");
    ASSERT_NE(file.AppendChild(root.get()), nullptr);
    EXPECT_NE(file.GetRoot(), nullptr);
    // Handles made before the root was attached still designate the document's elements.
    EXPECT_TRUE(name->SetString(u"late"));
    EXPECT_TRUE(root->FindOrCreateChild(u"Tail")->SetUInt(1));
    EXPECT_EQ(file.Serialize(), "<Profile><Name>late</Name><Tail>1</Tail></Profile>");
    // A document has one document element.
    EXPECT_EQ(file.AppendChild(file.CreateRoot().get()), nullptr);
    EXPECT_EQ(file.AppendChild(nullptr), nullptr);
}

TEST(XmlFileDocumentTest, AppendChildCopiesAnElementOfAnotherDocument) {
    CXMLFile source;
    const std::string_view xml = "<Profile><Name>x</Name></Profile>";
    ASSERT_TRUE(source.LoadFromMemory(xml.data(), xml.size()));
    CXMLFile target;
    ASSERT_NE(target.AppendChild(source.GetRoot().get()), nullptr);
    EXPECT_EQ(target.Serialize(), xml);
    EXPECT_EQ(source.Serialize(), xml);
}

// UTF-8 without byte-order mark, no declaration, no indentation; empty elements as "<X/>".
TEST_F(XmlFileTest, SaveWritesWhatSerializeGives) {
    CXMLFile file;
    Build(file, u"基 <&>");
    auto root = file.GetRoot();
    ASSERT_NE(root->FindOrCreateChild(u"Empty"), nullptr);
    const std::string expected =
        "<Profile><Name>\xE5\x9F\xBA &lt;&amp;&gt;</Name><Empty/></Profile>";
    EXPECT_EQ(file.Serialize(), expected);
    const QString path = Path("out.epfx");
    EXPECT_TRUE(file.Save(path));
    EXPECT_EQ(ReadBytes(path), expected);
}

TEST_F(XmlFileTest, SaveReplacesALongerFileCompletely) {
    const QString path = Path("old.epfx");
    ASSERT_TRUE(WriteBytes(path, std::string(10000, 'x')));
    CXMLFile file;
    Build(file, u"new");
    ASSERT_TRUE(file.Save(path));
    EXPECT_EQ(ReadBytes(path), "<Profile><Name>new</Name></Profile>");
    EXPECT_EQ(Entries(m_dir.path()), QStringList{"old.epfx"});
}

TEST_F(XmlFileTest, FailedSaveLeavesNoTrace) {
    const QString existing = Path("existing.epfx");
    ASSERT_TRUE(WriteBytes(existing, kSmallDocument));
    ASSERT_TRUE(QDir(m_dir.path()).mkdir("folder.epfx"));
    const QString targets[] = {Path("missing/x.epfx"), Path("folder.epfx"), QString()};
    for (const QString& target : targets) {
        CXMLFile file;
        Build(file, u"new");
        const XMLSaveResult result = file.Save(target);
        EXPECT_FALSE(result) << target.toStdString();
        EXPECT_FALSE(result.description.empty()) << target.toStdString();
    }
    EXPECT_EQ(ReadBytes(existing), kSmallDocument);
    EXPECT_EQ(Entries(m_dir.path()), (QStringList{"existing.epfx", "folder.epfx"}));
    EXPECT_TRUE(Entries(Path("folder.epfx")).isEmpty());
}

// A write that fails part-way (here: the file size limit, standing in for a full disk)
// leaves the old file as it was, whether the bytes go through the write buffer or,
// being many, straight to the file.
TEST_F(XmlFileTest, WriteFailureKeepsTheOldFile) {
    const QString existing = Path("existing.epfx");
    ASSERT_TRUE(WriteBytes(existing, kSmallDocument));
    for (const qsizetype length : {qsizetype{4096}, qsizetype{100000}}) {
        CXMLFile file;
        Build(file, QString(length, QLatin1Char('n')));

        rlimit previous{};
        ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &previous), 0);
        rlimit small = previous;
        small.rlim_cur = 64;
        const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
        const XMLSaveResult result = file.Save(existing);
        setrlimit(RLIMIT_FSIZE, &previous);
        std::signal(SIGXFSZ, previousHandler);

        EXPECT_FALSE(result) << length;
        EXPECT_FALSE(result.description.empty()) << length;
        EXPECT_EQ(ReadBytes(existing), kSmallDocument) << length;
        EXPECT_EQ(Entries(m_dir.path()), QStringList{"existing.epfx"}) << length;
    }
}

TEST_F(XmlFileTest, SaveThroughASymbolicLinkReplacesTheTarget) {
    ASSERT_TRUE(QDir(m_dir.path()).mkdir("real"));
    const QString target = Path("real/target.epfx");
    ASSERT_TRUE(WriteBytes(target, "old"));
    const QString link = Path("link.epfx");
    ASSERT_TRUE(QFile::link("real/target.epfx", link));
    CXMLFile file;
    Build(file, u"new");
    ASSERT_TRUE(file.Save(link));
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(QFileInfo(link).symLinkTarget(), QFileInfo(target).absoluteFilePath());
    EXPECT_EQ(ReadBytes(target), "<Profile><Name>new</Name></Profile>");
    EXPECT_EQ(Entries(m_dir.path()), (QStringList{"link.epfx", "real"}));
}

// No fixed limit on path length, and any characters the file system takes.
TEST_F(XmlFileTest, LongAndUnicodePaths) {
    QString folder = m_dir.path();
    while (folder.size() < 300) {
        folder += QStringLiteral("/a_rather_long_folder_name_for_testing");
    }
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString paths[] = {folder + QStringLiteral("/profile.epfx"),
                             Path(QStringLiteral("配置 \U0001F600 ü.epfx"))};
    for (const QString& path : paths) {
        CXMLFile written;
        Build(written, u"x");
        ASSERT_TRUE(written.Save(path)) << path.toStdString();
        CXMLFile read;
        ASSERT_TRUE(read.Load(path)) << path.toStdString();
        EXPECT_EQ(read.Path(), path);
        EXPECT_EQ(NameOf(read), "x");
        EXPECT_TRUE(read.Save());
    }
    EXPECT_GT(paths[0].size(), 260);
}

TEST_F(XmlFileTest, RefusesFilesAboveTheLimitUnread) {
    std::string document(kSmallDocument);
    document.resize(CXMLFile::kMaxFileSize, ' ');
    const QString atLimit = Path("at-limit.epfx");
    ASSERT_TRUE(WriteBytes(atLimit, document));
    document += ' ';
    const QString aboveLimit = Path("above-limit.epfx");
    ASSERT_TRUE(WriteBytes(aboveLimit, document));

    CXMLFile file;
    EXPECT_TRUE(file.Load(atLimit));
    const XMLLoadResult refused = file.Load(aboveLimit);
    EXPECT_EQ(refused.status, XMLLoadStatus::NotReadable);
    EXPECT_EQ(file.Path(), atLimit);
    EXPECT_EQ(file.LoadFromMemory(document.data(), document.size()).status,
              XMLLoadStatus::NotReadable);
    // A device without end is read only up to the limit.
    EXPECT_EQ(file.Load(QStringLiteral("/dev/zero")).status, XMLLoadStatus::NotReadable);
}

// Nothing walks the tree recursively: loading, reading and writing a million levels.
TEST(XmlFileDeepTest, MillionLevelsOfNesting) {
    constexpr std::size_t kDepth = 1'000'000;
    std::string xml = "<Profile><Name>";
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
    EXPECT_EQ(NameOf(file), "deep");
    EXPECT_EQ(file.Serialize(), xml);
}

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
