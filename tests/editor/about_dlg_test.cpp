/*
 * Shows the About box on a real window and checks its texts, the room they have and the sharpness
 * of its picture. The fixture waits until the window is exposed before a test body runs, because
 * visibility and geometry are read from the live controls. Texts are looked up by control id, the
 * picture by its contents.
 */
#include "editor/about_dlg.h"
#include "res/editor_templates.h"

#include <QAbstractButton>
#include <QLabel>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

namespace {

namespace ids = about_box_ids;

// Runs at 200 % (QT_SCALE_FACTOR=2, see CMakeLists.txt), as on a high-density screen.
class AboutDlgTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_about.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_about));
    }

    // Gives an empty string when the id is unknown or not a label, so a wrong id fails the text
    // comparison instead of dereferencing null.
    QString TextOf(int id) const {
        const auto* label = qobject_cast<const QLabel*>(m_about.GetDlgItem(id));
        return label != nullptr ? label->text() : QString();
    }

    CAboutDlg m_about;
};

TEST_F(AboutDlgTest, ShowsNameVersionAndLicence) {
    EXPECT_EQ(m_about.windowTitle(), QString::fromUtf8("关于 Calvaro"));
    EXPECT_EQ(TextOf(ids::kVersionText), QString::fromUtf8("Calvaro，版本 1.0.0.1"));
    EXPECT_EQ(TextOf(ids::kLicenceText), QStringLiteral("MIT License"));
    for (const int id : {ids::kVersionText, ids::kLicenceText}) {
        const QWidget* label = m_about.GetDlgItem(id);
        EXPECT_TRUE(label->isVisible()) << id;
        // Nothing is cut: the text fits its control, and the control the box.
        EXPECT_GE(label->width(), label->sizeHint().width()) << id;
        EXPECT_LE(label->geometry().right(), m_about.width()) << id;
    }
    auto* ok = qobject_cast<QAbstractButton*>(m_about.GetDlgItem(ids::kOk));
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->text(), QString::fromUtf8("确定"));
}

TEST_F(AboutDlgTest, PictureIsDrawnWithTheScreensPixels) {
    ASSERT_EQ(m_about.screen()->devicePixelRatio(), 2.0);
    const QLabel* picture = nullptr;
    for (const QLabel* label : m_about.findChildren<QLabel*>()) {
        // The picture is recognised as the label that has a pixmap, since text labels have none.
        if (!label->pixmap().isNull()) {
            picture = label;
        }
    }
    ASSERT_NE(picture, nullptr);
    const QPixmap pixmap = picture->pixmap();
    EXPECT_EQ(pixmap.devicePixelRatio(), 2.0);
    // One image pixel per screen pixel: twice the picture's size in device pixels.
    const int side = std::min(picture->width(), picture->height());
    // The image is square, so the shorter side decides: a 40 by 32 label needs 64 by 64 image
    // pixels.
    EXPECT_EQ(pixmap.width(), 2 * side);
    EXPECT_EQ(pixmap.height(), 2 * side);
}

} // namespace
