#pragma once

#include <QString>

class QIcon;
class QWidget;

// The control states page and dialog code works with, whatever widget stands behind an
// id. Each call tolerates a null widget or one of another kind: it does nothing and
// reads as empty, -1, unchecked or 0.
namespace control_state {

// Edits, labels, buttons, group boxes. Setting a label's text also renames the control
// it labels (accessible name) and lets the label grow to fit the new text.
QString GetText(const QWidget* control);
void SetText(QWidget* control, const QString& text);
// An edit whose text is longer than it shows the text's start.
void ShowStart(QWidget* control);

// Drop-down lists: entries in the order added, never sorted. SetCurSel with a position
// the list lacks clears the selection; GetCurSel is -1 without a selection.
void AddString(QWidget* list, const QString& text);
int GetCurSel(const QWidget* list);
void SetCurSel(QWidget* list, int position);

// Check boxes. SetChecked notifies nothing: the box's handlers react only to a person
// (or an assistive tool) toggling it.
bool IsChecked(const QWidget* box);
void SetChecked(QWidget* box, bool checked);

void Enable(QWidget* control, bool enabled);

// Sliders: the position stays within the range; a position outside it goes to the
// nearer end.
void SetRange(QWidget* slider, int minimum, int maximum);
void SetPos(QWidget* slider, int position);

// Static icons: drawn from the icon's best image for the screen's pixel ratio, so that
// the picture stays sharp on a scaled screen.
void SetIcon(QWidget* staticIcon, const QIcon& icon);

// A window's caption shown exactly as given: Qt reads "[*]" in a title as the place of
// its modified mark, so a file named "odd[*]name.epfx" would otherwise lose those three
// characters.
void SetCaption(QWidget* window, const QString& caption);

} // namespace control_state
