/*
 * Checks the two questions CDocumentState answers: whether a document is open, through MadeNew or
 * through a path, and whether its file has changed since SetFile last took note of it. The disk
 * test works in a temporary directory and calls SetFile before each change, since every call
 * starts a new comparison.
 */
#include "../support/test_files.h"
#include "editor/document_state.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(DocumentState, TheOpenRuleFollowsNewAndThePath) {
    CDocumentState state;
    EXPECT_FALSE(state.IsOpen());
    EXPECT_FALSE(state.IsNew());
    state.MadeNew();
    EXPECT_TRUE(state.IsOpen());
    EXPECT_TRUE(state.IsNew());
    EXPECT_TRUE(state.FilePath().empty());
    // Only emptiness matters, not the text.
    state.SetFile(" ");
    EXPECT_TRUE(state.IsOpen());
    EXPECT_FALSE(state.IsNew());
    EXPECT_EQ(state.FilePath(), " ");
    state.MadeNew();
    EXPECT_TRUE(state.FilePath().empty());
}

TEST(DocumentState, NoticesAFileChangedOnDiskSinceOpenedOrSaved) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.epfx"));
    const std::string nativePath = ProfilePathOf(path);
    ASSERT_TRUE(test_files::WriteBytes(path, "<Profile/>"));
    CDocumentState state;
    state.SetFile(nativePath);
    EXPECT_FALSE(state.FileChangedOnDisk());

    // Written again by another program: another size.
    ASSERT_TRUE(test_files::WriteBytes(path, "<Profile />"));
    // The added space makes 11 bytes out of 10, so the size alone gives the change away.
    EXPECT_TRUE(state.FileChangedOnDisk());
    state.SetFile(nativePath);
    EXPECT_FALSE(state.FileChangedOnDisk());

    // Same size and file, the change time a millisecond later.
    {
        QFile file(path);
        // ReadWrite opens without truncating, so the 11 bytes stay as they are; setFileTime needs
        // the file open.
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        const QDateTime modified = file.fileTime(QFileDevice::FileModificationTime);
        ASSERT_TRUE(file.setFileTime(modified.addMSecs(1), QFileDevice::FileModificationTime));
    }
    EXPECT_TRUE(state.FileChangedOnDisk());

    // Replaced by renaming another file over it.
    const QString other = dir.filePath(QStringLiteral("b.epfx"));
    ASSERT_TRUE(test_files::WriteBytes(other, "<Profile/>"));
    state.SetFile(nativePath);
    // QFile::rename does not overwrite an existing target, so the old file has to go first.
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_TRUE(QFile::rename(other, path));
    EXPECT_TRUE(state.FileChangedOnDisk());

    // Gone.
    state.SetFile(nativePath);
    ASSERT_TRUE(QFile::remove(path));
    EXPECT_TRUE(state.FileChangedOnDisk());

    // A new document has no file to change.
    state.MadeNew();
    EXPECT_FALSE(state.FileChangedOnDisk());
}

} // namespace
