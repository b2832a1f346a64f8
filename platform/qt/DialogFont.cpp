#include "platform/qt/Handles.h"

#include <QFontMetricsF>

#include <cmath>

QColor ToQColor(COLORREF colour)
{
    return QColor(GetRValue(colour), GetGValue(colour), GetBValue(colour));
}

QString ResolveFace(const std::string& face)
{
    if (face == "MS Shell Dlg" || face == "MS Shell Dlg 2" || face == "MS Sans Serif")
        return QStringLiteral("Liberation Sans");
    return QString::fromStdString(face);
}

int CellHeight(const QFontMetricsF& metrics)
{
    return static_cast<int>(std::ceil(metrics.ascent()) + std::ceil(metrics.descent()));
}

namespace {

// The window works in device pixels at 96 dpi whatever the screen says.
int PixelSizeOf(int points)
{
    return (points * 96 + 36) / 72;
}

} // namespace

QFont DialogFont(const std::string& face, int points)
{
    const CBaseUnits units = DialogBaseUnits(points);
    QFont font(ResolveFace(face));
    // Whatever face the desktop answers with is made small enough to fit the units the
    // controls are placed in; a face with the design's metrics keeps its size.
    for (int size = PixelSizeOf(points); size > 1; --size) {
        font.setPixelSize(size);
        const CBaseUnits needed = BaseUnitsOf(font);
        if (needed.cx <= units.cx && needed.cy <= units.cy)
            break;
    }
    return font;
}

CBaseUnits DialogBaseUnits(int points)
{
    // The 8-point dialog face measures 6 x 13 pixels at 96 dpi: the templates are drawn
    // on these, so they place every control whichever face is found.
    const int size = PixelSizeOf(points);
    return {(size * 6 + 5) / 11, (size * 13 + 5) / 11};
}

CBaseUnits BaseUnitsOf(const QFont& font)
{
    const QFontMetricsF metrics(font);
    const double letters = metrics.horizontalAdvance(QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"));
    return {static_cast<int>(std::lround(letters / 52.0)), CellHeight(metrics)};
}
