#include "editor/window_shortcuts.h"

#include "platform/dialog_item_map.h"
#include "res/editor_templates.h"

#include <QAbstractButton>
#include <QKeySequence>
#include <QShortcut>
#include <QTabBar>

namespace {

namespace ids = main_window_ids;

struct Shortcut {
    QKeyCombination key;
    int id;      // the button to click, or the tab strip
    int tabStep; // for the tab strip: +1 next tab, -1 previous tab
};

constexpr Qt::KeyboardModifiers kCtrl = Qt::ControlModifier;
constexpr Qt::KeyboardModifiers kCtrlShift = Qt::ControlModifier | Qt::ShiftModifier;

constexpr Shortcut kShortcuts[] = {
    {kCtrl | Qt::Key_S, ids::kSave, 0},        {kCtrlShift | Qt::Key_S, ids::kSaveAs, 0},
    {kCtrl | Qt::Key_O, ids::kImport, 0},      {kCtrl | Qt::Key_N, ids::kNew, 0},
    {kCtrl | Qt::Key_E, ids::kEncoderView, 0}, {kCtrl | Qt::Key_Tab, ids::kTab, +1},
    {kCtrlShift | Qt::Key_Tab, ids::kTab, -1}, {kCtrl | Qt::Key_PageDown, ids::kTab, +1},
    {kCtrl | Qt::Key_PageUp, ids::kTab, -1},
};

void StepTab(QTabBar& tabs, int step) {
    const int count = tabs.count();
    if (count > 0) {
        tabs.setCurrentIndex((tabs.currentIndex() + step + count) % count);
    }
}

} // namespace

void CWindowShortcuts::Install(QWidget& window, const CDialogItemMap& items) {
    for (const Shortcut& row : kShortcuts) {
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
}
