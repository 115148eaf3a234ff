#pragma once

#include "pages/profile_page.h"
#include "platform/dialog_item_map.h"
#include "platform/dialog_template.h"

#include <QHash>
#include <QString>
#include <QWidget>
#include <functional>
#include <span>
#include <vector>

class IDocumentHost;

// A settings page: a child widget built from its dialog template, owning one record.
//
//   CH264ProfileDialog page;            // no parent, no controls yet
//   page.Create(host, mainWindow);      // hidden child; InitLists, then LoadFromParams
//   page.LoadFrom(profile);             // the record from the profile, shown
//   page.setGeometry(...); page.show(); // show/hide reach the page's show handler
//   page.StoreInto(profile);            // the controls stored, the record copied out
//
// The show handler runs after the base processing whenever show(), hide() or
// setVisible() actually changes the page's own visibility flag (not when only an
// ancestor is shown or hidden). Enter and Esc pressed inside the page end in OnOK and
// OnCancel, which do nothing, so they never close the window that hosts the page.
class CPropertyPageBase : public QWidget, public IProfilePage {
    Q_OBJECT

public:
    explicit CPropertyPageBase(const DialogTemplate& tmpl);
    ~CPropertyPageBase() override;

    // False when the page already has its controls. The host must outlive the page.
    // showRecord false leaves the controls unfilled for a host that loads a record into
    // the page right after, so that they are not filled twice; the host then calls
    // LoadFrom, or ShowRecord for the page's own record.
    bool Create(const IDocumentHost& host, QWidget* parent, bool showRecord = true);
    bool IsCreated() const { return m_created; }

    // The control with this template id, or null.
    QWidget* GetDlgItem(int id) const { return m_items.Get(id); }
    const DialogTemplate& Template() const { return m_template; }

    virtual void InitLists() = 0;
    virtual void LoadFromParams() = 0;
    virtual void SaveToParams() = 0;
    // LoadFromParams with the number marks worked out once, when every text is in,
    // rather than after each text it sets (an edit not yet filled would be marked, then not).
    void ShowRecord();

    void setVisible(bool visible) override;
    std::vector<UnreadNumber> UnreadNumbers() const override;

protected:
    virtual void OnInitDialog();
    virtual void OnShowWindow(bool shown);
    virtual void OnOK();
    virtual void OnCancel();

    // The host's document-open rule; false before Create.
    bool IsDocumentOpen() const;

    void keyPressEvent(QKeyEvent* event) override;

    // Control states by id (see control_state.h).
    QString GetItemText(int id) const;
    void SetItemText(int id, const QString& text);
    void AddString(int id, const QString& text);
    int GetCurSel(int id) const;
    void SetCurSel(int id, int position);
    bool IsChecked(int id) const;
    void SetChecked(int id, bool checked);
    void EnableItem(int id, bool enabled);
    void EnableItems(std::span<const int> ids, bool enabled);
    // Enabled as far as the page decides, whatever the windows above it are.
    bool IsItemEnabled(int id) const;

    // A value nobody edited is stored as it was loaded: a load shows a record value
    // through ShowLoadedText or ShowLoadedSelection, and while the control still shows
    // that, the store keeps the record's value, which the control may show only
    // approximately, out of range or not at all.
    void ShowLoadedText(int id, const QString& text);
    void ShowLoadedSelection(int id, int position);
    bool IsUntouched(int id) const;
    // What the controls show now becomes what counts as loaded: after a store the record
    // holds what they show, so a value typed back to the file's later is an edit again.
    void MarkShownAsLoaded();

    // An edit that holds a number. While a person's text in it is not wholly a number, the
    // edit is framed in red and its tooltip and accessible description say what a store
    // makes of the text; storedAs gives that value's text, field the field it goes to.
    struct NumberEdit {
        int id = 0;
        bool real = false; // a decimal number, else a whole one
        std::function<const profile_format::Element*()> field;
        std::function<QString(const QString&)> storedAs;
    };
    void WatchNumber(NumberEdit edit);
    // Marks or unmarks every watched edit as its text and the loaded text now say.
    void UpdateNumberMarks();
    // LoadFromParams, except that a number edit holding a text a store reads only in
    // part keeps that text and its mark, so that showing the page again hides nothing.
    void LoadKeepingUnreadNumbers();

    // Runs handler when control id loses the focus, but never once the page's controls
    // are being destroyed.
    void WatchFocusOut(int id, std::function<void()> handler);
    // Deletes the controls. Every page calls it from its destructor, so that focus
    // changes during destruction cannot reach a page that is half gone.
    void DestroyControls();

private:
    const DialogTemplate& m_template;
    const IDocumentHost* m_pHost = nullptr;
    CDialogItemMap m_items;
    QHash<int, QString> m_loadedTexts;
    QHash<int, int> m_loadedSelections;
    std::vector<NumberEdit> m_numberEdits;
    bool m_created = false;
    bool m_showRecordOnCreate = true;
    bool m_marksHeld = false; // ShowRecord is loading: the marks wait for its end
};
