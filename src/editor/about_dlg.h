#pragma once

#include "platform/dialog_item_map.h"

#include <QDialog>

// The About box: the application icon and an OK button.
class CAboutDlg : public QDialog {
    Q_OBJECT

public:
    explicit CAboutDlg(QWidget* parent = nullptr);

    QWidget* GetDlgItem(int id) const { return m_items.Get(id); }

private:
    CDialogItemMap m_items;
};
