#include "platform/Gdi.h"

#include "platform/qt/Handles.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPainter>
#include <QPolygon>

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

namespace {

Qt::PenStyle PenStyleOf(int style)
{
    switch (style) {
    case PS_DASH: return Qt::DashLine;
    case PS_DOT: return Qt::DotLine;
    case PS_DASHDOT: return Qt::DashDotLine;
    case PS_DASHDOTDOT: return Qt::DashDotDotLine;
    default: return Qt::SolidLine;
    }
}

// The painter as the selected pen and brush draw; the defaults are GDI's own, a black
// pen of one pixel and a white brush.
QPainter* Prepared(HDC dc)
{
    if (!dc || !dc->painter)
        return nullptr;
    QPainter& painter = *dc->painter;
    painter.setPen(dc->pen ? dc->pen->pen : QPen(Qt::black, 0));
    painter.setBrush(dc->brush ? QBrush(ToQColor(dc->brush->colour)) : QBrush(Qt::white));
    return &painter;
}

QPolygon PolygonOf(const CPoint* points, int count)
{
    QPolygon polygon;
    for (int index = 0; points && index < count; ++index)
        polygon << QPoint(points[index].x, points[index].y);
    return polygon;
}

QFont FontOf(HDC dc)
{
    if (dc && dc->font)
        return dc->font->font;
    return dc && dc->painter ? dc->painter->font() : QFont();
}

} // namespace

BOOL CPen::CreatePen(int style, int width, COLORREF colour)
{
    DeleteObject();
    QPen pen(ToQColor(colour), std::max(width, 0), PenStyleOf(style));
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    m_hObject = new CPenHandle{pen};
    return TRUE;
}

BOOL CPen::DeleteObject()
{
    if (!m_hObject)
        return FALSE;
    delete std::exchange(m_hObject, nullptr);
    return TRUE;
}

CDC::~CDC() = default;

CPen* CDC::SelectObject(CPen* pen)
{
    if (m_hDC)
        m_hDC->pen = pen ? pen->GetSafeHandle() : nullptr;
    return std::exchange(m_pen, pen);
}

CBrush* CDC::SelectObject(CBrush* brush)
{
    if (m_hDC)
        m_hDC->brush = brush ? brush->GetSafeHandle() : nullptr;
    return std::exchange(m_brush, brush);
}

CFont* CDC::SelectObject(CFont* font)
{
    if (m_hDC)
        m_hDC->font = font ? font->GetSafeHandle() : nullptr;
    return std::exchange(m_font, font);
}

void CDC::MoveTo(int x, int y)
{
    if (m_hDC)
        m_hDC->position = QPoint(x, y);
}

void CDC::LineTo(int x, int y)
{
    if (QPainter* painter = Prepared(m_hDC)) {
        painter->drawLine(m_hDC->position, QPoint(x, y));
        m_hDC->position = QPoint(x, y);
    }
}

void CDC::Polyline(const CPoint* points, int count)
{
    if (QPainter* painter = Prepared(m_hDC))
        painter->drawPolyline(PolygonOf(points, count));
}

void CDC::Polygon(const CPoint* points, int count)
{
    if (QPainter* painter = Prepared(m_hDC))
        painter->drawPolygon(PolygonOf(points, count));
}

// GDI's rectangles leave out their right and bottom edges.
void CDC::Ellipse(const CRect& rect)
{
    if (QPainter* painter = Prepared(m_hDC))
        painter->drawEllipse(QRect(rect.left, rect.top, rect.Width() - 1, rect.Height() - 1));
}

void CDC::Rectangle(const CRect& rect)
{
    if (QPainter* painter = Prepared(m_hDC))
        painter->drawRect(QRect(rect.left, rect.top, rect.Width() - 1, rect.Height() - 1));
}

void CDC::FillSolidRect(const CRect& rect, COLORREF colour)
{
    if (m_hDC && m_hDC->painter)
        m_hDC->painter->fillRect(ToQRect(rect), ToQColor(colour));
}

void CDC::TextOut(int x, int y, const std::string& text)
{
    if (!m_hDC || !m_hDC->painter)
        return;
    QPainter& painter = *m_hDC->painter;
    const QFont font = FontOf(m_hDC);
    painter.setFont(font);
    painter.setPen(ToQColor(m_hDC->textColour.value_or(0)));
    const QString shown = QString::fromStdString(text);
    const QFontMetrics metrics(font);
    const QRect box(x, y, metrics.horizontalAdvance(shown), metrics.height());
    if (m_hDC->bkMode == OPAQUE)
        painter.fillRect(box, Qt::white);
    painter.drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, shown);
}

CSize CDC::GetTextExtent(const std::string& text) const
{
    const QFontMetrics metrics(FontOf(m_hDC));
    return {metrics.horizontalAdvance(QString::fromStdString(text)), metrics.height()};
}
