/*
 * Fills the About box from its template, then puts the version into its text and lets OK close it.
 */
#include "editor/about_dlg.h"

#include "platform/dialog_builder.h"
#include "platform/ui_text.h"
#include "res/editor_templates.h"

#include <QLabel>
#include <QPushButton>

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent) {
    // Must come first: GetDlgItem looks items up in m_items.
    m_items = CDialogBuilder::Build(kAboutBoxTemplate, *this);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    // The template's text names the version; a catalogue's names it where its language puts it.
    if (auto* version = qobject_cast<QLabel*>(GetDlgItem(about_box_ids::kVersionText))) {
        // Replaces the template's text, with the version put in at %1.
        version->setText(
            UiText(QT_TRANSLATE_NOOP("Calvaro", "Calvaro，版本 %1")).arg(CALVARO_VERSION_TEXT));
    }
    if (auto* ok = qobject_cast<QPushButton*>(GetDlgItem(about_box_ids::kOk))) {
        connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    }
}
