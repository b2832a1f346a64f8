// The clock's digits are the largest that fit their face with a margin, at every player
// count, window size and dpi: the ink of "10:00", the widest time a game of minutes shows,
// lies inside the face, and fills at least 60% of the height the digits could have with a
// margin: 90% of the face's height, or 94% of its width in the text's proportions.

#include "ui/ClockGrid.h"

#include <QFont>
#include <QFontMetricsF>
#include <QTest>

#include <algorithm>
#include <cmath>

class CFaceDigitsTest : public QObject {
    Q_OBJECT

private slots:
    void digitsFitAndFillTheFace_data()
    {
        QTest::addColumn<int>("dpi");
        for (const int dpi : {96, 120, 144, 168, 192})
            QTest::addRow("%d dpi", dpi) << dpi;
    }

    void digitsFitAndFillTheFace()
    {
        QFETCH(int, dpi);
        // The dialog font's base units at that dpi, and the window from its least size
        // (485 x 340 at 96 dpi) to a full screen, in steps.
        const CBaseUnits units{int(std::lround(6.0 * dpi / 96)), int(std::lround(13.0 * dpi / 96))};
        const auto scaled = [dpi](int pixels) { return pixels * dpi / 96; };
        QFont font(QStringLiteral("Arial"));
        const QString text = QStringLiteral("10:00");
        double leastFill = 1;
        for (int players = 1; players <= 6; ++players) {
            for (int width = scaled(485); width <= scaled(1920); width += scaled(61)) {
                for (int height = scaled(340); height <= scaled(1080); height += scaled(47)) {
                    const ClockGrid grid = LayOutClockGrid(width, height, players, units);
                    const GridBox& face = grid.cells[0].display;
                    // A positive height is the cell's, as the window's font takes it.
                    const int cell = ClockFontHeight(face.width, face.height, units);
                    font.setPixelSize(CellToPixels(font, cell));
                    const QRectF ink = QFontMetricsF(font).tightBoundingRect(text);
                    const QString where = QStringLiteral("%1 players, %2 x %3 window, %4 x %5 face, cell %6: ink %7 x %8")
                                              .arg(players).arg(width).arg(height).arg(face.width).arg(face.height).arg(cell)
                                              .arg(ink.width()).arg(ink.height());
                    QVERIFY2(ink.height() <= face.height - 2 && ink.width() <= 0.94 * face.width, qPrintable(where + " does not fit"));
                    const double fitting = std::min(0.9 * face.height, 0.94 * face.width * ink.height() / ink.width());
                    leastFill = std::min(leastFill, ink.height() / fitting);
                    QVERIFY2(ink.height() >= 0.6 * fitting, qPrintable(where + QStringLiteral(" fills %1").arg(ink.height() / fitting)));
                }
            }
        }
        qInfo("least fill at %d dpi: %.2f", dpi, leastFill);
    }

private:
    // The pixel size of a font whose cell is this high, as the window layer makes it.
    static int CellToPixels(QFont font, int cell)
    {
        font.setPixelSize(1000);
        const QFontMetricsF metrics(font);
        return std::max(1, int(std::lround(cell / ((metrics.ascent() + metrics.descent()) / 1000))));
    }
};

QTEST_MAIN(CFaceDigitsTest)
#include "FaceDigitsTest.moc"
