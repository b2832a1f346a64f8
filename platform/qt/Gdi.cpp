#include "platform/Gdi.h"

#include "platform/qt/Handles.h"

#include <QFontInfo>
#include <QFontMetricsF>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

namespace {

// A face's cell and letters grow in proportion to its size, so they are read once at one
// size for every size asked of it. Each size the font system loads costs a match against
// the desktop's font configuration and a face of its own (some 0.4 ms): reading them at
// the size asked made two such sizes for every font made, the first of them never drawn.
constexpr int g_measuredPixels = 100;

// The cell (ascent and descent together) and the average width of a letter, each per
// pixel of the font's size.
double CellPerPixel(QFont font)
{
    font.setPixelSize(g_measuredPixels);
    const QFontMetricsF metrics(font);
    return (metrics.ascent() + metrics.descent()) / g_measuredPixels;
}

double AverageWidthPerPixel(QFont font)
{
    font.setPixelSize(g_measuredPixels);
    const QString letters = QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ");
    return QFontMetricsF(font).horizontalAdvance(letters) / letters.size() / g_measuredPixels;
}

} // namespace

BOOL CFont::CreateFontIndirect(const LOGFONT* logFont)
{
    if (!logFont)
        return FALSE;
    QFont font(ResolveFace(std::string(logFont->lfFaceName, strnlen(logFont->lfFaceName, LF_FACESIZE))));
    if (logFont->lfWeight != FW_DONTCARE)
        font.setWeight(static_cast<QFont::Weight>(std::clamp<int>(logFont->lfWeight, 1, 1000)));
    font.setItalic(logFont->lfItalic != 0);
    font.setUnderline(logFont->lfUnderline != 0);
    if (logFont->lfHeight < 0)
        font.setPixelSize(-logFont->lfHeight);
    else if (logFont->lfHeight > 0) // the height of the cell
        font.setPixelSize(std::max(1, static_cast<int>(std::lround(logFont->lfHeight / CellPerPixel(font)))));
    if (logFont->lfWidth > 0) {
        const int pixels = font.pixelSize() > 0 ? font.pixelSize() : QFontInfo(font).pixelSize();
        const int stretch = static_cast<int>(std::lround(100.0 * logFont->lfWidth / (AverageWidthPerPixel(font) * pixels)));
        font.setStretch(std::clamp(stretch, 1, 4000));
    }
    DeleteObject();
    m_hObject = new CFontHandle{font};
    return TRUE;
}

BOOL CFont::DeleteObject()
{
    if (!m_hObject)
        return FALSE;
    delete std::exchange(m_hObject, nullptr);
    return TRUE;
}

BOOL CBrush::CreateSolidBrush(COLORREF colour)
{
    DeleteObject();
    m_hObject = new CBrushHandle{colour};
    return TRUE;
}

BOOL CBrush::DeleteObject()
{
    if (!m_hObject)
        return FALSE;
    delete std::exchange(m_hObject, nullptr);
    return TRUE;
}

COLORREF CDC::SetTextColor(COLORREF colour)
{
    if (!m_hDC)
        return 0;
    const COLORREF previous = m_hDC->textColour.value_or(0);
    m_hDC->textColour = colour;
    return previous;
}

int CDC::SetBkMode(int mode)
{
    if (!m_hDC)
        return 0;
    const int previous = m_hDC->bkMode;
    m_hDC->bkMode = mode;
    return previous;
}
