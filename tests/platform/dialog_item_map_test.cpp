/*
 * Checks that lookups by id find the widget added, that kStaticId and unknown ids give null, and
 * that a deleted widget drops out.
 */
#include "platform/dialog_item_map.h"
#include "platform/dialog_template.h"

#include <QWidget>
#include <gtest/gtest.h>

namespace {

TEST(DialogItemMapTest, FindsWidgetsByIdAndForgetsDeletedOnes) {
    QWidget host;
    auto* first = new QWidget(&host);
    auto* second = new QWidget(&host);
    auto* label = new QWidget(&host);
    CDialogItemMap map;
    map.Add(1012, first);
    map.Add(1013, second);
    map.Add(kStaticId, label);

    EXPECT_EQ(map.Get(1012), first);
    EXPECT_EQ(map.Get(1013), second);
    EXPECT_EQ(map.Get(kStaticId), nullptr);
    EXPECT_EQ(map.Get(4711), nullptr);

    // The map is not told of the deletion; its entry must clear by itself.
    delete first;
    EXPECT_EQ(map.Get(1012), nullptr);
    EXPECT_EQ(map.Get(1013), second);
}

} // namespace
