#include "platform/qt/TextLine.h"

#include <QPainter>
#include <QRawFont>
#include <QRegion>
#include <QTextLayout>

#include <QPaintEngine>

#include <algorithm>
#include <cmath>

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
    m_runs = line.glyphRuns();
    for (int run = 0; run < m_runs.size(); ++run) {
        QList<QPointF> positions = m_runs[run].positions();
        const QList<quint32> indexes = m_runs[run].glyphIndexes();
        const QRawFont face = m_runs[run].rawFont();
        for (qsizetype glyph = 0; glyph < positions.size(); ++glyph) {
            positions[glyph] += offset;
            const QRect ink = face.boundingRect(indexes[glyph]).translated(positions[glyph]).toAlignedRect().adjusted(-1, -1, 1, 1);
            m_glyphs.push_back({run, {face, indexes[glyph], positions[glyph], ink}});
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
        const CPlaced& now = m_glyphs[glyph];
        const CPlaced& was = before.m_glyphs[glyph];
        if (now.run != was.run || now.glyph.index != was.glyph.index || now.glyph.position != was.glyph.position)
            changed |= now.glyph.ink | was.glyph.ink;
    }
    // Each glyph's ink already reaches a pixel past its outline, as far as its edge is drawn;
    // drawText, which draws the glyphs Qt keeps itself, may put the line up to a pixel lower.
    const int margin = m_lineFont.pixelSize() <= QtCachedGlyphSize() ? 1 : 0;
    return changed.isEmpty() ? QRect() : changed.adjusted(-margin, -margin, margin, margin) & QRect(QPoint(), m_box);
}

bool CTextLine::Draw(QPainter& painter, const QRegion& exposed, CGlyphImages& images, const std::optional<QColor>& paper) const
{
    const QTransform& device = painter.deviceTransform();
    if (!m_placed || m_lineFont.pixelSize() <= QtCachedGlyphSize() || device.type() > QTransform::TxTranslate
        || device.dx() != std::round(device.dx()) || device.dy() != std::round(device.dy()))
        return false;
    // A glyph apart from the exposed area adds nothing to its pixels: the outlines of
    // each glyph cover pixels as they would together.
    std::vector<const CPlaced*> reached;
    for (const CPlaced& placed : m_glyphs) {
        if (exposed.intersects(placed.glyph.ink))
            reached.push_back(&placed);
    }
    if (paper && FromImages(painter, reached)) {
        const auto format = static_cast<const QImage*>(painter.paintEngine()->paintDevice())->format();
        for (const CPlaced* placed : reached)
            painter.drawImage(placed->glyph.ink.topLeft(), images.Image(placed->glyph, painter, *paper, format));
        return true;
    }
    for (int run = 0; run < m_runs.size(); ++run) {
        QList<quint32> indexes;
        QList<QPointF> positions;
        for (const CPlaced* placed : reached) {
            if (placed->run == run) {
                indexes.push_back(placed->glyph.index);
                positions.push_back(placed->glyph.position);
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

// An image holds its glyph on the paper around it, so it stands for the painted pixels
// only where no other glyph reaches, and only when copied as it is onto an image.
bool CTextLine::FromImages(const QPainter& painter, const std::vector<const CPlaced*>& reached)
{
    const QPaintEngine* engine = painter.paintEngine();
    if (!engine || !engine->paintDevice() || engine->paintDevice()->devType() != QInternal::Image || painter.opacity() != 1
        || painter.compositionMode() != QPainter::CompositionMode_SourceOver)
        return false;
    for (std::size_t one = 0; one < reached.size(); ++one) {
        for (std::size_t other = one + 1; other < reached.size(); ++other) {
            if (reached[one]->glyph.ink.intersects(reached[other]->glyph.ink))
                return false;
        }
    }
    return true;
}
