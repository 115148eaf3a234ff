/*
 * Drives the document workflow without a window: a fake view holds the pages as one plain profile,
 * a fake prompter replays queued answers and records the questions, and the profiles are real
 * files in a temporary directory. A test usually opens or creates a document, changes the fake
 * pages to make an edit, runs a workflow command, and then compares the file on disk, the pages
 * and the recorded questions. Answers must be queued before the command that uses them.
 */
#include "../support/profile_paths.h"
#include "editor/document_view.h"
#include "editor/document_workflow.h"
#include "fake_user_prompts.h"

#include <QDir>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using Answer = IUserPrompts::SaveChangesAnswer;
using OnDisk = IUserPrompts::ChangedOnDiskAnswer;

// The pages as one record: what they show is what they store.
class CFakeDocumentView final : public IDocumentView {
public:
    ProfileSettings pages;
    std::vector<QString> captions;
    QStringList unread;
    int refreshes = 0;

    // Takes a copy of the whole profile, so the pages compare equal to it until a test writes into
    // them; that write is what counts as an edit.
    void RefreshPages(const ProfileSettings& profile) override {
        pages = profile;
        ++refreshes;
    }
    void CollectPages(ProfileSettings& profile) override { profile = pages; }
    bool PagesHoldEdits(const ProfileSettings& saved) const override { return pages != saved; }
    QStringList UnreadNumberLines() const override { return unread; }
    void SetCaption(const QString& caption) override { captions.push_back(caption); }
    QWidget* PromptOwner() override { return nullptr; }
};

class DocumentWorkflowTest : public ::testing::Test {
protected:
    // The remembered folder of the file dialogs lives in this test's own settings.
    DocumentWorkflowTest() {
        // m_dir already exists here, since members are initialised before the constructor body
        // runs. The path is process-wide and applies to QSettings objects made later, so it is set
        // anew for each test.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           m_dir.filePath(QStringLiteral("settings")));
    }

    QString PathIn(const QString& name) const { return m_dir.filePath(name); }
    // Starts from default settings and sets the width alone, the value by which these tests tell
    // one profile from another. The save is checked with EXPECT because a fatal assertion cannot
    // be used in a function that returns a value.
    QString WriteProfile(const QString& name, int width) {
        ProfileSettings profile;
        profile.common.width = width;
        const QString path = PathIn(name);
        EXPECT_TRUE(SaveProfile(profile, path));
        return path;
    }
    // Reads the file back through LoadProfile(), past the workflow and the view, so the result
    // shows what was really written.
    int WidthIn(const QString& path) {
        ProfileSettings profile;
        EXPECT_TRUE(LoadProfile(path, profile));
        return profile.common.width;
    }

    QTemporaryDir m_dir;
    CFakeUserPrompts m_prompts;
    CFakeDocumentView m_view;
    // Built from m_prompts and m_view, so it must stay declared after them; members are destroyed
    // in reverse order, which lets both outlive it.
    CDocumentWorkflow m_workflow{m_prompts, m_view};
};

TEST_F(DocumentWorkflowTest, WithoutADocumentThereIsNothingToLose) {
    m_view.pages.common.width = 640;
    EXPECT_TRUE(m_workflow.ConfirmDropEdits());
    EXPECT_TRUE(m_prompts.saveChangesQuestions.empty());
}

TEST_F(DocumentWorkflowTest, ImportShowsTheFileAndNamesItInTheCaption) {
    const QString path = WriteProfile(QStringLiteral("a.epfx"), 320);
    m_prompts.openAnswers.push_back(path);
    m_workflow.Import();
    EXPECT_EQ(m_view.pages.common.width, 320);
    // Exactly one caption, the full path: importing must not set it twice.
    EXPECT_EQ(m_view.captions, (std::vector<QString>{path}));
    EXPECT_EQ(m_workflow.Document().FilePath(), ProfilePathOf(path));
    EXPECT_FALSE(m_workflow.Document().IsNew());
}

TEST_F(DocumentWorkflowTest, EditsAreAskedAboutAndTheAnswerIsDone) {
    const QString path = WriteProfile(QStringLiteral("a.epfx"), 320);
    ASSERT_TRUE(m_workflow.OpenAtStart(ProfilePathOf(path)));
    // OpenAtStart() sets no caption, unlike Import() in the test above.
    EXPECT_TRUE(m_view.captions.empty());

    m_view.pages.common.width = 640;
    // Used up in order: the first New() meets Cancel, the second Save.
    m_prompts.saveChangesAnswers = {Answer::Cancel, Answer::Save};
    m_workflow.New();
    EXPECT_EQ(m_view.pages.common.width, 640); // cancelled: nothing happened
    EXPECT_FALSE(m_workflow.Document().IsNew());
    m_workflow.New();
    EXPECT_EQ(WidthIn(path), 640); // saved first, then made new
    EXPECT_TRUE(m_workflow.Document().IsNew());
    // 0 is the width of a default profile, so the pages were refreshed from the new document and
    // the 640 is gone from them.
    EXPECT_EQ(m_view.pages.common.width, 0);
    EXPECT_EQ(m_prompts.saveChangesQuestions.size(), 2U);
    // A new document's defaults are no edit.
    EXPECT_TRUE(m_workflow.ConfirmDropEdits());
    EXPECT_EQ(m_prompts.saveChangesQuestions.size(), 2U);
}

TEST_F(DocumentWorkflowTest, SaveAsWritesTheCollectedPagesUnderTheSuffixedName) {
    m_workflow.New();
    m_view.pages.common.width = 800;
    // Given without a suffix: "b" is written as "b.epfx".
    m_prompts.saveAnswers.push_back(PathIn(QStringLiteral("b")));
    EXPECT_TRUE(m_workflow.SaveAs());
    const QString written = PathIn(QStringLiteral("b.epfx"));
    EXPECT_EQ(WidthIn(written), 800);
    EXPECT_EQ(m_view.captions.back(), written);
    EXPECT_EQ(m_workflow.Document().FilePath(), ProfilePathOf(written));
    // The pages now equal what was saved, so dropping them needs no question.
    EXPECT_TRUE(m_workflow.ConfirmDropEdits());
    EXPECT_TRUE(m_prompts.saveChangesQuestions.empty());
}

TEST_F(DocumentWorkflowTest, NoToReplacingReturnsToTheDialogWithTheNameAndFolderChosen) {
    const QString other = WriteProfile(QStringLiteral("other.epfx"), 111);
    m_workflow.New();
    m_view.pages.common.width = 800;
    // "other" becomes other.epfx, which exists, so the replace question comes up and false leads
    // back to the dialog. "mine" has no file yet, so one replace answer is enough for both rounds.
    m_prompts.saveAnswers = {PathIn(QStringLiteral("other")), PathIn(QStringLiteral("mine"))};
    m_prompts.replaceAnswers = {false};
    EXPECT_TRUE(m_workflow.SaveAs());
    ASSERT_EQ(m_prompts.saveRequests.size(), 2U);
    EXPECT_EQ(m_prompts.saveRequests[0].proposedName, QStringLiteral("Untitle"));
    // The second dialog proposes the refused name, not "Untitle" again, and leaves the suffix off.
    EXPECT_EQ(m_prompts.saveRequests[1].proposedName, QStringLiteral("other"));
    EXPECT_EQ(m_prompts.saveRequests[1].folder, m_dir.path());
    EXPECT_EQ(m_prompts.replaceQuestions, (std::vector<QString>{other}));
    EXPECT_EQ(WidthIn(other), 111);
    EXPECT_EQ(WidthIn(PathIn(QStringLiteral("mine.epfx"))), 800);
    EXPECT_EQ(m_view.captions.back(), PathIn(QStringLiteral("mine.epfx")));
}

TEST_F(DocumentWorkflowTest, DialogsOpenInTheDocumentsFolderElseTheLastOneUsedAcrossRuns) {
    ASSERT_TRUE(QDir(m_dir.path()).mkdir(QStringLiteral("docs")));
    const QString docs = PathIn(QStringLiteral("docs"));
    ASSERT_TRUE(QDir(m_dir.path()).mkdir(QStringLiteral("elsewhere")));
    const QString elsewhere = PathIn(QStringLiteral("elsewhere"));
    const QString doc = WriteProfile(QStringLiteral("docs/a.epfx"), 320);

    m_workflow.Import(); // nothing remembered yet: the system's choice
    m_prompts.openAnswers.push_back(doc);
    m_workflow.Import();
    m_workflow.Import(); // a file document: its folder
    // The folder is recorded when the dialog opens, before its answer counts: the second Import()
    // still sees none, and the third sees the folder of docs/a.epfx.
    EXPECT_EQ(m_prompts.openFolders, (std::vector<QString>{QString(), QString(), docs}));

    // Saved elsewhere: that is the document's folder now, and the last one used.
    m_prompts.saveAnswers.push_back(elsewhere + QStringLiteral("/b"));
    ASSERT_TRUE(m_workflow.SaveAs());
    m_workflow.New();
    // The new document has no folder of its own, so the dialog falls back to the last one used.
    m_workflow.SaveAs(); // cancelled
    EXPECT_EQ(m_prompts.saveRequests.back().folder, elsewhere);

    // The next run remembers it.
    CFakeUserPrompts prompts;
    CFakeDocumentView view;
    // Shares no object with m_workflow, so the folder it offers has to come from what was stored
    // outside it.
    CDocumentWorkflow nextRun(prompts, view);
    nextRun.Import();
    EXPECT_EQ(prompts.openFolders, (std::vector<QString>{elsewhere}));
}

TEST_F(DocumentWorkflowTest, ChangedOnDiskOffersOverwriteReloadAndCancel) {
    const QString path = WriteProfile(QStringLiteral("shared.epfx"), 320);
    // The state expected after Save(): the width in the file, the width on the pages, and the
    // return value. Reload gives false too, because the pages were replaced instead of written.
    struct Case {
        OnDisk answer;
        int widthOnDisk;
        int widthShown;
        bool saved;
    };
    const Case cases[] = {{OnDisk::Cancel, 111, 640, false},
                          {OnDisk::Reload, 111, 111, false},
                          {OnDisk::Overwrite, 640, 640, true}};
    for (const Case& c : cases) {
        const int answer = static_cast<int>(c.answer);
        ASSERT_TRUE(m_workflow.OpenAtStart(ProfilePathOf(path)));
        m_view.pages.common.width = 640;
        ProfileSettings theirs;
        theirs.common.width = 111;
        // Has to come after the open: the file then differs from what the workflow loaded, and
        // Save() asks. Three widths are in play, 320 or 0 when opened, 640 on the pages and 111
        // from outside.
        ASSERT_TRUE(SaveProfile(theirs, path));
        m_prompts.changedOnDiskAnswers.push_back(c.answer);
        EXPECT_EQ(m_workflow.Save(), c.saved) << answer;
        EXPECT_EQ(m_prompts.changedOnDiskQuestions.back(),
                  QStringLiteral("配置文件已被其他程序修改，是否覆盖？"));
        EXPECT_EQ(WidthIn(path), c.widthOnDisk) << answer;
        EXPECT_EQ(m_view.pages.common.width, c.widthShown) << answer;
        // Also covers the open at the start of the next round: after Cancel the pages still hold
        // 640, yet OpenAtStart() replaces them without asking.
        EXPECT_TRUE(m_prompts.saveChangesQuestions.empty()) << answer;
        ASSERT_TRUE(SaveProfile(ProfileSettings{}, path)); // for the next round's open
    }
    EXPECT_EQ(m_prompts.changedOnDiskQuestions.size(), 3U);
}

TEST_F(DocumentWorkflowTest, TheUnsavedEditQuestionNamesTheDocument) {
    const QString path = WriteProfile(QStringLiteral("web-720p.epfx"), 320);
    ASSERT_TRUE(m_workflow.OpenAtStart(ProfilePathOf(path)));
    m_view.pages.common.width = 640;
    m_workflow.New(); // cancelled by the fake's default answer
    m_prompts.saveChangesAnswers.push_back(Answer::DontSave);
    m_workflow.New();
    m_view.pages.common.width = 640;
    m_workflow.New();
    // Cancel keeps the file's document, so the second question names it again; after DontSave the
    // third one is about the new, unnamed document.
    EXPECT_EQ(m_prompts.saveChangesQuestions,
              (std::vector<QString>{QStringLiteral("是否保存对“web-720p.epfx”的修改？"),
                                    QStringLiteral("是否保存对“web-720p.epfx”的修改？"),
                                    QStringLiteral("是否保存对“Untitle”的修改？")}));
}

} // namespace
