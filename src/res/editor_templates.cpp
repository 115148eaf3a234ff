/*
 * Lays out the main window and the About box as constant tables, one entry per control, which the
 * two templates at the end join with a size, a font size and a title. QT_TRANSLATE_NOOP only marks
 * a text for extraction and leaves the literal unchanged, so the tables hold the source texts and
 * translation has to happen where they are used.
 */
#include "res/editor_templates.h"

#include <QtGlobal>
#include <array>

namespace {

using namespace control_style;
namespace mw = main_window_ids;

// The four numbers are x, y, width and height: the first button starts at 7 and is 50 wide, so it
// ends at 57, before the next one at 60. The tab strip's width of 239 repeats the window's, so
// change both together.
constexpr std::array kMainWindowControls{
    ControlTemplate{mw::kSave, ControlKind::PushButton, QT_TRANSLATE_NOOP("Calvaro", "保存(&S)"), 7,
                    209, 50, 14, kTabStop},
    ControlTemplate{mw::kSaveAs, ControlKind::PushButton,
                    QT_TRANSLATE_NOOP("Calvaro", "另存为(&A)"), 60, 209, 50, 14, kTabStop},
    ControlTemplate{mw::kImport, ControlKind::PushButton, QT_TRANSLATE_NOOP("Calvaro", "导入(&I)"),
                    115, 209, 50, 14, kTabStop},
    ControlTemplate{mw::kNew, ControlKind::PushButton, QT_TRANSLATE_NOOP("Calvaro", "新建(&N)"),
                    170, 209, 50, 14, kTabStop},
    ControlTemplate{mw::kTab, ControlKind::TabControl, "", 0, 0, 239, 13, kNone},
};

// The version line is built by joining adjacent literals, so CALVARO_VERSION_TEXT must be a string
// literal.
constexpr std::array kAboutBoxControls{
    // The largest image, drawn down to the screen's pixels: sharp at any scale.
    ControlTemplate{kStaticId, ControlKind::StaticIcon, ":/icons/calvaro-256.png", 14, 14, 21, 20,
                    kNone},
    ControlTemplate{about_box_ids::kVersionText, ControlKind::StaticText,
                    "Calvaro，版本 " CALVARO_VERSION_TEXT, 42, 14, 114, 8, kNone},
    ControlTemplate{about_box_ids::kLicenceText, ControlKind::StaticText, "MIT License", 42, 26,
                    114, 8, kNone},
    ControlTemplate{about_box_ids::kOk, ControlKind::DefPushButton,
                    QT_TRANSLATE_NOOP("Calvaro", "确定"), 113, 41, 50, 14, kTabStop},
};

} // namespace

// A const at namespace scope is internal by default; the extern declaration in the header is what
// lets other files link to these two.
const DialogTemplate kMainWindowTemplate{TemplateKind::Popup, 239, 230, 9, "", kMainWindowControls};

const DialogTemplate kAboutBoxTemplate{
    TemplateKind::Popup, 170, 62, 9, QT_TRANSLATE_NOOP("Calvaro", "关于 Calvaro"),
    kAboutBoxControls};
