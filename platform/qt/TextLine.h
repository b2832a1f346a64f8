#pragma once

// One line of a static's text, laid out once. Internal to the platform layer.

#include "platform/qt/GlyphImages.h"

#include <QFont>
#include <QGlyphRun>
#include <QList>
#include <QRect>
#include <QSize>
#include <QString>

#include <optional>
#include <vector>

class QPainter;
class QRegion;

// A line of text as QPainter::drawText lays it out in a box, centred in the box's height
// and aligned in its width: in the box's font, or one made smaller where the text would be
// wider than the box allows, and each glyph where drawText puts it. A clock's face measures
// its text, finds what changed and paints it from one layout per text, instead of shaping
// it again for each of them ten times a second.
class CTextLine {
public:
    CTextLine() = default;
    // `alignment` is Qt::AlignLeft, Qt::AlignHCenter or Qt::AlignRight.
    CTextLine(const QString& text, const QFont& font, const QSize& box, Qt::Alignment alignment);

    bool IsFor(const QString& text, const QFont& font, const QSize& box, Qt::Alignment alignment) const;
    // The font the line is drawn in.
    const QFont& Font() const { return m_lineFont; }
    // The area where this line draws differently from `before`, the ink of the glyphs that
    // differ; none when they cannot be told apart glyph by glyph (another font, width or
    // number of glyphs, or a line that does not fit its box).
    std::optional<QRect> ChangedArea(const CTextLine& before) const;
    // Draws the glyphs that reach into `exposed`, pixel for pixel as drawText draws the
    // whole line there, in the painter's pen: from `images` where the line stands on
    // `paper`, one colour filled under it. False, drawing nothing, where that cannot be
    // promised; then drawText has to.
    bool Draw(QPainter& painter, const QRegion& exposed, CGlyphImages& images, const std::optional<QColor>& paper) const;

private:
    struct CPlaced {
        int run;
        CGlyphImages::CGlyph glyph;
    };

    void LayOut(const QFont& font);
    static bool FromImages(const QPainter& painter, const std::vector<const CPlaced*>& reached);

    QString m_text;
    QFont m_font;
    QSize m_box;
    Qt::Alignment m_alignment;
    QFont m_lineFont;
    qreal m_width = 0;
    // The line fits its box, so each glyph stands where drawText puts it.
    bool m_placed = false;
    QList<QGlyphRun> m_runs;
    std::vector<CPlaced> m_glyphs;
};
