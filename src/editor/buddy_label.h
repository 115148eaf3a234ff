#pragma once

class QLabel;
class QString;
class QWidget;

// A label for control: its buddy, so the mnemonic focuses the control, and the source of
// the control's accessible name (the text without mnemonic marker and colon), which a
// screen reader otherwise cannot tie to it.
QLabel* BuddyLabel(const char16_t* text, QWidget* control, QWidget* parent);
QLabel* BuddyLabel(const QString& text, QWidget* control, QWidget* parent);
