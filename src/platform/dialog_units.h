#pragma once

#include <QFont>
#include <QRect>

// Converts dialog units to pixels for one font, as a dialog template's geometry needs.
// Horizontal base unit: the average width of the 52 Latin letters, but at least half the
// advance of a CJK ideograph, so that labels written for a CJK dialog font (where an
// ideograph is two base units wide) still fit. Vertical base unit: the font's height.
// x_px = round(x * baseX / 4), y_px = round(y * baseY / 8).
class CDialogUnits {
public:
    CDialogUnits(double baseX, double baseY);

    static CDialogUnits FromFont(const QFont& font);
    // The application's default font family at the template's point size, weight normal.
    static QFont TemplateFont(int pointSize);

    int ToPixelsX(int dialogUnits) const;
    int ToPixelsY(int dialogUnits) const;
    QRect ToPixels(int x, int y, int cx, int cy) const;

private:
    double m_baseX;
    double m_baseY;
};
