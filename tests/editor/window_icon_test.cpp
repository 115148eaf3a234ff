#include "editor/window_icon.h"

#include <QImage>
#include <QString>
#include <gtest/gtest.h>
#include <iterator>

// One image per size a title bar or task switcher asks for, each the very pixels of the
// installed PNG as an ordinary load reads it.
TEST(WindowIcon, EachSizeIsItsPngAsRead) {
    const int sizes[] = {16, 24, 32, 48, 64};
    const std::vector<QImage>& images = WindowIconImages();
    ASSERT_EQ(images.size(), std::size(sizes));
    for (std::size_t i = 0; i < images.size(); ++i) {
        const QImage expected(QStringLiteral(":/icons/calvaro-%1.png").arg(sizes[i]));
        ASSERT_FALSE(expected.isNull()) << sizes[i];
        EXPECT_EQ(images[i].size(), QSize(sizes[i], sizes[i]));
        EXPECT_EQ(images[i].convertToFormat(QImage::Format_ARGB32),
                  expected.convertToFormat(QImage::Format_ARGB32))
            << sizes[i];
    }
}
