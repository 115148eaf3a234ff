/*
 * Carries a settings page from building its controls through loading, showing and hiding to
 * destroying them. Create builds the controls from the template and then calls OnInitDialog, which
 * fills the lists and, if asked, loads the record. Until Create has built them and once
 * DestroyControls starts, m_created is false, which keeps the show and focus handlers from
 * running. Beside the controls the page remembers the texts and selections a load left in them;
 * IsUntouched compares against these, and the marks on number edits build on that answer.
 */
#include "pages/property_page_base.h"

#include "pages/document_host.h"
#include "pages/edit_number.h"
#include "platform/control_state.h"
#include "platform/dialog_builder.h"
#include "platform/focus_out_watcher.h"
#include "res/string_table.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <algorithm>
#include <utility>

// Only a reference to tmpl is kept, so the template has to outlive the page.
CPropertyPageBase::CPropertyPageBase(const DialogTemplate& tmpl)
    : QWidget(nullptr), m_template(tmpl) {}

CPropertyPageBase::~CPropertyPageBase() {
    DestroyControls();
}

bool CPropertyPageBase::Create(const IDocumentHost& host, QWidget* parent, bool showRecord) {
    if (m_created) {
        return false;
    }
    m_pHost = &host;
    m_showRecordOnCreate = showRecord;
    setParent(parent);
    // Goes through setVisible while m_created is still false, so OnShowWindow does not run on a
    // page without controls. An explicitly hidden child also stays hidden when its parent is
    // shown.
    hide();
    m_items = CDialogBuilder::Build(m_template, *this);
    m_created = true;
    // Called here and not in the constructor, where a virtual call would not reach the page's
    // override.
    OnInitDialog();
    return true;
}

void CPropertyPageBase::DestroyControls() {
    // Cleared before anything is deleted: deleting a focused control can move the focus, and the
    // focus handlers check this flag.
    m_created = false;
    const QList<QWidget*> controls = findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    qDeleteAll(controls);
    m_items = CDialogItemMap();
}

void CPropertyPageBase::setVisible(bool visible) {
    // isHidden() tells the page's own flag, whereas isVisible() would also depend on the windows
    // above it.
    const bool wasShown = !isHidden();
    QWidget::setVisible(visible);
    const bool shown = !isHidden();
    if (m_created && shown != wasShown) {
        OnShowWindow(shown);
    }
}

void CPropertyPageBase::OnInitDialog() {
    // Lists are filled before the load, because SetCurSel turns a position the list does not have
    // yet into no selection.
    InitLists();
    if (m_showRecordOnCreate) {
        ShowRecord();
    }
}

void CPropertyPageBase::ShowRecord() {
    {
        const QScopedValueRollback hold(m_marksHeld, true);
        LoadFromParams();
    }
    UpdateNumberMarks();
}

void CPropertyPageBase::OnShowWindow(bool) {}

void CPropertyPageBase::OnOK() {}

void CPropertyPageBase::OnCancel() {}

bool CPropertyPageBase::IsDocumentOpen() const {
    return m_pHost != nullptr && m_pHost->IsDocumentOpen();
}

void CPropertyPageBase::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        OnOK();
        event->accept();
        return;
    case Qt::Key_Escape:
        OnCancel();
        event->accept();
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

QString CPropertyPageBase::GetItemText(int id) const {
    return control_state::GetText(GetDlgItem(id));
}

void CPropertyPageBase::SetItemText(int id, const QString& text) {
    control_state::SetText(GetDlgItem(id), text);
}

void CPropertyPageBase::AddString(int id, const QString& text) {
    control_state::AddString(GetDlgItem(id), text);
}

int CPropertyPageBase::GetCurSel(int id) const {
    return control_state::GetCurSel(GetDlgItem(id));
}

void CPropertyPageBase::SetCurSel(int id, int position) {
    control_state::SetCurSel(GetDlgItem(id), position);
}

void CPropertyPageBase::ShowLoadedText(int id, const QString& text) {
    SetItemText(id, text);
    // Read back from the control, which may alter a text, for example by a length limit;
    // IsUntouched compares with what is shown.
    m_loadedTexts.insert(id, GetItemText(id));
    // The textChanged from SetItemText was judged against the previously loaded text, so the marks
    // are worked out again.
    if (!m_marksHeld) {
        UpdateNumberMarks();
    }
}

void CPropertyPageBase::ShowLoadedSelection(int id, int position) {
    SetCurSel(id, position);
    m_loadedSelections.insert(id, GetCurSel(id));
}

// A control that no load has filled counts as edited. A value changed and then typed back counts
// as untouched.
bool CPropertyPageBase::IsUntouched(int id) const {
    if (const auto text = m_loadedTexts.constFind(id); text != m_loadedTexts.cend()) {
        return *text == GetItemText(id);
    }
    const auto selection = m_loadedSelections.constFind(id);
    return selection != m_loadedSelections.cend() && *selection == GetCurSel(id);
}

// Unread texts are replaced before the loaded texts are renewed; afterwards they would count as
// untouched and UnreadNumbers would no longer report them.
void CPropertyPageBase::MarkShownAsLoaded() {
    // A store took what it could read; the edit says so instead of a text it did not take.
    for (const UnreadNumber& unread : UnreadNumbers()) {
        SetItemText(unread.controlId, unread.storedAs);
    }
    for (auto text = m_loadedTexts.begin(); text != m_loadedTexts.end(); ++text) {
        *text = GetItemText(text.key());
    }
    for (auto selection = m_loadedSelections.begin(); selection != m_loadedSelections.end();
         ++selection) {
        *selection = GetCurSel(selection.key());
    }
    UpdateNumberMarks();
}

void CPropertyPageBase::WatchNumber(NumberEdit edit) {
    if (auto* line = qobject_cast<QLineEdit*>(GetDlgItem(edit.id))) {
        connect(line, &QLineEdit::textChanged, this, [this] {
            if (!m_marksHeld) {
                UpdateNumberMarks();
            }
        });
    }
    m_numberEdits.push_back(std::move(edit));
}

std::vector<UnreadNumber> CPropertyPageBase::UnreadNumbers() const {
    std::vector<UnreadNumber> unread;
    for (const NumberEdit& edit : m_numberEdits) {
        const QString text = GetItemText(edit.id);
        const bool whole = edit.real ? IsWholeEditReal(text) : IsWholeEditInteger(text);
        if (!whole && !IsUntouched(edit.id)) {
            unread.push_back({edit.field(), edit.id, text, edit.storedAs(text)});
        }
    }
    return unread;
}

void CPropertyPageBase::LoadKeepingUnreadNumbers() {
    // Collected before ShowRecord overwrites the edits. Put back with SetItemText, an "abc"
    // differs from the loaded text again, and its textChanged brings the mark back.
    const std::vector<UnreadNumber> unread = UnreadNumbers();
    ShowRecord();
    for (const UnreadNumber& number : unread) {
        SetItemText(number.controlId, number.text);
    }
}

void CPropertyPageBase::UpdateNumberMarks() {
    const std::vector<UnreadNumber> unread = UnreadNumbers();
    for (const NumberEdit& edit : m_numberEdits) {
        auto* line = qobject_cast<QLineEdit*>(GetDlgItem(edit.id));
        if (line == nullptr) {
            continue;
        }
        const auto found = std::find_if(unread.begin(), unread.end(), [&edit](const UnreadNumber& u) {
            return u.controlId == edit.id;
        });
        // The arg call with two texts fills both places in one pass, so a typed "%2" stays as it
        // is; chained calls would replace it.
        const QString note = found == unread.end()
                                 ? QString()
                                 : ResourceText(string_ids::kUnreadNumber)
                                       .arg(found->text, found->storedAs);
        // The tooltip doubles as the record of the current mark, which saves setting the style
        // sheet again at every keystroke.
        if (line->toolTip() == note) {
            continue;
        }
        line->setToolTip(note);
        line->setAccessibleDescription(note);
        line->setStyleSheet(note.isEmpty() ? QString()
                                           : QStringLiteral("QLineEdit { border: 2px solid #c00000; }"));
    }
}

bool CPropertyPageBase::IsChecked(int id) const {
    return control_state::IsChecked(GetDlgItem(id));
}

void CPropertyPageBase::SetChecked(int id, bool checked) {
    control_state::SetChecked(GetDlgItem(id), checked);
}

void CPropertyPageBase::EnableItem(int id, bool enabled) {
    control_state::Enable(GetDlgItem(id), enabled);
}

void CPropertyPageBase::EnableItems(std::span<const int> ids, bool enabled) {
    for (const int id : ids) {
        EnableItem(id, enabled);
    }
}

bool CPropertyPageBase::IsItemEnabled(int id) const {
    const QWidget* control = GetDlgItem(id);
    // With isEnabled(), a load made while a window above is disabled would see the mode list as
    // disabled, and the value edit would stay off afterwards.
    return control != nullptr && control->isEnabledTo(this);
}

void CPropertyPageBase::WatchFocusOut(int id, std::function<void()> handler) {
    CFocusOutWatcher::Watch(GetDlgItem(id), [this, handler = std::move(handler)] {
        if (m_created) {
            handler();
        }
    });
}
