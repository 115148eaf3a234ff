#include "platform/dialog_units.h"

#include <QApplication>
#include <QFontMetricsF>
#include <gtest/gtest.h>

namespace {

TEST(DialogUnitsTest, ConvertsWithRoundedQuartersAndEighths) {
    struct Case {
        double baseX;
        double baseY;
        int dlu;
        int x;
        int y;
    };
    constexpr Case kCases[] = {
        {6.0, 13.0, 0, 0, 0},       {6.0, 13.0, 4, 6, 7},       {6.0, 13.0, 1, 2, 2},
        {6.0, 13.0, 270, 405, 439}, {5.5, 12.0, 3, 4, 5},       {5.5, 12.0, 181, 249, 272},
        {7.0, 16.0, 2, 4, 4},       {7.0, 16.0, 209, 366, 418},
    };
    for (const Case& c : kCases) {
        const CDialogUnits units(c.baseX, c.baseY);
        EXPECT_EQ(units.ToPixelsX(c.dlu), c.x) << c.baseX << " " << c.dlu;
        EXPECT_EQ(units.ToPixelsY(c.dlu), c.y) << c.baseY << " " << c.dlu;
    }
    const CDialogUnits units(6.0, 13.0);
    EXPECT_EQ(units.ToPixels(54, 15, 181, 14), QRect(81, 24, 272, 23));
}

TEST(DialogUnitsTest, TemplateFontIsTheDefaultFamilyAtTheTemplateSize) {
    for (const int points : {8, 9, 12}) {
        const QFont font = CDialogUnits::TemplateFont(points);
        EXPECT_EQ(font.family(), QApplication::font().family());
        EXPECT_EQ(font.pointSize(), points);
        EXPECT_EQ(font.weight(), QFont::Normal);
    }
}

TEST(DialogUnitsTest, BaseUnitsComeFromTheFont) {
    // A narrow Latin face makes the ideograph rule the one that decides.
    const QFont fonts[] = {CDialogUnits::TemplateFont(8), CDialogUnits::TemplateFont(9),
                           QFont(QStringLiteral("Nimbus Sans Narrow"), 8),
                           QFont(QStringLiteral("DejaVu Sans Condensed"), 12),
                           QFont(QStringLiteral("Noto Sans CJK SC"), 9)};
    for (const QFont& font : fonts) {
        const int points = font.pointSize();
        const CDialogUnits units = CDialogUnits::FromFont(font);
        const QFontMetricsF metrics(font);
        const double latin =
            metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ"
                                                     "abcdefghijklmnopqrstuvwxyz")) /
            52.0;
        const double ideograph = metrics.horizontalAdvance(QString::fromUtf8("中"));
        // Measured over a hundred base units (400 and 800 dialog units), so that rounding
        // to whole pixels costs less than one pixel in a hundred units.
        // A horizontal base unit holds an average Latin letter.
        EXPECT_GE(units.ToPixelsX(400), 100 * latin - 0.5) << points;
        // Two horizontal base units hold an ideograph, as in a CJK dialog font.
        EXPECT_GE(units.ToPixelsX(800), 100 * ideograph - 0.5) << points;
        // A vertical base unit holds a line.
        EXPECT_GE(units.ToPixelsY(800), 100 * metrics.height() - 0.5) << points;
        // A label eight units high holds a line of Chinese text.
        EXPECT_GE(units.ToPixelsY(8), metrics.boundingRect(QString::fromUtf8("中文")).height())
            << points;
    }
}

TEST(DialogUnitsTest, LargerFontsGiveLargerUnits) {
    const CDialogUnits small = CDialogUnits::FromFont(CDialogUnits::TemplateFont(8));
    const CDialogUnits large = CDialogUnits::FromFont(CDialogUnits::TemplateFont(16));
    EXPECT_GT(large.ToPixelsX(400), small.ToPixelsX(400));
    EXPECT_GT(large.ToPixelsY(800), small.ToPixelsY(800));
}

} // namespace
