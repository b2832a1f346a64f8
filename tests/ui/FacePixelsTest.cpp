// What the screen shows of a clock counting down its last seconds is, after every change
// and at every player count, at the first size and on a whole 1920x1080 screen, pixel for
// pixel what QPainter::drawText draws of its text on its face. Each change draws only the
// glyphs it changes again, from their images or outlines; the screen's own pixels (the
// window's backing store offscreen, the X server's under X) are compared.

#include "tests/ui/WindowFixture.h"

#include <QPainter>
#include <QScreen>

using namespace std::chrono_literals;

namespace {

// The face as drawText draws it: players 1, 3 and 5 black on white, the others white on black.
QImage DrawnByDrawText(const QWidget& face, int player, const QString& text)
{
    const bool white = player % 2 == 1;
    QImage image(face.size(), QImage::Format_RGB32);
    image.fill(white ? Qt::white : Qt::black);
    QPainter painter(&image);
    painter.setPen(white ? Qt::black : Qt::white);
    painter.setFont(face.font());
    painter.drawText(face.rect(), Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextShowMnemonic, text);
    return image;
}

} // namespace

class CFacePixelsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { RegisterResources(); }
    void init() { m_window.Open(); }
    void cleanup() { m_window.Close(); }

    void countingFacesShowWhatDrawTextDraws_data()
    {
        QTest::addColumn<int>("players");
        QTest::addColumn<QSize>("size");
        for (int players = 1; players <= 6; ++players) {
            QTest::addRow("%d players, first size", players) << players << QSize();
            QTest::addRow("%d players, whole screen", players) << players << QSize(1920, 1080);
        }
    }

    void countingFacesShowWhatDrawTextDraws()
    {
        QFETCH(int, players);
        QFETCH(QSize, size);
        QWidget* window = m_window.Window();
        if (size.isValid()) {
            window->resize(size);
            QTRY_COMPARE(window->size(), size);
        }
        m_window.SetPlayers(players);
        m_window.Focus(IDC_TIME);
        m_window.Key(Qt::Key_Backspace);
        m_window.Key(Qt::Key_1);
        m_window.Click(IDC_RESET);
        m_window.Focus(IDC_NAME1);
        m_window.Key(Qt::Key_Space); // Next: the first clock runs
        const std::vector<int> armed = m_window.ArmedTimers();
        QCOMPARE(armed.size(), std::size_t(1));
        const int player = armed[0];
        QWidget* face = m_window.Control(ControlsOf(player).clockDisplay);
        // A window manager may still be placing the resized window: the count starts once
        // the server shows the face as laid out now.
        QTRY_VERIFY(Screen(*face) == DrawnByDrawText(*face, player, m_window.Text(ControlsOf(player).clockDisplay)));
        m_window.Tick(player, 49900ms);
        for (int tenth = 0; tenth < 40; ++tenth) {
            m_window.Tick(player, 100ms);
            QCoreApplication::processEvents();
            const QImage shown = Screen(*face);
            const QImage expected = DrawnByDrawText(*face, player, m_window.Text(ControlsOf(player).clockDisplay));
            QVERIFY2(shown == expected, qPrintable(QStringLiteral("face %1 showing \"%2\": %3 pixels differ")
                                                       .arg(player)
                                                       .arg(m_window.Text(ControlsOf(player).clockDisplay))
                                                       .arg(Differing(shown, expected))));
        }
        QCOMPARE(m_window.Text(ControlsOf(player).clockDisplay), QStringLiteral("0:06.1"));
        // The faces that stood still, as their first paint left them.
        for (int other = 1; other <= players; ++other) {
            const int id = ControlsOf(other).clockDisplay;
            QCOMPARE(Screen(*m_window.Control(id)), DrawnByDrawText(*m_window.Control(id), other, m_window.Text(id)));
        }
    }

private:
    // What the screen shows of the widget, as the window last sent it.
    static QImage Screen(const QWidget& widget)
    {
        const QPoint at = widget.mapTo(widget.window(), QPoint());
        return widget.screen()->grabWindow(widget.window()->winId(), at.x(), at.y(), widget.width(), widget.height()).toImage().convertToFormat(QImage::Format_RGB32);
    }

    static int Differing(const QImage& a, const QImage& b)
    {
        if (a.size() != b.size())
            return -1;
        int count = 0;
        for (int y = 0; y < a.height(); ++y) {
            for (int x = 0; x < a.width(); ++x)
                count += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
        }
        return count;
    }

    CWindowFixture m_window;
};

QTEST_MAIN(CFacePixelsTest)
#include "FacePixelsTest.moc"
