/*
 * Makes the file layer and the profile reader refuse real files, or fills in a load result by
 * hand, and compares the wording with the Chinese and the English expected. The cases hold
 * callables rather than finished strings, so each reason is made after the language has been
 * chosen. The fixture supplies the scratch folder and puts the earlier language back.
 */
#include "../support/words_restored.h"
#include "fs/file_system.h"
#include "profile/profile_io.h"
#include "profile/profile_settings.h"
#include "words/words.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

// The reasons the file layer and the reader give are worded in the language chosen when
// they are made: the window's Chinese, the command-line tool's English (today's words).

namespace {

class RefusalWordsTest : public ::testing::Test {
protected:
    std::string Path(const char* name) const {
        return QFile::encodeName(m_dir.filePath(QString::fromLatin1(name))).toStdString();
    }
    // The local QFile flushes and closes as this returns, so the bytes are in the file before a
    // caller uses the path. A failed open is recorded but does not stop the test, and the path is
    // returned all the same.
    std::string Made(const char* name, const std::string& bytes) const {
        QFile file(m_dir.filePath(QString::fromLatin1(name)));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes.data(), static_cast<qint64>(bytes.size()));
        return Path(name);
    }

    QTemporaryDir m_dir;

    // GoogleTest builds a new fixture for each test, so the language is noted before the body's
    // first Choose and restored even when an ASSERT leaves the body early.
    CWordsRestored m_restored;
};

// An empty optional means the file was accepted; "(read)" then shows up as a plain text mismatch.
std::string Refused(const std::optional<FileRefusal>& refusal) {
    return refusal ? refusal->reason : "(read)";
}

// Filling in status and detail directly gives exact details, such as one ending in the byte 0xFF,
// without needing a file that provokes them.
std::string Refused(ProfileLoadStatus status, std::string detail) {
    ProfileLoadResult result;
    result.status = status;
    result.detail = std::move(detail);
    return result.Describe();
}

TEST_F(RefusalWordsTest, EachReasonIsWordedInTheChosenLanguage) {
    ASSERT_TRUE(m_dir.isValid());
    ASSERT_EQ(::mkfifo(Path("fifo").c_str(), 0600), 0);
    ASSERT_TRUE(QDir(m_dir.path()).mkdir(QStringLiteral("folder")));
    const std::string readOnly = Made("read-only", "x");
    // Made opens the file for writing, so the write permission can go only afterwards.
    ASSERT_EQ(::chmod(readOnly.c_str(), 0444), 0);
    const std::string linked = Made("linked", "x");
    ASSERT_EQ(::link(linked.c_str(), Path("other-name").c_str()), 0);
    const std::string tenBytes = Made("ten", "0123456789");
    const std::string wrongRoot = Made("root.epfx", "<NotProfile/>");

    struct Case {
        const char* what;
        // Run twice, once per language, so a refused ReplaceFile must leave its file in the state
        // that the second run needs.
        std::function<std::string()> reason;
        std::string chinese;
        std::string english;
    };
    const Case cases[] = {
        {"folder", [&] { return Refused(file_system::RegularFileRefusal(Path("folder"))); },
         "是文件夹", "is a directory"},
        {"FIFO", [&] { return Refused(file_system::RegularFileRefusal(Path("fifo"))); },
         "是命名管道（FIFO）", "is a FIFO"},
        {"read-only", [&] { return file_system::ReplaceFile(readOnly, "y").reason; },
         "文件是只读的", "the file is read-only"},
        {"hard links", [&] { return file_system::ReplaceFile(linked, "y").reason; },
         "文件还有其他名称（硬链接），保存会使这些名称与它分开",
         "the file has other names (hard links) a save would part from it"},
        {"no name", [] { return file_system::ReplaceFile("", "y").reason; }, "文件名为空",
         "empty file name"},
        {"too large",
         [&] {
             // The file has ten bytes and the limit is 4; the text expected names the limit, not
             // the size.
             FileRefusal refusal;
             file_system::ReadWholeFile(tenBytes, 4, refusal);
             return refusal.reason;
         },
         "大于 4 字节", "larger than 4 bytes"},
        {"wrong root",
         [&] {
             ProfileSettings settings;
             return ReadProfileAt(wrongRoot, settings).Describe();
         },
         "根元素不是“Profile”。", "the root element is not \"Profile\""},
        // A path holding "%2" stays as it is.
        {"missing element",
         [] { return Refused(ProfileLoadStatus::MissingElement, "Video/%2/Tune"); },
         "缺少元素 Video/%2/Tune。", "missing element Video/%2/Tune"},
        // The system's words are quoted, bytes that are not UTF-8 included.
        {"unreadable",
         [] { return Refused(ProfileLoadStatus::NotReadable, "Permission denied \xff"); },
         "无法读取该文件：Permission denied \xff", "cannot read the file: Permission denied \xff"},
        {"not XML", [] { return Refused(ProfileLoadStatus::NotWellFormed, "no document element"); },
         "不是格式正确的 XML：no document element。", "not well-formed XML: no document element"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CWords::Choose("zh_CN");
        EXPECT_EQ(c.reason(), c.chinese);
        // The second choice comes before a new call, so a text kept from the Chinese run would
        // fail here.
        CWords::Choose("en");
        EXPECT_EQ(c.reason(), c.english);
    }
}

// The reader's position comes before the parser's own words, in each language's shape.
TEST_F(RefusalWordsTest, NotWellFormedGivesThePositionAndTheParsersWords) {
    ASSERT_TRUE(m_dir.isValid());
    const std::string broken = Made("broken.epfx", "<Profile>\n  <a></b>\n</Profile>");
    ProfileSettings settings;
    CWords::Choose("en");
    const ProfileLoadResult english = ReadProfileAt(broken, settings);
    ASSERT_EQ(english.status, ProfileLoadStatus::NotWellFormed);
    EXPECT_EQ(english.Describe(), "not well-formed XML: line 2, column 8: Start-end tags mismatch");
    CWords::Choose("zh_CN");
    // Read afresh, so that both the reading and Describe happen with Chinese chosen; only the
    // parser's own words stay English.
    EXPECT_EQ(ReadProfileAt(broken, settings).Describe(),
              "不是格式正确的 XML：第 2 行，第 8 列：Start-end tags mismatch。");
}

} // namespace
