#pragma once

#include "platform/dialog_item_map.h"
#include "platform/dialog_template.h"
#include "platform/dialog_units.h"

#include <QString>

class QWidget;

// Populates any QWidget host (a page, or a QDialog) from a DialogTemplate.
//
//   CDialogItemMap items = CDialogBuilder::Build(kTemplate, *this);
//   auto* save = items.Get(1027);
//
// What Build does:
// - sets the host's font to CDialogUnits::TemplateFont(tmpl.pointSize) (controls inherit
//   it) and the host's size to the template size converted with that font;
//   a Popup template also gets its caption as window title. Visibility is not touched.
// - creates one widget per control, as a direct child of the host, at its converted place
//   (see ControlKind for the widget classes). Static texts and check boxes grow to the
//   right when their text needs more room than the template gives; drop-down lists take
//   their own closed height, cy only bounds the dropped list.
// - records each id in the returned map; every widget is also named after its id,
//   objectName ControlObjectName(id) ("ctl1012"; static controls "ctl-1"), so that a
//   control can be found inside a window that keeps its pages to itself.
// - chains the tab order in template order; controls with kTabStop get Qt::StrongFocus,
//   other input controls Qt::ClickFocus, labels and frames none.
// - a static text directly followed by an input control becomes that control's label:
//   QLabel::setBuddy, and the control's accessible name is the label text. Check boxes
//   and buttons keep their own text as name. A control's accessibleName in the template
//   names it instead; the label before it stays the buddy of a list only.
// - edits get no length limit; kDigitsOnly edits accept only digits, typed or pasted.
class CDialogBuilder {
public:
    static CDialogItemMap Build(const DialogTemplate& tmpl, QWidget& host);
};

QString ControlObjectName(int id);
