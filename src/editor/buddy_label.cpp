#include "editor/buddy_label.h"

#include "platform/ui_text.h"

#include <QLabel>
#include <QRegularExpression>

QLabel* BuddyLabel(const char* text, QWidget* control, QWidget* parent) {
    return BuddyLabel(UiText(text), control, parent);
}

QLabel* BuddyLabel(const QString& text, QWidget* control, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setBuddy(control);
    // The accessible name is the label's text without its mnemonic ("(&C)" in Chinese, a
    // marked letter in English) or colon.
    static const QRegularExpression kMnemonic(QStringLiteral(R"(\(&.\)|&(?=[^&]))"));
    QString name = label->text().remove(kMnemonic).remove(QLatin1Char(':')).trimmed();
    control->setAccessibleName(name);
    return label;
}
