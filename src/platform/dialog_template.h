#pragma once

#include <cstdint>
#include <span>
#include <string_view>

// Dialog templates as plain data: what a resource script would declare, read by
// CDialogBuilder. Geometry is in dialog units (see CDialogUnits); texts are UTF-8.

enum class ControlKind : std::uint8_t {
    StaticText,    // QLabel
    StaticIcon,    // QLabel showing an icon; text = icon path (empty: the application icon)
    GroupBox,      // QGroupBox used as a frame; the framed controls stay siblings
    Edit,          // QLineEdit, single line, scrolls horizontally
    DropDownList,  // QComboBox, not editable, not sorted; cy is the height when dropped
    CheckBox,      // QCheckBox, two-state, toggles itself
    PushButton,    // QPushButton
    DefPushButton, // QPushButton, the dialog's default button
    Slider,        // QSlider, horizontal, no tick marks
    TabControl,    // QTabBar: only the strip of tabs, pages are not its children
};

namespace control_style {
inline constexpr std::uint32_t kNone = 0;
inline constexpr std::uint32_t kTabStop = 1u << 0;    // reached with the Tab key
inline constexpr std::uint32_t kDigitsOnly = 1u << 1; // edits: only 0-9, typed or pasted
inline constexpr std::uint32_t kDisabled = 1u << 2;   // created disabled
} // namespace control_style

// Controls without their own id (labels, frames) use kStaticId; several may share it.
inline constexpr int kStaticId = -1;

struct ControlTemplate {
    int id;
    ControlKind kind;
    std::string_view text;
    int x;
    int y;
    int cx;
    int cy;
    std::uint32_t style;
    // What a screen reader announces, where neither the control's own text nor the label
    // before it says what the control is for; it takes the place of that label's text.
    std::string_view accessibleName = {};
};

enum class TemplateKind : std::uint8_t {
    Child, // a page inside another window; no caption
    Popup, // a top-level window; caption is its title
};

struct DialogTemplate {
    TemplateKind kind;
    int width;  // dialog units, client area
    int height; // dialog units, client area
    int pointSize;
    std::string_view caption;
    std::span<const ControlTemplate> controls; // in tab order
};
