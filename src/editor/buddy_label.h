#pragma once

class QLabel;
class QString;
class QWidget;

// A label for control: its buddy, so the mnemonic focuses the control, and the source of
// the control's accessible name (the text without mnemonic marker and colon), which a
// screen reader otherwise cannot tie to it.
// text: a marked text (QT_TRANSLATE_NOOP), shown in the window's language.
QLabel* BuddyLabel(const char* text, QWidget* control, QWidget* parent);
QLabel* BuddyLabel(const QString& text, QWidget* control, QWidget* parent);
