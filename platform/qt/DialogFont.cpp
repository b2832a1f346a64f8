#include "Handles.h"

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

QFont DialogFont(const std::string& face, int points)
{
    QFont font(ResolveFace(face));
    // The window works in device pixels at 96 dpi whatever the screen says.
    font.setPixelSize((points * 96 + 36) / 72);
    return font;
}

CBaseUnits BaseUnitsOf(const QFont& font)
{
    const QFontMetricsF metrics(font);
    const double letters = metrics.horizontalAdvance(QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"));
    return {static_cast<int>(std::lround(letters / 52.0)), CellHeight(metrics)};
}
