/*
 * Wraps GDI fonts, brushes, pens and drawing calls in objects that tolerate a missing handle or
 * device context. Each create call makes the new object before it deletes the old one, so a
 * failure leaves the wrapper as it was. A CDC remembers the first pen, brush and font it displaced
 * and puts them back when destroyed, because GDI objects should not be deleted while selected into
 * a context. Text arrives as std::string and is widened before it reaches GDI.
 */
#include "platform/Gdi.h"

#include "platform/win32/Text.h"

#include <utility>
#include <vector>

BOOL CFont::CreateFontIndirect(const LOGFONT* logFont)
{
    const HFONT font = logFont ? CreateFontIndirectA(logFont) : nullptr;
    if (!font)
        return FALSE;
    // Frees the wrapper's previous font; it should not be selected into a context at this point.
    DeleteObject();
    m_hObject = font;
    return TRUE;
}

BOOL CFont::DeleteObject()
{
    // The handle is cleared as it is deleted, so a second call finds nothing and returns FALSE
    // instead of deleting twice.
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

BOOL CPen::CreatePen(int style, int width, COLORREF colour)
{
    // A cosmetic pen of one pixel is the only one GDI draws styled; a geometric pen keeps
    // the style at any width.
    LOGBRUSH brush{BS_SOLID, colour, 0};
    // A dashed style at width 1 goes to the cosmetic pen, at width 3 to the geometric one. Flat
    // caps keep the dashes from growing into the gaps.
    const HPEN pen = width <= 1 ? ::CreatePen(style, width, colour)
                                : ExtCreatePen(DWORD(PS_GEOMETRIC | style | PS_ENDCAP_FLAT | PS_JOIN_MITER), DWORD(width), &brush, 0, nullptr);
    if (!pen)
        return FALSE;
    DeleteObject();
    m_hObject = pen;
    return TRUE;
}

BOOL CPen::DeleteObject()
{
    if (!m_hObject)
        return FALSE;
    ::DeleteObject(std::exchange(m_hObject, nullptr));
    return TRUE;
}

CDC::~CDC()
{
    // Restores the displaced objects but does not release the context itself.
    if (!m_hDC)
        return;
    if (m_originalPen)
        ::SelectObject(m_hDC, m_originalPen);
    if (m_originalBrush)
        ::SelectObject(m_hDC, m_originalBrush);
    if (m_originalFont)
        ::SelectObject(m_hDC, m_originalFont);
}

namespace {

// Selects the handle, or the context's own object for none; the first selection keeps
// what the context had.
template <class Handle>
void Select(HDC dc, Handle handle, Handle& original)
{
    if (!dc)
        return;
    if (!handle) {
        if (original)
            ::SelectObject(dc, original);
        return;
    }
    const auto previous = static_cast<Handle>(::SelectObject(dc, handle));
    // Later selections leave this alone: after pens A and B, it still holds the context's own pen,
    // not A.
    if (!original)
        original = previous;
}

} // namespace

CPen* CDC::SelectObject(CPen* pen)
{
    // Returns the wrapper selected before, null the first time. Passing that null back restores
    // the context's own pen, so the usual save and restore pattern works without a wrapper for the
    // original. The brush and font overloads work alike.
    Select(m_hDC, pen ? pen->GetSafeHandle() : HPEN{}, m_originalPen);
    return std::exchange(m_pen, pen);
}

CBrush* CDC::SelectObject(CBrush* brush)
{
    Select(m_hDC, brush ? brush->GetSafeHandle() : HBRUSH{}, m_originalBrush);
    return std::exchange(m_brush, brush);
}

CFont* CDC::SelectObject(CFont* font)
{
    Select(m_hDC, font ? font->GetSafeHandle() : HFONT{}, m_originalFont);
    return std::exchange(m_font, font);
}

void CDC::MoveTo(int x, int y)
{
    if (m_hDC)
        MoveToEx(m_hDC, x, y, nullptr);
}

void CDC::LineTo(int x, int y)
{
    if (m_hDC)
        ::LineTo(m_hDC, x, y);
}

void CDC::Polyline(const CPoint* points, int count)
{
    // One point makes no line, and fewer than three enclose no area in Polygon below; such calls
    // draw nothing.
    if (!m_hDC || !points || count < 2)
        return;
    std::vector<POINT> native;
    for (int index = 0; index < count; ++index)
        native.push_back({points[index].x, points[index].y});
    ::Polyline(m_hDC, native.data(), count);
}

void CDC::Polygon(const CPoint* points, int count)
{
    if (!m_hDC || !points || count < 3)
        return;
    std::vector<POINT> native;
    for (int index = 0; index < count; ++index)
        native.push_back({points[index].x, points[index].y});
    ::Polygon(m_hDC, native.data(), count);
}

void CDC::Ellipse(const CRect& rect)
{
    if (m_hDC)
        ::Ellipse(m_hDC, rect.left, rect.top, rect.right, rect.bottom);
}

void CDC::Rectangle(const CRect& rect)
{
    if (m_hDC)
        ::Rectangle(m_hDC, rect.left, rect.top, rect.right, rect.bottom);
}

void CDC::FillSolidRect(const CRect& rect, COLORREF colour)
{
    if (!m_hDC)
        return;
    const RECT native{rect.left, rect.top, rect.right, rect.bottom};
    const COLORREF before = SetBkColor(m_hDC, colour);
    // An empty string with ETO_OPAQUE paints just the rectangle in the background colour, so no
    // brush has to be made. The previous background colour is put back afterwards.
    ExtTextOutW(m_hDC, 0, 0, ETO_OPAQUE, &native, nullptr, 0, nullptr);
    SetBkColor(m_hDC, before);
}

void CDC::TextOut(int x, int y, const std::string& text)
{
    if (!m_hDC)
        return;
    const std::wstring wide = Widen(text);
    TextOutW(m_hDC, x, y, wide.c_str(), int(wide.size()));
}

CSize CDC::GetTextExtent(const std::string& text) const
{
    // Without a context the extent stays 0 by 0.
    SIZE size{};
    if (m_hDC) {
        const std::wstring wide = Widen(text);
        GetTextExtentPoint32W(m_hDC, wide.c_str(), int(wide.size()), &size);
    }
    return {size.cx, size.cy};
}
