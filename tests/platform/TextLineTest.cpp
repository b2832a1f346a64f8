// A face's line of text, drawn as a clock counts: after each change only the area the
// line says changed is painted again, from its glyph runs or from glyph images, and every
// pixel must come out as QPainter::drawText draws the whole new text.

#include "platform/qt/TextLine.h"

#include <QFontDatabase>
#include <QPainter>
#include <QRegion>
#include <QTest>

#include <vector>

namespace {

QStringList Tenths(const QString& from, int count)
{
    // "0:10.0", "0:09.9", ... as a clock in its last seconds shows them.
    QStringList texts{from};
    int tenths = from.mid(2, 2).toInt() * 10 + from.mid(5, 1).toInt();
    for (int step = 1; step < count; ++step) {
        --tenths;
        texts << QStringLiteral("0:%1.%2").arg(tenths / 10, 2, 10, QChar(u'0')).arg(tenths % 10);
    }
    return texts;
}

QImage Reference(const QString& text, const QFont& font, const QSize& box, Qt::Alignment alignment, const QColor& ink, const QColor& paper)
{
    QImage image(box, QImage::Format_RGB32);
    image.fill(paper);
    QPainter painter(&image);
    painter.setPen(ink);
    painter.setFont(font);
    painter.drawText(QRect(QPoint(), box), int(alignment) | Qt::AlignVCenter | Qt::TextSingleLine, text);
    return image;
}

int DifferentPixels(const QImage& a, const QImage& b)
{
    int count = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x)
            count += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
    }
    return count;
}

} // namespace

class CTextLineTest : public QObject {
    Q_OBJECT

private slots:
    void countingDrawsWhatDrawTextDraws_data()
    {
        QTest::addColumn<int>("pixels");
        QTest::addColumn<QSize>("box");
        QTest::addColumn<int>("alignment");
        QTest::addColumn<QStringList>("texts");
        // Where the line draws itself (above Qt's own glyph size, in its box) and, on one
        // colour, from images of its glyphs.
        QTest::addColumn<bool>("drawsItself");
        QTest::addColumn<bool>("fromImages");
        const QStringList minutes{"10:00", "9:59", "9:58", "9:50", "9:49", "9:11", "9:10", "9:09", "1:00", "0:59"};
        const QStringList hours{"1:00:00", "0:59:59", "0:59:58", "0:11:11"};
        const int centre = int(Qt::AlignHCenter);
        // Up to 64 pixels Qt draws from glyph images of its own, and so does the face.
        QTest::newRow("Qt's own glyph size") << 40 << QSize(232, 120) << centre << Tenths("0:10.0", 25) << false << false;
        QTest::newRow("first size, tenths") << 69 << QSize(232, 175) << centre << Tenths("0:10.0", 40) << true << true;
        QTest::newRow("first size, minutes") << 69 << QSize(232, 175) << centre << minutes << true << true;
        QTest::newRow("six players, odd box") << 97 << QSize(301, 133) << centre << Tenths("0:03.4", 20) << true << true;
        QTest::newRow("left") << 120 << QSize(700, 200) << int(Qt::AlignLeft) << minutes << true << true;
        QTest::newRow("right") << 133 << QSize(703, 201) << int(Qt::AlignRight) << Tenths("0:01.2", 13) << true << true;
        QTest::newRow("hours") << 150 << QSize(911, 250) << centre << hours << true << true;
        QTest::newRow("full screen") << 283 << QSize(950, 915) << centre << Tenths("0:10.0", 30) << true << true;
        // Wider than the box allows: drawn smaller, from the font the line chose.
        QTest::newRow("drawn smaller") << 300 << QSize(500, 400) << centre << hours << true << true;
        // Taller than the box: drawText's own placement, which the line leaves to it.
        QTest::newRow("taller than its box") << 200 << QSize(900, 150) << centre << Tenths("0:02.0", 5) << false << false;
        // Glyphs whose ink meets (kerned capitals) cannot come from images of one glyph each.
        QTest::newRow("glyphs that touch") << 160 << QSize(900, 300) << centre << QStringList{"WAVE", "WAVY", "LAVA", "LAVE", "TAVA"} << true << false;
        QTest::newRow("a sign and a space") << 90 << QSize(480, 160) << centre << QStringList{"-0:58", "-0:59 ", "-1:00 ", "-1:01"} << true << true;
    }

    void countingDrawsWhatDrawTextDraws()
    {
        QFETCH(int, pixels);
        QFETCH(QSize, box);
        QFETCH(int, alignment);
        QFETCH(QStringList, texts);
        QFETCH(bool, drawsItself);
        QFETCH(bool, fromImages);
        QFont font(QStringLiteral("Liberation Sans"));
        font.setPixelSize(pixels);
        const auto align = Qt::Alignment(alignment);
        for (const auto& [ink, paper] : {std::pair{QColor(Qt::black), QColor(Qt::white)}, std::pair{QColor(Qt::white), QColor(Qt::black)},
                 std::pair{QColor(0, 153, 0), QColor(255, 153, 51)}}) {
            // On one colour the glyphs come from images; without it, from their outlines.
            for (const bool onPaper : {true, false}) {
                CGlyphImages images;
                QImage canvas(box, QImage::Format_RGB32);
                CTextLine before;
                QString previous;
                for (const QString& text : texts) {
                    const CTextLine line(text, font, box, align);
                    const QImage expected = Reference(text, line.Font(), box, align, ink, paper);
                    const std::optional<QRect> changed = line.ChangedArea(before);
                    const QRegion exposed = changed ? QRegion(*changed) : QRegion(QRect(QPoint(), box));
                    {
                        QPainter painter(&canvas);
                        painter.setClipRegion(exposed);
                        painter.fillRect(canvas.rect(), paper);
                        painter.setPen(ink);
                        painter.setFont(line.Font());
                        const bool drawn = line.Draw(painter, exposed, images, onPaper ? std::optional<QColor>(paper) : std::nullopt);
                        QCOMPARE(drawn, drawsItself);
                        if (!drawn)
                            painter.drawText(QRect(QPoint(), box), alignment | Qt::AlignVCenter | Qt::TextSingleLine, text);
                    }
                    const int wrong = DifferentPixels(canvas, expected);
                    QVERIFY2(wrong == 0, qPrintable(QStringLiteral("%1 pixels differ at \"%2\" after \"%3\" (%4)")
                                                        .arg(wrong)
                                                        .arg(text, previous, onPaper ? QStringLiteral("images") : QStringLiteral("outlines"))));
                    before = line;
                    previous = text;
                }
                // The images were drawn from, and no more are kept than a face needs.
                QCOMPARE(images.Count() > 0, onPaper && fromImages);
                QVERIFY(images.Count() <= 16);
            }
        }
    }

    // Only the ink of the glyphs that change is drawn again; any other change, all of it.
    void changedAreaIsTheInkOfChangedGlyphs_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::addColumn<int>("glyphs"); // how many glyphs' width it spans, at most; 0 for the whole box
        QTest::newRow("a tenth") << "0:09.5" << "0:09.4" << 1;
        QTest::newRow("a second and its tenth") << "0:09.0" << "0:08.9" << 3;
        QTest::newRow("three digits") << "5:00" << "4:59" << 4;
        QTest::newRow("longer") << "0:10" << "0:09.9" << 0;
        QTest::newRow("from nothing") << "" << "5:00" << 0;
        QTest::newRow("to nothing") << "5:00" << "" << 0;
    }

    void changedAreaIsTheInkOfChangedGlyphs()
    {
        QFETCH(QString, before);
        QFETCH(QString, after);
        QFETCH(int, glyphs);
        QFont font(QStringLiteral("Liberation Sans"));
        font.setPixelSize(200);
        const QSize box(900, 400);
        const std::optional<QRect> changed = CTextLine(after, font, box, Qt::AlignHCenter).ChangedArea(CTextLine(before, font, box, Qt::AlignHCenter));
        if (glyphs == 0) {
            QVERIFY(!changed);
            return;
        }
        QVERIFY(changed);
        // A digit of Liberation Sans is 0.556 of its size wide.
        QVERIFY2(changed->width() <= glyphs * 0.556 * 200 + 8, qPrintable(QString::number(changed->width())));
        QVERIFY(changed->height() < box.height() / 2);
    }
};

QTEST_MAIN(CTextLineTest)
#include "TextLineTest.moc"
