#include "tests/ui/WindowFixture.h"

#include <QPointingDevice>

#include <memory>

using namespace std::chrono_literals;

namespace {

// How a player taps: the mouse's press and release, a double click, a finger.
enum class Tap { Click, DoubleClick, Touch };

} // namespace

Q_DECLARE_METATYPE(Tap)

// A tap on a face, through the window as the pointer or a finger delivers it at the place
// the face is drawn: only the running face passes the move, and a press with its release
// is one pass.
class CFaceTapTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        RegisterResources();
        m_touchScreen.reset(QTest::createTouchDevice());
    }
    void init() { m_window.Open(); }
    void cleanup() { m_window.Close(); }

    void TapPassesOnlyFromTheRunningFace_data();
    void TapPassesOnlyFromTheRunningFace();
    void RightClickOnTheRunningFacePassesNothing();

private:
    // The middle of a control, in the window's coordinates.
    QPoint MiddleOf(int id) const
    {
        QWidget* control = m_window.Control(id);
        return control->mapTo(m_window.Window(), control->rect().center());
    }
    void TapAt(Tap how, QPoint at)
    {
        QWindow* window = m_window.Window()->windowHandle();
        switch (how) {
        case Tap::Click:
            QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, at);
            break;
        case Tap::DoubleClick:
            QTest::mouseDClick(window, Qt::LeftButton, Qt::NoModifier, at);
            break;
        case Tap::Touch:
            QTest::touchEvent(window, m_touchScreen.get()).press(0, at, window);
            QTest::touchEvent(window, m_touchScreen.get()).release(0, at, window);
            break;
        }
        QCoreApplication::processEvents();
    }

    CWindowFixture m_window;
    // Registered with the window system while it lives.
    std::unique_ptr<QPointingDevice> m_touchScreen;
};

void CFaceTapTest::TapPassesOnlyFromTheRunningFace_data()
{
    QTest::addColumn<int>("players");
    QTest::addColumn<Tap>("how");
    QTest::addColumn<QString>("state");     // ready, running or paused
    QTest::addColumn<int>("tapped");        // the control under the pointer
    QTest::addColumn<int>("passes");        // how many times the move passes
    QTest::addColumn<int>("current");       // who is on move after

    QTest::newRow("click on the running face") << 2 << Tap::Click << "running" << IDC_DISPLAY1 << 1 << 2;
    QTest::newRow("touch on the running face") << 2 << Tap::Touch << "running" << IDC_DISPLAY1 << 1 << 2;
    QTest::newRow("click on its note") << 2 << Tap::Click << "running" << IDC_NOTE1 << 1 << 2;
    QTest::newRow("click on the waiting face") << 2 << Tap::Click << "running" << IDC_DISPLAY2 << 0 << 1;
    QTest::newRow("touch on the waiting face") << 2 << Tap::Touch << "running" << IDC_DISPLAY2 << 0 << 1;
    QTest::newRow("click on the running word") << 2 << Tap::Click << "running" << IDC_STATUS1 << 0 << 1;
    QTest::newRow("click on the ready face") << 2 << Tap::Click << "ready" << IDC_DISPLAY1 << 0 << 1;
    QTest::newRow("click on the paused face") << 2 << Tap::Click << "paused" << IDC_DISPLAY1 << 0 << 1;
    // A lone player's face runs on after a pass: each press passes once, no release does.
    QTest::newRow("lone player's click") << 1 << Tap::Click << "running" << IDC_DISPLAY1 << 1 << 1;
    QTest::newRow("lone player's touch") << 1 << Tap::Touch << "running" << IDC_DISPLAY1 << 1 << 1;
    QTest::newRow("lone player's double click") << 1 << Tap::DoubleClick << "running" << IDC_DISPLAY1 << 2 << 1;
}

void CFaceTapTest::TapPassesOnlyFromTheRunningFace()
{
    QFETCH(int, players);
    QFETCH(Tap, how);
    QFETCH(QString, state);
    QFETCH(int, tapped);
    QFETCH(int, passes);
    QFETCH(int, current);
    CMoxDlg& dialog = *m_window.m_dialog;
    m_window.SetPlayers(players);
    // A chosen control, so that the faces show their notes.
    TimeControlSettings settings;
    settings.stages[0] = {0, 5 * 600, 0};
    dialog.UseTimeControl(settings, "");
    QVERIFY(m_window.Control(NoteOf(1))->isVisible());
    if (state != "ready")
        dialog.RunPause();
    m_window.m_time.Advance(1234ms);
    if (state == "paused")
        dialog.RunPause();
    const TimePoint tappedAt = m_window.m_time.Now();
    const QString before = m_window.Window()->windowTitle();

    TapAt(how, MiddleOf(tapped));

    QCOMPARE(dialog.m_current, current);
    QCOMPARE(g_clocks[1].moves, passes);
    if (passes == 0) {
        // A clock that runs on is charged at its next tick; a paused one was at the pause.
        QCOMPARE(g_clocks[1].time, state == "paused" ? 2988 : 3000);
        QCOMPARE(g_clocks[1].running, state == "running");
        QCOMPARE(m_window.Window()->windowTitle(), before);
        return;
    }
    // Charged to the instant of the press: 1.234 s, the part of a tenth owed.
    QCOMPARE(g_clocks[1].time, 2988);
    QCOMPARE(g_clocks[1].carry, 34ms);
    QCOMPARE(g_clocks[current].chargedAt, tappedAt);
    QVERIFY(g_clocks[current].running);
    QCOMPARE(m_window.Text(ControlsOf(current).statusLabel), "running");
    if (current != 1)
        QCOMPARE(m_window.Text(IDC_STATUS1), "waiting");
}

// The right button is the window menu's, as on every static: it passes nothing.
void CFaceTapTest::RightClickOnTheRunningFacePassesNothing()
{
    CMoxDlg& dialog = *m_window.m_dialog;
    dialog.RunPause();
    QTest::mouseClick(m_window.Window()->windowHandle(), Qt::RightButton, Qt::NoModifier, MiddleOf(IDC_DISPLAY1));
    QCoreApplication::processEvents();
    if (QWidget* menu = QApplication::activePopupWidget())
        menu->close();
    QCOMPARE(dialog.m_current, 1);
    QVERIFY(g_clocks[1].running);
    QCOMPARE(g_clocks[1].moves, 0);
}

QTEST_MAIN(CFaceTapTest)
#include "FaceTapTest.moc"
