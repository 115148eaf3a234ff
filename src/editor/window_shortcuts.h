#pragma once

class CDialogItemMap;
class QWidget;

// The main window's keyboard shortcuts: Ctrl+S, Ctrl+Shift+S, Ctrl+O and Ctrl+N for
// Save, Save As, Import and New, Ctrl+E for the encoder view; Ctrl+Tab and Ctrl+PgDown for the next
// tab, Ctrl+Shift+Tab and Ctrl+PgUp for the previous one, wrapping round at either end.
class CWindowShortcuts {
public:
    // Adds the shortcuts to window, whose controls items holds. A button's shortcut
    // clicks the button itself, so it runs the button's own handler, with every question
    // that handler asks, and does nothing while the button is disabled. Call it once the
    // window has its controls: the text fields among them get the keys before their own
    // bindings (on X11 a line edit takes Ctrl+E as "end of line").
    static void Install(QWidget& window, const CDialogItemMap& items);
    // Adds the document commands (Save, Save As, Import, New) to another window of the
    // editor, such as the encoder view: they click the main window's buttons in items.
    static void InstallDocumentCommands(QWidget& window, const CDialogItemMap& items);
};
