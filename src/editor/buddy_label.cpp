#include "editor/buddy_label.h"

#include <QLabel>

QLabel* BuddyLabel(const char16_t* text, QWidget* control, QWidget* parent) {
    return BuddyLabel(QString::fromUtf16(text), control, parent);
}

QLabel* BuddyLabel(const QString& text, QWidget* control, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setBuddy(control);
    // The accessible name is the label's text without its mnemonic marker or colon.
    QString name = label->text().remove(QStringLiteral("(&")).remove(QLatin1Char(':'));
    name.chop(name.endsWith(QLatin1Char(')')) ? 2 : 0);
    control->setAccessibleName(name);
    return label;
}
