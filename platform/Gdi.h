#pragma once

#include "Types.h"

#include <QColor>
#include <QFont>
#include <QString>

#include <optional>
#include <string>

class QFontMetricsF;

inline constexpr int LF_FACESIZE = 32;
inline constexpr LONG FW_DONTCARE = 0;
inline constexpr LONG FW_NORMAL = 400;
inline constexpr LONG FW_BOLD = 700;

// A font request. A positive lfHeight is the cell height (ascent + descent) in
// pixels, a negative one the em height; lfWidth is the average character width, 0 for the natural one.
struct LOGFONT {
    LONG lfHeight = 0;
    LONG lfWidth = 0;
    LONG lfWeight = FW_DONTCARE;
    BYTE lfItalic = 0;
    BYTE lfUnderline = 0;
    char lfFaceName[LF_FACESIZE] = {};
};

class CFont {
public:
    BOOL CreateFontIndirect(const LOGFONT* logFont);
    BOOL DeleteObject();
    // Empty until created.
    const std::optional<QFont>& Font() const { return m_font; }

private:
    std::optional<QFont> m_font;
};

class CBrush;
using HBRUSH = const CBrush*;

class CBrush {
public:
    BOOL CreateSolidBrush(COLORREF colour);
    BOOL DeleteObject();
    // No brush until created, so a colour request answered with it paints the default background.
    operator HBRUSH() const { return m_colour ? this : nullptr; }
    std::optional<COLORREF> Colour() const { return m_colour; }

private:
    std::optional<COLORREF> m_colour;
};

// What a colour request handler sets for the control that is about to paint.
class CDC {
public:
    COLORREF SetTextColor(COLORREF colour);
    int SetBkMode(int mode);
    std::optional<COLORREF> TextColor() const { return m_textColour; }
    int BkMode() const { return m_bkMode; }

private:
    std::optional<COLORREF> m_textColour;
    int m_bkMode = OPAQUE;
};

QColor ToQColor(COLORREF colour);
// A face name as fontconfig knows it; the dialog faces map to Liberation Sans.
QString ResolveFace(const std::string& face);
// Ascent and descent each rounded up, as the character height of a dialog font is measured.
int CellHeight(const QFontMetricsF& metrics);
