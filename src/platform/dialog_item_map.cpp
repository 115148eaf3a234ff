/*
 * Keeps ids and widgets as pairs in a vector that both methods search from the front.
 */
#include "platform/dialog_item_map.h"

#include "platform/dialog_template.h"

void CDialogItemMap::Add(int id, QWidget* widget) {
    if (id == kStaticId || widget == nullptr) {
        return;
    }
    // Get stops at the first match, so a repeated id must replace its widget here rather than
    // append a pair.
    for (auto& [itemId, item] : m_items) {
        if (itemId == id) {
            item = widget;
            return;
        }
    }
    m_items.emplace_back(id, widget);
}

QWidget* CDialogItemMap::Get(int id) const {
    for (const auto& [itemId, item] : m_items) {
        if (itemId == id) {
            return item.data();
        }
    }
    return nullptr;
}
