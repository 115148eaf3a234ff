#include "platform/dialog_builder.h"

#include "platform/control_state.h"
#include "platform/ui_text.h"
#include "platform/utf8_text.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QSlider>
#include <QTabBar>
#include <algorithm>
#include <limits>
#include <map>
#include <vector>

namespace {

// Room between a label and its control, in dialog units: a label that leaves less than the
// least makes its column move, to leave the gap.
constexpr int kLeastLabelGap = 3;
constexpr int kLabelGap = 3;

bool IsInputKind(ControlKind kind) {
    switch (kind) {
    case ControlKind::Edit:
    case ControlKind::DropDownList:
    case ControlKind::CheckBox:
    case ControlKind::PushButton:
    case ControlKind::DefPushButton:
    case ControlKind::Slider:
    case ControlKind::TabControl:
        return true;
    case ControlKind::StaticText:
    case ControlKind::StaticIcon:
    case ControlKind::GroupBox:
        return false;
    }
    return false;
}

// Controls that announce their own text and so take no name from a preceding label.
bool NamesItself(ControlKind kind) {
    return kind == ControlKind::CheckBox || kind == ControlKind::PushButton ||
           kind == ControlKind::DefPushButton;
}

QIcon IconFor(std::string_view path) {
    QIcon icon;
    if (!path.empty()) {
        icon = QIcon(FromUtf8View(path));
    }
    return icon.isNull() ? QApplication::windowIcon() : icon;
}

// Lets a control be wider than the template says when its text needs it; never narrower.
void GrowToFitText(QWidget* control) {
    const int needed = control->sizeHint().width();
    if (needed > control->width()) {
        control->resize(needed, control->height());
    }
}

// A control that follows its label on the same row.
struct LabelledControl {
    const QLabel* label;
    QWidget* control;
};

bool OnSameRow(const QRect& a, const QRect& b) {
    return a.top() < b.bottom() && b.top() < a.bottom();
}

// Labels grown to within a few units of the controls they name (a language with longer
// words than the one the template was drawn for) give those controls a later start, the
// same for every control of that column, so that they stay aligned: a wide control gives
// up the width, a narrow one moves right. Where every label of a column fits, nothing moves.
void MakeRoomAfterLabels(const std::vector<LabelledControl>& pairs, const CDialogUnits& units) {
    std::map<int, int> startOfColumn; // a column's template left edge → its new start
    for (const LabelledControl& pair : pairs) {
        const QRect label = pair.label->geometry();
        const QRect place = pair.control->geometry();
        if (OnSameRow(label, place) &&
            label.right() + units.ToPixelsX(kLeastLabelGap) >= place.left()) {
            int& start = startOfColumn[place.left()];
            start = std::max(start, label.right() + 1 + units.ToPixelsX(kLabelGap));
        }
    }
    for (const LabelledControl& pair : pairs) {
        QRect place = pair.control->geometry();
        const auto column = startOfColumn.find(place.left());
        if (column == startOfColumn.end() || !OnSameRow(pair.label->geometry(), place)) {
            continue;
        }
        const int start = column->second;
        if (place.right() - start + 1 >= place.width() / 2) {
            place.setLeft(start);
        } else {
            place.moveLeft(start);
        }
        pair.control->setGeometry(place);
    }
}

QWidget* CreateControl(const ControlTemplate& item, QWidget& host, const CDialogUnits& units) {
    // An icon's text is a path, not words.
    const QString text =
        item.kind == ControlKind::StaticIcon ? FromUtf8View(item.text) : UiText(item.text);
    const QRect place = units.ToPixels(item.x, item.y, item.cx, item.cy);
    QWidget* control = nullptr;

    switch (item.kind) {
    case ControlKind::StaticText: {
        auto* label = new QLabel(text, &host);
        label->setGeometry(place);
        GrowToFitText(label);
        control = label;
        break;
    }
    case ControlKind::StaticIcon: {
        auto* label = new QLabel(&host);
        label->setGeometry(place);
        control_state::SetIcon(label, IconFor(item.text));
        control = label;
        break;
    }
    case ControlKind::GroupBox: {
        auto* group = new QGroupBox(text, &host);
        group->setGeometry(place);
        // A frame only: clicks pass through to the controls it surrounds.
        group->setAttribute(Qt::WA_TransparentForMouseEvents);
        group->setFocusPolicy(Qt::NoFocus);
        control = group;
        break;
    }
    case ControlKind::Edit: {
        auto* edit = new QLineEdit(text, &host);
        edit->setMaxLength(std::numeric_limits<int>::max());
        if ((item.style & control_style::kDigitsOnly) != 0) {
            static const QRegularExpression kDigits(QStringLiteral("[0-9]*"));
            edit->setValidator(new QRegularExpressionValidator(kDigits, edit));
        }
        edit->setGeometry(place);
        control = edit;
        break;
    }
    case ControlKind::DropDownList: {
        auto* combo = new QComboBox(&host);
        combo->setEditable(false);
        combo->setInsertPolicy(QComboBox::NoInsert);
        const int closedHeight = combo->sizeHint().height();
        combo->setGeometry(place.x(), place.y(), place.width(), closedHeight);
        // cy is the height of the dropped list, closed part included.
        const int rowHeight = std::max(1, QFontMetrics(combo->font()).height());
        combo->setMaxVisibleItems(std::max(1, (place.height() - closedHeight) / rowHeight));
        control = combo;
        break;
    }
    case ControlKind::CheckBox: {
        auto* box = new QCheckBox(text, &host);
        box->setGeometry(place);
        GrowToFitText(box);
        control = box;
        break;
    }
    case ControlKind::PushButton:
    case ControlKind::DefPushButton: {
        auto* button = new QPushButton(text, &host);
        button->setDefault(item.kind == ControlKind::DefPushButton);
        button->setGeometry(place);
        control = button;
        break;
    }
    case ControlKind::Slider: {
        auto* slider = new QSlider(Qt::Horizontal, &host);
        slider->setTickPosition(QSlider::NoTicks);
        slider->setGeometry(place);
        control = slider;
        break;
    }
    case ControlKind::TabControl: {
        auto* tabs = new QTabBar(&host);
        tabs->setExpanding(false);
        tabs->setGeometry(place);
        control = tabs;
        break;
    }
    }

    if (IsInputKind(item.kind)) {
        control->setFocusPolicy((item.style & control_style::kTabStop) != 0 ? Qt::StrongFocus
                                                                            : Qt::ClickFocus);
    }
    if ((item.style & control_style::kDisabled) != 0) {
        control->setEnabled(false);
    }
    control->setObjectName(ControlObjectName(item.id));
    return control;
}

} // namespace

QString ControlObjectName(int id) {
    return QStringLiteral("ctl%1").arg(id);
}

CDialogItemMap CDialogBuilder::Build(const DialogTemplate& tmpl, QWidget& host) {
    host.setFont(CDialogUnits::TemplateFont(tmpl.pointSize));
    const CDialogUnits units = CDialogUnits::FromFont(host.font());
    host.resize(units.ToPixelsX(tmpl.width), units.ToPixelsY(tmpl.height));
    if (tmpl.kind == TemplateKind::Popup) {
        host.setWindowTitle(UiText(tmpl.caption));
    }

    CDialogItemMap items;
    std::vector<LabelledControl> labelledControls;
    QWidget* previousInput = nullptr;
    QLabel* pendingLabel = nullptr;
    for (const ControlTemplate& item : tmpl.controls) {
        QWidget* control = CreateControl(item, host, units);
        items.Add(item.id, control);

        if (IsInputKind(item.kind)) {
            if (previousInput != nullptr) {
                QWidget::setTabOrder(previousInput, control);
            }
            previousInput = control;
            // A list keeps its label as buddy even with a name of its own: on Linux a list's
            // name is its current text, and only the label relation says what it is.
            const bool labelled =
                item.accessibleName.empty() || item.kind == ControlKind::DropDownList;
            if (pendingLabel != nullptr) {
                labelledControls.push_back({pendingLabel, control});
            }
            if (pendingLabel != nullptr && !NamesItself(item.kind) && labelled) {
                pendingLabel->setBuddy(control);
                control->setAccessibleName(pendingLabel->text());
            }
            if (!item.accessibleName.empty()) {
                control->setAccessibleName(UiText(item.accessibleName));
            }
        }
        pendingLabel =
            item.kind == ControlKind::StaticText ? qobject_cast<QLabel*>(control) : nullptr;
    }
    MakeRoomAfterLabels(labelledControls, units);
    return items;
}
