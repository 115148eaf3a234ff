/*
 * Connects the change signals of the controls below page to one callback. The search covers all
 * depths but runs once, so the controls must exist before the call.
 */
#include "editor/edit_signal.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QComboBox>
#include <QLineEdit>
#include <QWidget>

void ConnectEdits(const QWidget& page, QObject& receiver, const std::function<void()>& changed) {
    for (auto* edit : page.findChildren<QLineEdit*>()) {
        QObject::connect(edit, &QLineEdit::textChanged, &receiver, changed);
    }
    for (auto* list : page.findChildren<QComboBox*>()) {
        QObject::connect(list, &QComboBox::currentIndexChanged, &receiver, changed);
        // Editable lists can change text without changing index; a choice may fire both signals,
        // so changed must bear repeats.
        QObject::connect(list, &QComboBox::currentTextChanged, &receiver, changed);
    }
    for (auto* button : page.findChildren<QAbstractButton*>()) {
        QObject::connect(button, &QAbstractButton::toggled, &receiver, changed);
    }
    for (auto* slider : page.findChildren<QAbstractSlider*>()) {
        QObject::connect(slider, &QAbstractSlider::valueChanged, &receiver, changed);
    }
}
