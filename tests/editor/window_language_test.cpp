/*
 * Opens the real main window in each interface language and checks that its pages, About box,
 * context menu and encoder view are translated and, for the pages, main window and About box, that
 * controls fit without overlapping. The fixture points the user settings at a temporary folder and
 * installs the language before the window is built, then restores Chinese for whatever test comes
 * next. Helpers gather the texts of a widget tree and compare the geometry of siblings, while the
 * context menu is inspected from a timer as it stands open. Translation is checked only in the
 * English runs, by looking for Chinese text; the last test compares warnings with the command
 * line's wording and needs no window.
 */
#include "editor/about_dlg.h"
#include "editor/calvaro_dlg.h"
#include "editor/encoder_view.h"
#include "editor/field_place.h"
#include "fake_user_prompts.h"
#include "fields/field_warning.h"
#include "pages/property_page_base.h"
#include "platform/ui_language.h"
#include "platform/ui_text.h"
#include "profile/profile_format.h"
#include "profile/profile_io.h"
#include "profile/profile_settings.h"
#include "qstring_print.h"
#include "res/editor_templates.h"
#include "res/page_templates.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QSettings>
#include <QTabBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

// Every text a person or a screen reader meets on widget and its children, with where it
// was found. Line edits are left out: they hold the profile's own data.
struct ShownText {
    // Built from the class name, the object name and the kind of text, and used only in failure
    // messages.
    QString where;
    QString text;
};

// The items of list widgets and the headers of tables are not gathered here; a test that needs
// them reads them itself, as the encoder view's does.
std::vector<ShownText> TextsOf(QWidget& root) {
    std::vector<ShownText> texts;
    QList<QWidget*> widgets = root.findChildren<QWidget*>();
    // findChildren returns descendants only, so the root is added by hand or its own title would
    // go unchecked. Hidden descendants are included, which brings in pages behind other tabs.
    widgets.prepend(&root);
    for (QWidget* widget : widgets) {
        const QString where = QString::fromLatin1(widget->metaObject()->className()) +
                              QLatin1Char(' ') + widget->objectName();
        texts.push_back({where + QStringLiteral(" title"), widget->windowTitle()});
        texts.push_back({where + QStringLiteral(" name"), widget->accessibleName()});
        texts.push_back({where + QStringLiteral(" description"), widget->accessibleDescription()});
        texts.push_back({where + QStringLiteral(" tooltip"), widget->toolTip()});
        // Every kind of button, check boxes and radio buttons among them, comes in through
        // QAbstractButton.
        if (auto* label = qobject_cast<QLabel*>(widget)) {
            texts.push_back({where, label->text()});
        } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
            texts.push_back({where, button->text()});
        } else if (auto* group = qobject_cast<QGroupBox*>(widget)) {
            texts.push_back({where, group->title()});
        } else if (auto* list = qobject_cast<QComboBox*>(widget)) {
            for (int i = 0; i < list->count(); ++i) {
                texts.push_back({where + QStringLiteral(" item"), list->itemText(i)});
            }
        } else if (auto* tabs = qobject_cast<QTabBar*>(widget)) {
            for (int i = 0; i < tabs->count(); ++i) {
                texts.push_back({where + QStringLiteral(" tab"), tabs->tabText(i)});
            }
        }
    }
    return texts;
}

// Where a control shows something: a tab strip only where its tabs are (a button may
// stand in its corner).
QRect Covered(const QWidget& control) {
    if (const auto* tabs = qobject_cast<const QTabBar*>(&control)) {
        QRect covered;
        for (int i = 0; i < tabs->count(); ++i) {
            covered |= tabs->tabRect(i);
        }
        // Tab rectangles are relative to the strip, so they are moved by its position to match
        // geometry(), which is relative to the parent. In a strip at (10, 5), a tab at (0, 0)
        // counts as lying at (10, 5). Without tabs the rectangle stays null and intersects
        // nothing.
        return covered.translated(control.pos());
    }
    return control.geometry();
}

// Controls of one page or window that show text: each must be wide enough for it, and no
// two may overlap (a group box frames others and is left out).
void ExpectNothingCutOrOverlapping(QWidget& page) {
    std::vector<QWidget*> controls;
    // Only direct children are taken, because geometries can be compared only between widgets with
    // the same parent. A nested page needs a call of its own.
    for (QWidget* child : page.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child->isHidden() || qobject_cast<QGroupBox*>(child) != nullptr) {
            continue;
        }
        controls.push_back(child);
        // The width check is for labels and buttons, whose size hint follows their text. Other
        // controls still take part in the overlap check.
        const bool wordy = qobject_cast<QLabel*>(child) != nullptr ||
                           qobject_cast<QAbstractButton*>(child) != nullptr;
        if (wordy) {
            EXPECT_GE(child->width(), child->sizeHint().width())
                << "cut: " << child->objectName().toStdString() << " "
                << child->property("text").toString().toStdString();
        }
    }
    for (std::size_t i = 0; i < controls.size(); ++i) {
        // Starting after i compares each pair once and never a control with itself: four controls
        // make six checks.
        for (std::size_t j = i + 1; j < controls.size(); ++j) {
            EXPECT_FALSE(Covered(*controls[i]).intersects(Covered(*controls[j])))
                << "overlap: " << controls[i]->property("text").toString().toStdString() << " and "
                << controls[j]->property("text").toString().toStdString();
        }
    }
}

class WindowLanguageTest : public ::testing::TestWithParam<UiLanguage> {
protected:
    WindowLanguageTest() {
        // The path affects only QSettings objects created after it, so it is set before anything
        // reads or stores a setting. m_dir already exists here, as members are built before the
        // constructor's body runs.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_dir.path());
        CUiLanguage::Install(*qApp, GetParam());
    }
    // A destructor also runs after a test that stopped at a fatal assertion, so the next test
    // starts in Chinese either way.
    ~WindowLanguageTest() override { CUiLanguage::Install(*qApp, UiLanguage::Chinese); }

    void Start(const QString& path = QString()) {
        m_dlg = std::make_unique<CCalvaroDlg>(m_prompts, QFile::encodeName(path).toStdString());
        m_dlg->OnInitDialog();
        m_dlg->show();
        // Waiting until the window is on screen matters because the tests then read visibility and
        // sizes, which are not settled before that.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_dlg.get()));
    }

    std::vector<CPropertyPageBase*> Pages() const {
        const QList<CPropertyPageBase*> pages = m_dlg->findChildren<CPropertyPageBase*>();
        return {pages.begin(), pages.end()};
    }

    // Opens the window's context menu and hands it to inspect while it is shown.
    void WithContextMenu(const std::function<void(QMenu&)>& inspect) {
        // The timer is queued before the event is sent, because the menu holds up sendEvent in an
        // event loop of its own, and that loop is what fires the timer. Closing the menu at the
        // end lets sendEvent return. By then inspect has run, so callers can use what it collected
        // at once.
        QTimer::singleShot(0, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            ASSERT_NE(menu, nullptr);
            inspect(*menu);
            menu->close();
        });
        auto* tabs = m_dlg->findChild<QTabBar*>();
        const QPoint where = tabs->rect().center();
        QContextMenuEvent event(QContextMenuEvent::Mouse, where, tabs->mapToGlobal(where));
        QApplication::sendEvent(tabs, &event);
    }

    // Members are destroyed in reverse order: the window first, then the prompts it was given,
    // then the folder that holds the settings.
    QTemporaryDir m_dir;
    CFakeUserPrompts m_prompts;
    std::unique_ptr<CCalvaroDlg> m_dlg;
};

// The language menu names the languages in their own words; the rest is the window's.
bool MayStayChinese(const QString& text) {
    // The whole text is compared, so any other entry with Chinese left in it still fails.
    return text == QStringLiteral("语言 / Language") || text == QStringLiteral("中文");
}

TEST_P(WindowLanguageTest, EveryPageIsInTheWindowsLanguageWithNothingCutOrOverlapping) {
    Start();
    auto* tabs = m_dlg->findChild<QTabBar*>();
    for (int i = 0; i < tabs->count(); ++i) {
        // Each tab is made current in turn, since only the page in view is measured; processing
        // events lets the change take effect first.
        tabs->setCurrentIndex(i);
        QApplication::processEvents();
        for (CPropertyPageBase* page : Pages()) {
            if (page->isVisible()) {
                SCOPED_TRACE(tabs->tabText(i).toStdString());
                ExpectNothingCutOrOverlapping(*page);
            }
        }
    }
    ExpectNothingCutOrOverlapping(*m_dlg);
    // One pass after the loop is enough for the texts, as the walk reaches hidden pages as well.
    for (const ShownText& shown : TextsOf(*m_dlg)) {
        if (GetParam() == UiLanguage::English) {
            EXPECT_FALSE(HasChineseText(shown.text))
                << shown.where.toStdString() << ": " << shown.text.toStdString();
        }
    }
}

TEST_P(WindowLanguageTest, TheAboutBoxAndTheContextMenuSpeakIt) {
    Start();
    // Although the window is its parent, the box lives on the stack. It is destroyed at the end of
    // the test, before the window, and so is not deleted twice.
    CAboutDlg about(m_dlg.get());
    about.show();
    ExpectNothingCutOrOverlapping(about);
    QStringList aboutTexts;
    for (const ShownText& shown : TextsOf(about)) {
        aboutTexts.push_back(shown.text);
    }
    const QString version = GetParam() == UiLanguage::English ? QStringLiteral("Calvaro, version ")
                                                              : QStringLiteral("Calvaro，版本 ");
    // The list must contain an entry equal to the full sentence; a label that merely includes it
    // would not match.
    EXPECT_TRUE(aboutTexts.contains(version + QStringLiteral(CALVARO_VERSION_TEXT)))
        << aboutTexts.join(u'|').toStdString();

    QStringList menuTexts;
    WithContextMenu([&](QMenu& menu) {
        for (QAction* action : menu.actions()) {
            menuTexts.push_back(action->text());
            if (QMenu* sub = action->menu()) {
                for (QAction* entry : sub->actions()) {
                    menuTexts.push_back(entry->text());
                }
            }
        }
    });
    // Five texts: two entries, the language submenu's title and its two languages. A submenu's
    // title is collected just before its entries, so the last three begin at index 2. A separator
    // would count as well.
    ASSERT_EQ(menuTexts.size(), 5);
    for (const QString& text : menuTexts) {
        if (GetParam() == UiLanguage::English && !MayStayChinese(text)) {
            EXPECT_FALSE(HasChineseText(text)) << text.toStdString();
        }
    }
    EXPECT_EQ(menuTexts.mid(2), QStringList({"语言 / Language", "中文", "English"}));
}

// The encoder view with its test-encode and rate–quality panels, and the warnings it lists.
TEST_P(WindowLanguageTest, TheEncoderViewSpeaksIt) {
    // A profile with a warning, so that the list holds one.
    ProfileSettings profile;
    profile.common.sizeDefault = false;
    // The width counts only with sizeDefault off. The number 1281 also serves to recognise the
    // warning in either language, because digits are not translated.
    profile.common.width = 1281;
    const QString path = m_dir.filePath(QStringLiteral("odd.epfx"));
    ASSERT_TRUE(SaveProfileAt(profile, ProfilePathOf(path)));
    Start(path);
    QTest::keyClick(m_dlg.get(), Qt::Key_E, Qt::ControlModifier);
    auto* view = m_dlg->findChild<CEncoderView*>();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view));
    const std::vector<ShownText> texts = TextsOf(*view);
    bool warned = false;
    for (const ShownText& shown : texts) {
        if (GetParam() == UiLanguage::English) {
            EXPECT_FALSE(HasChineseText(shown.text))
                << shown.where.toStdString() << ": " << shown.text.toStdString();
        }
    }
    // The warnings are items of a list widget, which TextsOf does not read. Finding 1281 proves
    // that there was a warning to check and that the loop did not pass over empty lists.
    for (auto* list : view->findChildren<QListWidget*>()) {
        for (int i = 0; i < list->count(); ++i) {
            const QString text = list->item(i)->text();
            warned = warned || text.contains(QStringLiteral("1281"));
            if (GetParam() == UiLanguage::English) {
                EXPECT_FALSE(HasChineseText(text)) << text.toStdString();
            }
        }
    }
    EXPECT_TRUE(warned);
    for (auto* table : view->findChildren<QTableWidget*>()) {
        for (int c = 0; c < table->columnCount(); ++c) {
            const QTableWidgetItem* header = table->horizontalHeaderItem(c);
            // A column without a header item of its own gives null here and has no text to check.
            if (header != nullptr && GetParam() == UiLanguage::English) {
                EXPECT_FALSE(HasChineseText(header->text())) << header->text().toStdString();
            }
        }
    }
}

// Choosing the other language keeps it for the next start and says when it applies;
// choosing the one shown says nothing.
TEST_P(WindowLanguageTest, ChoosingALanguageKeepsItForTheNextStart) {
    Start();
    for (const UiLanguageEntry& entry : kUiLanguages) {
        // The prompts keep their notices from one pass to the next, so each pass compares with the
        // count just before it.
        const std::size_t noticesBefore = m_prompts.notices.size();
        WithContextMenu([&](QMenu& menu) {
            QMenu* languages = menu.actions().last()->menu();
            ASSERT_NE(languages, nullptr);
            for (QAction* action : languages->actions()) {
                if (action->text() ==
                    QString::fromUtf8(entry.ownName.data(),
                                      static_cast<qsizetype>(entry.ownName.size()))) {
                    action->trigger();
                }
            }
        });
        // The choice is stored even when it is the language already shown. The notice depends on
        // the language the window runs in, not on the last one stored: in the English run,
        // choosing Chinese gives one notice and choosing English afterwards gives none.
        EXPECT_EQ(CUiLanguage::Saved(), entry.language);
        EXPECT_EQ(m_prompts.notices.size(),
                  noticesBefore + (entry.language == GetParam() ? 0u : 1u));
    }
    // The menu ticks the language kept.
    WithContextMenu([&](QMenu& menu) {
        const QList<QAction*> entries = menu.actions().last()->menu()->actions();
        ASSERT_EQ(entries.size(), 2);
        // The loop's last choice is the one kept, and the tick must follow it. That is the second
        // entry, English, in both runs, even where the window itself is still Chinese.
        EXPECT_FALSE(entries[0]->isChecked());
        EXPECT_TRUE(entries[1]->isChecked());
    });
}

INSTANTIATE_TEST_SUITE_P(Languages, WindowLanguageTest,
                         ::testing::Values(UiLanguage::Chinese, UiLanguage::English),
                         [](const auto& param) {
                             // The result becomes part of the test's name, where GoogleTest
                             // accepts only letters, digits and underscores.
                             return param.param == UiLanguage::English ? "English" : "Chinese";
                         });

// The window's warnings in English say what the command-line tool says after the field's key.
TEST(WindowWarningLanguage, EnglishWarningsAreTheCommandLinesWords) {
    QTemporaryDir dir;
    CUiLanguage::Install(*qApp, UiLanguage::English);
    const auto& field = profile_format::ElementOf<profile_format::kCommon, &CommonParams::width>();
    const ProfileSettings profile;
    // The codes are walked as plain numbers from 0, so the enumerators must run without gaps. One
    // added after the bound is not covered until the bound moves. The three words fill whatever
    // places a warning's text has, and show up alike on both sides.
    for (int code = 0; code <= static_cast<int>(WarningCode::HandBrakeNoConstantQuantizer);
         ++code) {
        const FieldWarning warning =
            WarningFor(field, profile, static_cast<WarningCode>(code), {"w0", "w1", "w2"});
        std::string expected = WarningText(warning);
        const std::string key = std::string(field.info.key) + " ";
        // The command line starts a warning with the field's key where the window puts the page
        // and the label. The key and its space are cut off so that the rest can be compared; a
        // text that does not begin with the key is compared whole.
        if (expected.starts_with(key)) {
            expected.erase(0, key.size());
        }
        EXPECT_EQ(PlacedWarningText(warning).toStdString(), "Basic › Video width: " + expected)
            << code;
    }
    // After the switch back the same call has to give Chinese, so the wording follows the language
    // installed at the time of the call.
    CUiLanguage::Install(*qApp, UiLanguage::Chinese);
    EXPECT_TRUE(
        HasChineseText(PlacedWarningText(WarningFor(field, profile, WarningCode::Negative))));
}

} // namespace
