/*
 * Reads and sets the state of controls through plain QWidget pointers, so that a page can work by
 * control id without knowing the widget class. The functions cast to the Qt classes they serve; on
 * null or another class the setters do nothing and the getters return an empty text, -1 or false.
 * Signals stay on except in SetChecked, so a text set here reaches the same textChanged handlers
 * as typing.
 */
#include "platform/control_state.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>

namespace control_state {

QString GetText(const QWidget* control) {
    if (const auto* edit = qobject_cast<const QLineEdit*>(control)) {
        return edit->text();
    }
    if (const auto* label = qobject_cast<const QLabel*>(control)) {
        return label->text();
    }
    if (const auto* button = qobject_cast<const QAbstractButton*>(control)) {
        return button->text();
    }
    if (const auto* group = qobject_cast<const QGroupBox*>(control)) {
        return group->title();
    }
    return {};
}

void ShowStart(QWidget* control) {
    if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        // setText leaves the cursor at the end, which scrolls a long text so that its beginning is
        // out of view.
        edit->setCursorPosition(0);
    }
}

void SetText(QWidget* control, const QString& text) {
    if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        edit->setText(text);
    } else if (auto* label = qobject_cast<QLabel*>(control)) {
        label->setText(text);
        // The buddy is the control the label describes; its spoken name follows when the label
        // changes, as the value label does with the mode.
        if (QWidget* buddy = label->buddy()) {
            buddy->setAccessibleName(text);
        }
        // Labels only ever grow: the template's width is the least they keep.
        const int needed = label->sizeHint().width();
        // A label 80 wide grows to 95 for a text that needs 95, and stays at 95 when the next one
        // needs 60.
        if (needed > label->width()) {
            label->resize(needed, label->height());
        }
    } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
        button->setText(text);
    } else if (auto* group = qobject_cast<QGroupBox*>(control)) {
        group->setTitle(text);
    }
}

void AddString(QWidget* list, const QString& text) {
    if (auto* combo = qobject_cast<QComboBox*>(list)) {
        combo->addItem(text);
    }
}

int GetCurSel(const QWidget* list) {
    const auto* combo = qobject_cast<const QComboBox*>(list);
    return combo != nullptr ? combo->currentIndex() : -1;
}

void SetCurSel(QWidget* list, int position) {
    if (auto* combo = qobject_cast<QComboBox*>(list)) {
        // In a list of 10 entries 0 to 9 are selected as given, while 10 or 255 gives -1.
        combo->setCurrentIndex(position >= 0 && position < combo->count() ? position : -1);
    }
}

bool IsChecked(const QWidget* box) {
    const auto* button = qobject_cast<const QAbstractButton*>(box);
    return button != nullptr && button->isChecked();
}

void SetChecked(QWidget* box, bool checked) {
    if (auto* button = qobject_cast<QAbstractButton*>(box)) {
        // The program setting a box is not a person toggling it: no handler runs.
        const QSignalBlocker quiet(button);
        button->setChecked(checked);
    }
}

void Enable(QWidget* control, bool enabled) {
    if (control != nullptr) {
        control->setEnabled(enabled);
    }
}

void SetRange(QWidget* slider, int minimum, int maximum) {
    if (auto* bar = qobject_cast<QAbstractSlider*>(slider)) {
        // Qt also moves the current value into the new range, so the earlier position may be lost.
        bar->setRange(minimum, maximum);
    }
}

void SetPos(QWidget* slider, int position) {
    if (auto* bar = qobject_cast<QAbstractSlider*>(slider)) {
        bar->setValue(position);
    }
}

void SetIcon(QWidget* staticIcon, const QIcon& icon) {
    if (auto* label = qobject_cast<QLabel*>(staticIcon)) {
        // Drawn for the label's present size and screen scale: a 32 by 32 label at a scale of 1.5
        // asks for 48 by 48 pixels. A later resize does not draw it again.
        label->setPixmap(icon.pixmap(label->size(), label->devicePixelRatioF()));
    }
}

void SetCaption(QWidget* window, const QString& caption) {
    if (window == nullptr) {
        return;
    }
    // Qt shows a doubled placeholder as one literal "[*]".
    static const QString kPlaceholder = QStringLiteral("[*]");
    QString escaped = caption;
    // "a[*]b" becomes "a[*][*]b" and is shown as "a[*]b"; left single, Qt would take it as the
    // place of the modified mark.
    escaped.replace(kPlaceholder, kPlaceholder + kPlaceholder);
    window->setWindowTitle(escaped);
    // Without a caption the title bar shows the program's name; a screen reader says it too,
    // where it would otherwise name the window with nothing.
    window->setAccessibleName(caption.isEmpty() ? QGuiApplication::applicationDisplayName()
                                                : QString());
}

} // namespace control_state
