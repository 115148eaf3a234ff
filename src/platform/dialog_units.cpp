/*
 * Measures a font once to get two base units in pixels, then scales dialog-unit geometry by them,
 * so an object fits only the font it was made from.
 */
#include "platform/dialog_units.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

namespace {

// Must equal the number of letters in kLatinLetters, because their total advance is divided by it.
constexpr int kLatinLetterCount = 52;
constexpr char16_t kLatinLetters[] = u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
constexpr char16_t kCjkIdeograph = u'中';
constexpr double kDialogUnitsPerBaseX = 4.0;
constexpr double kDialogUnitsPerBaseY = 8.0;

// The height of a line that mixes Latin and CJK text: where the font lacks ideographs,
// the fallback font's ascent and descent count too, so Chinese labels are not clipped.
double MixedLineHeight(const QFont& font) {
    QTextLayout layout(QStringLiteral("Ag") + QChar(kCjkIdeograph), font);
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    // Zero lets the plain font height win in FromFont's max.
    return line.isValid() ? line.height() : 0.0;
}

} // namespace

CDialogUnits::CDialogUnits(double baseX, double baseY) : m_baseX(baseX), m_baseY(baseY) {}

CDialogUnits CDialogUnits::FromFont(const QFont& font) {
    const QFontMetricsF metrics(font);
    const double averageLatin =
        metrics.horizontalAdvance(QString::fromUtf16(kLatinLetters)) / kLatinLetterCount;
    const double halfIdeograph = metrics.horizontalAdvance(QString(QChar(kCjkIdeograph))) / 2.0;
    // An average letter of 7 px, an ideograph of 18 px and a height of 17.2 px give base units of
    // 9 and 18.
    const double height = std::max(metrics.height(), MixedLineHeight(font));
    return CDialogUnits(std::max(averageLatin, halfIdeograph), std::ceil(height));
}

QFont CDialogUnits::TemplateFont(int pointSize) {
    QFont font = QApplication::font();
    font.setPointSize(pointSize);
    font.setWeight(QFont::Normal);
    return font;
}

int CDialogUnits::ToPixelsX(int dialogUnits) const {
    return static_cast<int>(std::lround(dialogUnits * m_baseX / kDialogUnitsPerBaseX));
}

int CDialogUnits::ToPixelsY(int dialogUnits) const {
    // With a base of 18, 14 units make 31.5 and become 32, as lround takes halves away from zero.
    return static_cast<int>(std::lround(dialogUnits * m_baseY / kDialogUnitsPerBaseY));
}

QRect CDialogUnits::ToPixels(int x, int y, int cx, int cy) const {
    // Position and size are rounded separately, so controls of equal cx stay equally wide wherever
    // they stand.
    return QRect(ToPixelsX(x), ToPixelsY(y), ToPixelsX(cx), ToPixelsY(cy));
}
