#include "../support/profile_paths.h"
#include "editor/document_view.h"
#include "editor/document_workflow.h"
#include "fake_user_prompts.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using Answer = IUserPrompts::SaveChangesAnswer;

// The pages as one record: what they show is what they store.
class CFakeDocumentView final : public IDocumentView {
public:
    ProfileSettings pages;
    std::vector<QString> captions;
    int refreshes = 0;

    void RefreshPages(const ProfileSettings& profile) override {
        pages = profile;
        ++refreshes;
    }
    void CollectPages(ProfileSettings& profile) override { profile = pages; }
    bool PagesHoldEdits(const ProfileSettings& saved) const override { return pages != saved; }
    void SetCaption(const QString& caption) override { captions.push_back(caption); }
    QWidget* PromptOwner() override { return nullptr; }
};

class DocumentWorkflowTest : public ::testing::Test {
protected:
    QString PathIn(const QString& name) const { return m_dir.filePath(name); }
    QString WriteProfile(const QString& name, int width) {
        ProfileSettings profile;
        profile.common.width = width;
        const QString path = PathIn(name);
        EXPECT_TRUE(SaveProfile(profile, path));
        return path;
    }
    int WidthIn(const QString& path) {
        ProfileSettings profile;
        EXPECT_TRUE(LoadProfile(path, profile));
        return profile.common.width;
    }

    QTemporaryDir m_dir;
    CFakeUserPrompts m_prompts;
    CFakeDocumentView m_view;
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
    EXPECT_EQ(m_view.captions, (std::vector<QString>{path}));
    EXPECT_EQ(m_workflow.Document().FilePath(), ProfilePathOf(path));
    EXPECT_FALSE(m_workflow.Document().IsNew());
}

TEST_F(DocumentWorkflowTest, EditsAreAskedAboutAndTheAnswerIsDone) {
    const QString path = WriteProfile(QStringLiteral("a.epfx"), 320);
    ASSERT_TRUE(m_workflow.OpenAtStart(ProfilePathOf(path)));
    EXPECT_TRUE(m_view.captions.empty());

    m_view.pages.common.width = 640;
    m_prompts.saveChangesAnswers = {Answer::Cancel, Answer::Save};
    m_workflow.New();
    EXPECT_EQ(m_view.pages.common.width, 640); // cancelled: nothing happened
    EXPECT_FALSE(m_workflow.Document().IsNew());
    m_workflow.New();
    EXPECT_EQ(WidthIn(path), 640); // saved first, then made new
    EXPECT_TRUE(m_workflow.Document().IsNew());
    EXPECT_EQ(m_view.pages.common.width, 0);
    EXPECT_EQ(m_prompts.saveChangesQuestions.size(), 2U);
    // A new document's defaults are no edit.
    EXPECT_TRUE(m_workflow.ConfirmDropEdits());
    EXPECT_EQ(m_prompts.saveChangesQuestions.size(), 2U);
}

TEST_F(DocumentWorkflowTest, SaveAsWritesTheCollectedPagesUnderTheSuffixedName) {
    m_workflow.New();
    m_view.pages.common.width = 800;
    m_prompts.saveAnswers.push_back(PathIn(QStringLiteral("b")));
    EXPECT_TRUE(m_workflow.SaveAs());
    const QString written = PathIn(QStringLiteral("b.epfx"));
    EXPECT_EQ(WidthIn(written), 800);
    EXPECT_EQ(m_view.captions.back(), written);
    EXPECT_EQ(m_workflow.Document().FilePath(), ProfilePathOf(written));
    EXPECT_TRUE(m_workflow.ConfirmDropEdits());
    EXPECT_TRUE(m_prompts.saveChangesQuestions.empty());
}

} // namespace
