#pragma once

#include "platform/dialog_template.h"

// The dialog templates of the main window and the About box, and their control ids.

namespace main_window_ids {
inline constexpr int kSave = 1027;
inline constexpr int kSaveAs = 1000;
inline constexpr int kImport = 1013;
inline constexpr int kNew = 1014;
inline constexpr int kTab = 1002;
// Added by the window beside the template's controls, in the tab strip's corner.
inline constexpr int kEncoderView = 1040;
} // namespace main_window_ids

namespace about_box_ids {
inline constexpr int kOk = 1;
inline constexpr int kVersionText = 1030;
inline constexpr int kLicenceText = 1031;
} // namespace about_box_ids

extern const DialogTemplate kMainWindowTemplate;
extern const DialogTemplate kAboutBoxTemplate;
