#include "platform/qt/Caches.h"

#include "platform/qt/Widgets.h"

#include <QApplication>
#include <QFont>
#include <QPixmapCache>
#include <QPointer>
#include <QTimer>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

// Long enough that a drag or a flood of resizes releases once at its end.
constexpr int g_settleMs = 2000;

} // namespace

void ReleaseCaches()
{
    // Qt keeps some forty unused font engines (its cache counts each as 100 kB), each
    // with its glyph images, outlines and the font files of its fallbacks mapped: one per
    // pixel size the clocks were drawn at. The fonts in use are looked up again at their
    // next paint. The faces' own glyph images go first: they hold their fonts' engines.
    for (QWidget* widget : QApplication::allWidgets()) {
        if (auto* label = dynamic_cast<CStaticWidget*>(widget))
            label->ReleaseGlyphImages();
    }
    QFont::cleanup();
    QPixmapCache::clear();
#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__)
    // The small blocks freed with them leave pages free inside the heap.
    malloc_trim(0);
#endif
}

void ReleaseCachesWhenSettled()
{
    // The timer goes with the application it was made in.
    static QPointer<QTimer> timer;
    if (!timer) {
        timer = new QTimer(qApp);
        timer->setSingleShot(true);
        timer->setInterval(g_settleMs);
        QObject::connect(timer, &QTimer::timeout, ReleaseCaches);
    }
    timer->start();
}
