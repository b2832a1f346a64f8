#include "DialogTemplate.h"

#include "Gdi.h"

#include <QFontMetricsF>

#include <cmath>

namespace {

// Rounds half away from zero, as the dialog manager scales units.
int MulDiv(int value, int numerator, int denominator)
{
    const long long product = static_cast<long long>(value) * numerator;
    const long long half = denominator / 2;
    return static_cast<int>(product >= 0 ? (product + half) / denominator : (product - half) / denominator);
}

} // namespace

QFont DialogFont(const std::string& face, int points)
{
    QFont font(ResolveFace(face));
    // The window works in device pixels at 96 dpi whatever the screen says.
    font.setPixelSize(MulDiv(points, 96, 72));
    return font;
}

CBaseUnits BaseUnitsOf(const QFont& font)
{
    const QFontMetricsF metrics(font);
    const double letters = metrics.horizontalAdvance(QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"));
    return {static_cast<int>(std::lround(letters / 52.0)), CellHeight(metrics)};
}

QRect MapDialogRect(const CBaseUnits& units, int x, int y, int w, int h)
{
    return {MulDiv(x, units.cx, 4), MulDiv(y, units.cy, 8), MulDiv(w, units.cx, 4), MulDiv(h, units.cy, 8)};
}
