#include "platform/qt/TextLine.h"

#include <QPainter>
#include <QRawFont>
#include <QRegion>
#include <QTextLayout>

#include <algorithm>

namespace {

// Up to this size Qt draws glyphs from images of its own (QT_MAX_CACHED_GLYPH_SIZE), and
// places a glyph run's baseline a rounding apart from drawText's; above it both fill the
// same outlines.
int QtCachedGlyphSize()
{
    static const int size = [] {
        const int set = qEnvironmentVariableIntValue("QT_MAX_CACHED_GLYPH_SIZE");
        return set > 0 ? set : 64;
    }();
    return size;
}

// A single line wider than this share of its box is drawn smaller, so that a clock with
// hours still shows all its digits, with a little margin at both ends.
constexpr qreal g_room = 0.94;

} // namespace

CTextLine::CTextLine(const QString& text, const QFont& font, const QSize& box, Qt::Alignment alignment)
    : m_text(text), m_font(font), m_box(box), m_alignment(alignment)
{
    LayOut(font);
    const qreal room = box.width() * g_room;
    if (m_width > room && font.pixelSize() > 0) {
        QFont smaller = font;
        smaller.setPixelSize(std::max(1, int(font.pixelSize() * room / m_width)));
        LayOut(smaller);
    }
}

bool CTextLine::IsFor(const QString& text, const QFont& font, const QSize& box, Qt::Alignment alignment) const
{
    return text == m_text && box == m_box && alignment == m_alignment && font == m_font;
}

// As drawText lays out a single line: no wrapping, trailing spaces counted, centred in
// the height by the line's own ascent and descent.
void CTextLine::LayOut(const QFont& font)
{
    m_lineFont = font;
    m_runs.clear();
    m_glyphs.clear();
    QTextLayout layout(m_text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::ManualWrap);
    option.setTextDirection(Qt::LeftToRight);
    option.setFlags(QTextOption::IncludeTrailingSpaces);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (line.isValid())
        line.setLineWidth(0x01000000);
    layout.endLayout();
    if (!line.isValid()) {
        m_width = 0;
        m_placed = false;
        return;
    }
    m_width = line.horizontalAdvance();
    const qreal height = line.ascent() + line.descent();
    const bool printable = std::all_of(m_text.begin(), m_text.end(), [](QChar c) { return c.isPrint(); });
    m_placed = !m_text.isEmpty() && printable && m_width <= m_box.width() && height <= m_box.height();
    if (!m_placed)
        return;
    qreal x = 0;
    if (m_alignment & Qt::AlignHCenter)
        x = (m_box.width() - m_width) / 2;
    else if (m_alignment & Qt::AlignRight)
        x = m_box.width() - m_width;
    const QPointF offset(x, (m_box.height() - height) / 2);
    m_runs = layout.glyphRuns();
    for (int run = 0; run < m_runs.size(); ++run) {
        QList<QPointF> positions = m_runs[run].positions();
        const QList<quint32> indexes = m_runs[run].glyphIndexes();
        const QRawFont face = m_runs[run].rawFont();
        for (qsizetype glyph = 0; glyph < positions.size(); ++glyph) {
            positions[glyph] += offset;
            const QRect ink = face.boundingRect(indexes[glyph]).translated(positions[glyph]).toAlignedRect().adjusted(-1, -1, 1, 1);
            m_glyphs.push_back({run, indexes[glyph], positions[glyph], ink});
        }
        m_runs[run].setPositions(positions);
    }
}

std::optional<QRect> CTextLine::ChangedArea(const CTextLine& before) const
{
    if (!m_placed || !before.m_placed || m_box != before.m_box || m_lineFont != before.m_lineFont || m_width != before.m_width
        || m_glyphs.size() != before.m_glyphs.size() || m_runs.size() != before.m_runs.size())
        return std::nullopt;
    for (int run = 0; run < m_runs.size(); ++run) {
        if (m_runs[run].rawFont() != before.m_runs[run].rawFont())
            return std::nullopt;
    }
    QRect changed;
    for (std::size_t glyph = 0; glyph < m_glyphs.size(); ++glyph) {
        const CGlyph& now = m_glyphs[glyph];
        const CGlyph& was = before.m_glyphs[glyph];
        if (now.run != was.run || now.index != was.index || now.position != was.position)
            changed |= now.ink | was.ink;
    }
    // The rounding of the pen reaches a pixel or two past the outlines.
    constexpr int margin = 2;
    return changed.isEmpty() ? QRect() : changed.adjusted(-margin, -margin, margin, margin) & QRect(QPoint(), m_box);
}

bool CTextLine::Draw(QPainter& painter, const QRegion& exposed) const
{
    if (!m_placed || m_lineFont.pixelSize() <= QtCachedGlyphSize() || painter.deviceTransform().type() > QTransform::TxTranslate)
        return false;
    // A glyph apart from the exposed area adds nothing to its pixels: the outlines of
    // each glyph cover pixels as they would together.
    for (int run = 0; run < m_runs.size(); ++run) {
        QList<quint32> indexes;
        QList<QPointF> positions;
        for (const CGlyph& glyph : m_glyphs) {
            if (glyph.run == run && exposed.intersects(glyph.ink)) {
                indexes.push_back(glyph.index);
                positions.push_back(glyph.position);
            }
        }
        if (indexes.isEmpty())
            continue;
        QGlyphRun part = m_runs[run];
        part.setGlyphIndexes(indexes);
        part.setPositions(positions);
        painter.drawGlyphRun(QPointF(), part);
    }
    return true;
}
