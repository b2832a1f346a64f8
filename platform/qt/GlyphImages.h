#pragma once

// Images of single big glyphs, filled once. Internal to the platform layer.

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPen>
#include <QRawFont>
#include <QRect>

#include <vector>

// Qt fills the outline of every glyph above 64 pixels again at each paint, and first has
// FreeType load and hint it: a clock's changed digit in its last ten seconds, ten times a
// second. This keeps the few glyphs a face draws most, each as the raster engine fills it
// on the face's colour at its place on the face; a paint copies it.
class CGlyphImages {
public:
    struct CGlyph {
        QRawFont font;
        quint32 index;
        QPointF position;
        // Every pixel the glyph's outline can touch, where the image goes.
        QRect ink;
    };

    // The glyph in `pen` on `paper`, as `painter` would fill it, in `format`.
    const QImage& Image(const CGlyph& glyph, const QPainter& painter, const QColor& paper, QImage::Format format);
    qsizetype Count() const { return qsizetype(m_images.size()); }

private:
    struct CImage {
        CGlyph glyph;
        QPen pen;
        QPainter::RenderHints hints;
        QColor paper;
        QImage image;
        quint64 used;
    };

    std::vector<CImage> m_images;
    quint64 m_uses = 0;
};
