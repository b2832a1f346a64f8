#pragma once

#include "platform/Types.h"

#include <string>

// A font made from a LOGFONT; released with the object or when replaced.
class CFont {
public:
    CFont() = default;
    CFont(CFont&& other) noexcept;
    CFont& operator=(CFont&& other) noexcept;
    ~CFont();

    BOOL CreateFontIndirect(const LOGFONT* logFont);
    BOOL DeleteObject();
    HFONT GetSafeHandle() const { return m_hObject; }
    operator HFONT() const { return m_hObject; }

private:
    HFONT m_hObject = nullptr;
};

// A solid brush. Until it is created its handle is null, so a colour request
// answered with it paints the default background.
class CBrush {
public:
    CBrush() = default;
    CBrush(const CBrush&) = delete;
    CBrush& operator=(const CBrush&) = delete;
    ~CBrush();

    BOOL CreateSolidBrush(COLORREF colour);
    BOOL DeleteObject();
    HBRUSH GetSafeHandle() const { return m_hObject; }
    operator HBRUSH() const { return m_hObject; }

private:
    HBRUSH m_hObject = nullptr;
};

// A pen: PS_SOLID, PS_DASH, PS_DOT, PS_DASHDOT or PS_DASHDOTDOT, `width` pixels wide. A
// styled pen wider than a pixel keeps its style.
class CPen {
public:
    CPen() = default;
    CPen(const CPen&) = delete;
    CPen& operator=(const CPen&) = delete;
    ~CPen();

    BOOL CreatePen(int style, int width, COLORREF colour);
    BOOL DeleteObject();
    HPEN GetSafeHandle() const { return m_hObject; }

private:
    HPEN m_hObject = nullptr;
};

// The device context a colour request or a paint request hands its handler: the colours
// the control paints with, and on a paint request what it draws. It does not own the
// context; what was selected into it is put back when the object goes.
class CDC {
public:
    explicit CDC(HDC dc) : m_hDC(dc) {}
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;
    ~CDC();

    COLORREF SetTextColor(COLORREF colour);
    int SetBkMode(int mode);
    HDC GetSafeHdc() const { return m_hDC; }

    // Each returns what was selected before; null for what the context came with.
    CPen* SelectObject(CPen* pen);
    CBrush* SelectObject(CBrush* brush);
    CFont* SelectObject(CFont* font);
    void MoveTo(int x, int y);
    // A line from the current position, which moves there, in the pen.
    void LineTo(int x, int y);
    void Polyline(const CPoint* points, int count);
    // Outlined in the pen, filled with the brush.
    void Polygon(const CPoint* points, int count);
    void Ellipse(const CRect& rect);
    void Rectangle(const CRect& rect);
    void FillSolidRect(const CRect& rect, COLORREF colour);
    // The text in the font and the text colour, its top left at (x, y).
    void TextOut(int x, int y, const std::string& text);
    CSize GetTextExtent(const std::string& text) const;

private:
    HDC m_hDC;
    CPen* m_pen = nullptr;
    CBrush* m_brush = nullptr;
    CFont* m_font = nullptr;
    // What the context had before the first selection of each.
    HPEN m_originalPen = nullptr;
    HBRUSH m_originalBrush = nullptr;
    HFONT m_originalFont = nullptr;
};
