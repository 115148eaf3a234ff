#pragma once

#include "fake_document_host.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QStringList>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>
#include <type_traits>
#include <utility>

// A real page inside a shown, active window, as the main window holds it.
template <class Page> class PageHarness {
public:
    PageHarness() : m_page(std::make_unique<Page>()) {}

    Page& page() { return *m_page; }
    QWidget& window() { return m_window; }
    CFakeDocumentHost& host() { return m_host; }

    // Creates the page (its record may be set before) and shows window and page.
    void Create(bool documentOpen = true) {
        m_host.SetDocumentOpen(documentOpen);
        m_page->Create(m_host, &m_window);
        m_window.resize(m_page->size());
        m_window.show();
        m_window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&m_window));
        m_page->show();
    }

    QLineEdit* Edit(int id) { return Item<QLineEdit>(id); }
    QComboBox* Combo(int id) { return Item<QComboBox>(id); }
    QCheckBox* Box(int id) { return Item<QCheckBox>(id); }
    QSlider* Slider(int id) { return Item<QSlider>(id); }
    QLabel* Label(int id) { return Item<QLabel>(id); }

    bool Enabled(int id) { return m_page->GetDlgItem(id)->isEnabled(); }

    // A list's entries as the person sees them when it drops down.
    QStringList Entries(int id) {
        QStringList entries;
        if (QComboBox* combo = Combo(id)) {
            for (int i = 0; i < combo->count(); ++i) {
                entries.push_back(combo->itemText(i));
            }
        }
        return entries;
    }

    // Gives control id the keyboard focus for real and waits until it has it.
    void Focus(int id) {
        QWidget* control = m_page->GetDlgItem(id);
        control->setFocus(Qt::TabFocusReason);
        EXPECT_TRUE(QTest::qWaitFor([control] { return control->hasFocus(); }));
    }

    // Replaces an edit's text by typing, as a person would.
    void Type(int id, const QString& text) {
        QLineEdit* edit = Edit(id);
        edit->selectAll();
        if (text.isEmpty()) {
            QTest::keyClick(edit, Qt::Key_Delete);
        } else {
            QTest::keyClicks(edit, text);
        }
    }

    // Focuses id, types text, then moves the focus to other.
    void TypeAndLeave(int id, const QString& text, int other) {
        Focus(id);
        Type(id, text);
        Focus(other);
    }

    // Chooses a list entry in the dropped list with the mouse, as a person would: the
    // list reports the choice once ("activated"), unlike a programmatic selection.
    void Choose(int id, int position) {
        QComboBox* combo = Combo(id);
        combo->showPopup();
        QAbstractItemView* view = combo->view();
        ASSERT_TRUE(QTest::qWaitFor([view] { return view->isVisible(); }));
        const QRect item = view->visualRect(view->model()->index(position, 0));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, item.center());
        ASSERT_TRUE(QTest::qWaitFor([view] { return !view->isVisible(); }));
        EXPECT_EQ(combo->currentIndex(), position);
    }

    void Click(int id) {
        QWidget* control = m_page->GetDlgItem(id);
        QTest::mouseClick(control, Qt::LeftButton, Qt::NoModifier,
                          QPoint(5, control->height() / 2));
    }

private:
    template <class T> T* Item(int id) {
        auto* item = qobject_cast<T*>(m_page->GetDlgItem(id));
        EXPECT_NE(item, nullptr) << "control " << id;
        return item;
    }

    CFakeDocumentHost m_host;
    QWidget m_window;
    std::unique_ptr<Page> m_page;
};

// A fixture around one page and its record (Member, e.g. &CAACProfileDialog::m_aacParams).
template <class Page, auto Member> class PageTest : public ::testing::Test {
protected:
    using Record = std::remove_reference_t<decltype(std::declval<Page&>().*Member)>;

    Page& page() { return h.page(); }
    Record& record() { return h.page().*Member; }

    // Puts a record in and shows it, as the main window's refresh does.
    void Load(const Record& params) {
        record() = params;
        page().LoadFromParams();
    }
    Record Stored() {
        page().SaveToParams();
        return record();
    }

    PageHarness<Page> h;
};
