#include "Gdi.h"

#include <QFontMetricsF>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

double AverageCharWidth(const QFont& font)
{
    return QFontMetricsF(font).horizontalAdvance(QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ")) / 52.0;
}

} // namespace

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

BOOL CFont::CreateFontIndirect(const LOGFONT* logFont)
{
    if (!logFont)
        return FALSE;
    QFont font(ResolveFace(std::string(logFont->lfFaceName, strnlen(logFont->lfFaceName, LF_FACESIZE))));
    if (logFont->lfHeight < 0) {
        font.setPixelSize(-logFont->lfHeight);
    } else if (logFont->lfHeight > 0) {
        const int cell = logFont->lfHeight;
        font.setPixelSize(cell);
        const QFontMetricsF metrics(font);
        const double ratio = (metrics.ascent() + metrics.descent()) / cell;
        font.setPixelSize(std::max(1, static_cast<int>(std::lround(cell / ratio))));
    }
    if (logFont->lfWeight != FW_DONTCARE)
        font.setWeight(static_cast<QFont::Weight>(std::clamp<int>(logFont->lfWeight, 1, 1000)));
    font.setItalic(logFont->lfItalic != 0);
    font.setUnderline(logFont->lfUnderline != 0);
    if (logFont->lfWidth > 0) {
        const int stretch = static_cast<int>(std::lround(100.0 * logFont->lfWidth / AverageCharWidth(font)));
        font.setStretch(std::clamp(stretch, 1, 4000));
    }
    m_font = font;
    return TRUE;
}

BOOL CFont::DeleteObject()
{
    const bool had = m_font.has_value();
    m_font.reset();
    return had ? TRUE : FALSE;
}

BOOL CBrush::CreateSolidBrush(COLORREF colour)
{
    m_colour = colour;
    return TRUE;
}

BOOL CBrush::DeleteObject()
{
    const bool had = m_colour.has_value();
    m_colour.reset();
    return had ? TRUE : FALSE;
}

COLORREF CDC::SetTextColor(COLORREF colour)
{
    const COLORREF previous = m_textColour.value_or(0);
    m_textColour = colour;
    return previous;
}

int CDC::SetBkMode(int mode)
{
    const int previous = m_bkMode;
    m_bkMode = mode;
    return previous;
}
