#include "editor/about_dlg.h"

#include "platform/dialog_builder.h"
#include "res/editor_templates.h"

#include <QPushButton>

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent) {
    m_items = CDialogBuilder::Build(kAboutBoxTemplate, *this);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    if (auto* ok = qobject_cast<QPushButton*>(GetDlgItem(about_box_ids::kOk))) {
        connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    }
}
