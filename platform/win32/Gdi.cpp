/*
 * Fonts and brushes that swap in a new GDI object only once it exists, and device context calls
 * that return the failure value when there is no context.
 */
#include "platform/Gdi.h"

#include <utility>

BOOL CFont::CreateFontIndirect(const LOGFONT* logFont)
{
    const HFONT font = logFont ? CreateFontIndirectA(logFont) : nullptr;
    if (!font)
        return FALSE;
    DeleteObject();
    m_hObject = font;
    return TRUE;
}

BOOL CFont::DeleteObject()
{
    // The handle is cleared as it is freed, so a second call returns FALSE and frees nothing
    // twice.
    if (!m_hObject)
        return FALSE;
    ::DeleteObject(std::exchange(m_hObject, nullptr));
    return TRUE;
}

BOOL CBrush::CreateSolidBrush(COLORREF colour)
{
    const HBRUSH brush = ::CreateSolidBrush(colour);
    if (!brush)
        return FALSE;
    DeleteObject();
    m_hObject = brush;
    return TRUE;
}

BOOL CBrush::DeleteObject()
{
    if (!m_hObject)
        return FALSE;
    ::DeleteObject(std::exchange(m_hObject, nullptr));
    return TRUE;
}

COLORREF CDC::SetTextColor(COLORREF colour)
{
    return m_hDC ? ::SetTextColor(m_hDC, colour) : CLR_INVALID;
}

int CDC::SetBkMode(int mode)
{
    return m_hDC ? ::SetBkMode(m_hDC, mode) : 0;
}
