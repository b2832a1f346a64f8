#include "platform/qt/GlyphImages.h"

#include <QGlyphRun>

#include <algorithm>

namespace {

// A clock in its last seconds cycles its tenths through ten digits, beside the point
// and a seconds digit that changes once a second: sixteen images keep all it draws again,
// about 150 kB at the first size and 2 MB for a face on the whole screen.
constexpr std::size_t g_kept = 16;

} // namespace

const QImage& CGlyphImages::Image(const CGlyph& glyph, const QPainter& painter, const QColor& paper, QImage::Format format)
{
    ++m_uses;
    const auto drawnAlike = [&](const CImage& kept) {
        return kept.glyph.font == glyph.font && kept.image.format() == format && kept.paper == paper && kept.pen == painter.pen()
            && kept.hints == painter.renderHints();
    };
    for (CImage& kept : m_images) {
        if (kept.glyph.index == glyph.index && kept.glyph.position == glyph.position && kept.glyph.ink == glyph.ink && drawnAlike(kept)) {
            kept.used = m_uses;
            return kept.image;
        }
    }
    // Another size or colour is not drawn again until the face changes back: what was
    // kept for the old one goes at once.
    std::erase_if(m_images, [&](const CImage& kept) { return !drawnAlike(kept); });
    if (m_images.size() >= g_kept)
        m_images.erase(std::min_element(m_images.begin(), m_images.end(), [](const CImage& a, const CImage& b) { return a.used < b.used; }));

    // Filled where it stands, moved by whole pixels only: the same coverage to the bit.
    QImage image(glyph.ink.size(), format);
    image.fill(paper);
    {
        QPainter fill(&image);
        fill.setRenderHints(painter.renderHints());
        fill.setPen(painter.pen());
        fill.translate(-glyph.ink.topLeft());
        QGlyphRun run;
        run.setRawFont(glyph.font);
        run.setGlyphIndexes({glyph.index});
        run.setPositions({glyph.position});
        fill.drawGlyphRun(QPointF(), run);
    }
    m_images.push_back({glyph, painter.pen(), painter.renderHints(), paper, std::move(image), m_uses});
    return m_images.back().image;
}
