#pragma once

#include "platform/Types.h"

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

// The device context a colour request hands its handler: the colours the control
// paints with. It does not own the context.
class CDC {
public:
    explicit CDC(HDC dc) : m_hDC(dc) {}
    COLORREF SetTextColor(COLORREF colour);
    int SetBkMode(int mode);
    HDC GetSafeHdc() const { return m_hDC; }

private:
    HDC m_hDC;
};
