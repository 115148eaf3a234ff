#pragma once

#include "editor/calvaro_dlg.h"
#include "editor/encoder_view.h"
#include "editor/test_encode_panel.h"
#include "fake_user_prompts.h"
#include "profile/profile_io.h"
#include "qstring_print.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QSettings>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

// The editor with a profile, its encoder view open, and the system's temporary folder
// moved to a folder of the test's own, so that what a test encode leaves shows.
class TestEncodeFixture : public ::testing::Test {
protected:
    TestEncodeFixture() : m_oldTemp(qgetenv("TMPDIR")) {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           m_dir.filePath(QStringLiteral("settings")));
        qputenv("TMPDIR", QFile::encodeName(m_temp.path()));
    }
    ~TestEncodeFixture() override {
        m_dlg.reset();
        if (m_oldTemp.isNull()) {
            qunsetenv("TMPDIR");
        } else {
            qputenv("TMPDIR", m_oldTemp);
        }
    }

    // Opens the editor on profile and the view with Ctrl+E, as a person would.
    void Open(const ProfileSettings& profile) {
        const QString path = m_dir.filePath(QStringLiteral("test.epfx"));
        ASSERT_TRUE(SaveProfileAt(profile, ProfilePathOf(path)));
        m_dlg = std::make_unique<CCalvaroDlg>(m_prompts, ProfilePathOf(path));
        m_dlg->OnInitDialog();
        m_dlg->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_dlg.get()));
        m_dlg->activateWindow();
        QTest::keyClick(m_dlg.get(), Qt::Key_E, Qt::ControlModifier);
        m_view = m_dlg->findChild<CEncoderView*>();
        ASSERT_NE(m_view, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_view));
        m_panel = m_view->findChild<CTestEncodePanel*>();
        ASSERT_NE(m_panel, nullptr);
    }

    template <class T> T* InPanel(const char* name) const {
        auto* control = m_panel->findChild<T*>(QLatin1String(name));
        EXPECT_NE(control, nullptr) << name;
        return control;
    }
    void Click(const char* name) {
        QTest::mouseClick(InPanel<QAbstractButton>(name), Qt::LeftButton);
    }
    // Types the length into its box.
    void SetSeconds(int seconds) {
        auto* box = InPanel<QSpinBox>(CTestEncodePanel::kSecondsName);
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, QString::number(seconds));
        QTest::keyClick(box, Qt::Key_Tab);
        ASSERT_EQ(box->value(), seconds);
    }
    QString Status() const { return InPanel<QLabel>(CTestEncodePanel::kStatusName)->text(); }
    // Waits for the encode started to end, however it ends.
    bool WaitForEnd(int milliseconds = 120000) {
        return QTest::qWaitFor([this] { return !m_panel->IsRunning(); }, milliseconds);
    }
    QStringList TempEntries() const {
        return QDir(m_temp.path())
            .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    }

    QTemporaryDir m_dir;
    QTemporaryDir m_temp;
    QByteArray m_oldTemp;
    CFakeUserPrompts m_prompts;
    std::unique_ptr<CCalvaroDlg> m_dlg;
    CEncoderView* m_view = nullptr;
    CTestEncodePanel* m_panel = nullptr;
};
