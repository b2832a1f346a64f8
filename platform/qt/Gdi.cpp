#include "Gdi.h"

#include "Handles.h"

#include <QFontMetricsF>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

namespace {

double AverageCharWidth(const QFont& font)
{
    return QFontMetricsF(font).horizontalAdvance(QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ")) / 52.0;
}

} // namespace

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
