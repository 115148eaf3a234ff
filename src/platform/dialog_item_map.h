#pragma once

#include <QPointer>
#include <QWidget>
#include <utility>
#include <vector>

// Numeric control id -> widget, filled by CDialogBuilder. The widgets belong to their
// host; a widget deleted elsewhere reads as null.
class CDialogItemMap {
public:
    void Add(int id, QWidget* widget);
    // Null for an id the template does not have (and for kStaticId).
    QWidget* Get(int id) const;

private:
    std::vector<std::pair<int, QPointer<QWidget>>> m_items;
};
