#include "editor/window_shortcuts.h"

#include "platform/dialog_item_map.h"
#include "res/editor_templates.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QShortcut>
#include <QTabBar>

namespace {

namespace ids = main_window_ids;

struct Shortcut {
    QKeyCombination key;
    int id;        // the button to click, or the tab strip
    int tabStep;   // for the tab strip: +1 next tab, -1 previous tab
    bool document; // a document command, reachable from the editor's other windows too
};

constexpr Qt::KeyboardModifiers kCtrl = Qt::ControlModifier;
constexpr Qt::KeyboardModifiers kCtrlShift = Qt::ControlModifier | Qt::ShiftModifier;

constexpr Shortcut kShortcuts[] = {
    {kCtrl | Qt::Key_S, ids::kSave, 0, true},
    {kCtrlShift | Qt::Key_S, ids::kSaveAs, 0, true},
    {kCtrl | Qt::Key_O, ids::kImport, 0, true},
    {kCtrl | Qt::Key_N, ids::kNew, 0, true},
    {kCtrl | Qt::Key_E, ids::kEncoderView, 0, false},
    {kCtrl | Qt::Key_Tab, ids::kTab, +1, false},
    {kCtrlShift | Qt::Key_Tab, ids::kTab, -1, false},
    {kCtrl | Qt::Key_PageDown, ids::kTab, +1, false},
    {kCtrl | Qt::Key_PageUp, ids::kTab, -1, false},
};

void StepTab(QTabBar& tabs, int step) {
    const int count = tabs.count();
    if (count > 0) {
        tabs.setCurrentIndex((tabs.currentIndex() + step + count) % count);
    }
}

bool IsShortcutKey(const QKeyEvent& event, bool documentOnly) {
    const QKeyCombination pressed = event.keyCombination();
    for (const Shortcut& row : kShortcuts) {
        if (row.key == pressed && (row.document || !documentOnly)) {
            return true;
        }
    }
    return false;
}

// A text field asks for a key before the shortcuts see it, and takes those it has a
// binding of its own for. This filter answers for the fields of one window: the
// window's shortcuts come first.
class CShortcutsFirst : public QObject {
public:
    CShortcutsFirst(bool documentOnly, QObject* parent)
        : QObject(parent), m_documentOnly(documentOnly) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::ShortcutOverride &&
            IsShortcutKey(*static_cast<QKeyEvent*>(event), m_documentOnly)) {
            event->ignore();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool m_documentOnly;
};

void PutShortcutsFirst(QWidget& window, bool documentOnly) {
    auto* filter = new CShortcutsFirst(documentOnly, &window);
    const QList<QWidget*> fields = window.findChildren<QWidget*>();
    for (QWidget* field : fields) {
        if (qobject_cast<QLineEdit*>(field) || qobject_cast<QAbstractSpinBox*>(field) ||
            qobject_cast<QPlainTextEdit*>(field)) {
            field->installEventFilter(filter);
        }
    }
}

void Add(QWidget& window, const CDialogItemMap& items, bool documentOnly) {
    for (const Shortcut& row : kShortcuts) {
        if (documentOnly && !row.document) {
            continue;
        }
        auto* shortcut = new QShortcut(QKeySequence(row.key), &window);
        if (auto* tabs = qobject_cast<QTabBar*>(items.Get(row.id)); tabs && row.tabStep != 0) {
            QObject::connect(shortcut, &QShortcut::activated, tabs,
                             [tabs, step = row.tabStep] { StepTab(*tabs, step); });
        } else if (auto* button = qobject_cast<QAbstractButton*>(items.Get(row.id))) {
            // A held key must not repeat a document command.
            shortcut->setAutoRepeat(false);
            QObject::connect(shortcut, &QShortcut::activated, button, &QAbstractButton::click);
        }
    }
    PutShortcutsFirst(window, documentOnly);
}

} // namespace

void CWindowShortcuts::Install(QWidget& window, const CDialogItemMap& items) {
    Add(window, items, false);
}

void CWindowShortcuts::InstallDocumentCommands(QWidget& window, const CDialogItemMap& items) {
    Add(window, items, true);
}
