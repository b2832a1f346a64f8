/*
 * Checks when the main window asks the desktop to keep the screen awake and when it lets go, and
 * also the F11 switch and a game played without a bus. The program talks over the session bus,
 * whose address initTestCase points at a private one; a fake screen saver sits behind a second
 * connection to it. init makes a new fake, clock table and dialog for each test, so the requests
 * are numbered from 100 each time. RoundTrip lets the traffic settle before a check or the next
 * command relies on it.
 */
#include "platform/qt/Handles.h"
#include "res/Templates.h"
#include "tests/support/FakeScreenSaver.h"
#include "tests/support/FakeTime.h"
#include "ui/MoxDlg.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDBusPendingCallWatcher>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include <memory>

using namespace std::chrono_literals;

namespace {

const QStringList g_inhibit{QStringLiteral("Zanvik"), QStringLiteral("A game is running")};

// Set by the run without any bus.
bool WithoutBus()
{
    return qEnvironmentVariableIsSet("ZANVIK_TEST_NO_BUS");
}

} // namespace

// The window keeps the screen awake while a game runs, and fills the screen on F11.
class CAtTheTableTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void ScreenStaysAwakeOnlyWhileAGameRuns();
    void FlagFallReleasesTheScreen();
    void ClosingTheWindowReleasesTheScreen();
    void GameWorksWithoutABus();
    void F11TogglesFullScreen();

private:
    void Command(int id) { m_dialog->SendMessage(WM_COMMAND, MAKEWPARAM(WORD(id), BN_CLICKED), 0); }
    void RoundTrip();
    QList<QStringList> Inhibits() const { return m_fake->m_inhibits; }

    // Members are destroyed from the last to the first: the dialog before the time it reads, the
    // fake before its connection, the connection before the bus.
    CPrivateBus m_bus;
    QDBusConnection m_serviceSide{QString()};
    std::unique_ptr<CFakeScreenSaver> m_fake;
    CFakeTime m_time;
    std::unique_ptr<CMoxDlg> m_dialog;
};

void CAtTheTableTest::initTestCase()
{
    RegisterResources();
    if (WithoutBus())
        return;
    const QString failure = m_bus.Start();
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    // Before the first window: the program finds the desktop's bus here.
    qputenv("DBUS_SESSION_BUS_ADDRESS", m_bus.Address().toUtf8());
    m_serviceSide = QDBusConnection::connectToBus(m_bus.Address(), QStringLiteral("service"));
    QVERIFY(m_serviceSide.isConnected());
}

void CAtTheTableTest::init()
{
    if (!WithoutBus()) {
        m_fake = std::make_unique<CFakeScreenSaver>(m_serviceSide);
        QVERIFY(m_serviceSide.registerObject(g_screenSaverPath, m_fake.get(), QDBusConnection::ExportAllSlots));
        QVERIFY(m_serviceSide.registerService(g_screenSaverService));
    }
    g_clocks = CClockTable();
    m_dialog = std::make_unique<CMoxDlg>(m_time);
    QVERIFY(m_dialog->Create());
}

void CAtTheTableTest::cleanup()
{
    // The dialog goes first, while the service is still registered: a release it sends reaches
    // this test's fake before RoundTrip returns, and cannot be counted by the next one.
    m_dialog.reset();
    if (!WithoutBus()) {
        RoundTrip();
        m_serviceSide.unregisterService(g_screenSaverService);
        m_serviceSide.unregisterObject(g_screenSaverPath);
        m_fake.reset();
    }
}

// A call through the program's own bus connection, answered behind all its earlier traffic.
void CAtTheTableTest::RoundTrip()
{
    // The fake answers in this same thread, so a blocking call would wait for itself; the spy runs
    // the event loop meanwhile. An error reply also ends the wait, since only the order of the
    // traffic matters here.
    QDBusPendingCallWatcher watcher(QDBusConnection::sessionBus().asyncCall(QDBusMessage::createMethodCall(
        g_screenSaverService, g_screenSaverPath, g_screenSaverService, QStringLiteral("GetActive"))));
    QSignalSpy finished(&watcher, &QDBusPendingCallWatcher::finished);
    QVERIFY(finished.wait());
}

void CAtTheTableTest::ScreenStaysAwakeOnlyWhileAGameRuns()
{
    if (WithoutBus())
        QSKIP("needs the bus");
    // Without this, a request still under way would go unseen and the empty list would prove
    // nothing.
    RoundTrip();
    QVERIFY(Inhibits().isEmpty()); // a ready game lets the screen sleep

    Command(IDC_RUN);
    QTRY_COMPARE(Inhibits(), QList<QStringList>{g_inhibit});
    // The fake has recorded the request, but its answer may still be on the way to the program,
    // which needs the number in it to release 100.
    RoundTrip();
    Command(IDC_RUN); // pause
    QTRY_COMPARE(m_fake->m_releases, QList<uint>{100});
    Command(IDC_RUN); // resume
    QTRY_COMPARE(Inhibits().size(), 2);
    RoundTrip();
    m_dialog->m_changed = true;
    Command(IDC_RESET);
    // The first run took 100 and the pause gave it back; the resume took 101 and the reset gave
    // that back without asking for a third.
    QTRY_COMPARE(m_fake->m_releases, (QList<uint>{100, 101}));
    QCOMPARE(Inhibits().size(), 2);
}

void CAtTheTableTest::FlagFallReleasesTheScreen()
{
    if (WithoutBus())
        QSKIP("needs the bus");
    Command(IDC_RUN);
    QTRY_COMPARE(Inhibits().size(), 1);
    RoundTrip();
    g_clocks[1].time = 1;
    // The screen is let go already while the flag-fall message waits for the players.
    QList<uint> releasesWhileOpen;
    // The message box holds up the SendMessage below in an event loop of its own, so this look
    // inside has to be queued beforehand. It copies the releases first and then accepts the box,
    // which would otherwise keep the test waiting.
    QTimer::singleShot(0, this, [&] {
        RoundTrip();
        releasesWhileOpen = m_fake->m_releases;
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
            box->accept();
    });
    // One tenth is left and 100 ms pass, so this tick brings clock 1 to zero.
    m_time.Advance(100ms);
    m_dialog->SendMessage(WM_TIMER, 1, 0);
    QCOMPARE(m_dialog->m_mode, ModePaused);
    QCOMPARE(releasesWhileOpen, QList<uint>{100});
}

void CAtTheTableTest::ClosingTheWindowReleasesTheScreen()
{
    if (WithoutBus())
        QSKIP("needs the bus");
    Command(IDC_RUN);
    QTRY_COMPARE(Inhibits().size(), 1);
    RoundTrip();
    m_dialog.reset();
    QTRY_COMPARE(m_fake->m_releases, QList<uint>{100});
}

void CAtTheTableTest::GameWorksWithoutABus()
{
    Command(IDC_RUN);
    m_time.Advance(1s);
    m_dialog->SendMessage(WM_TIMER, 1, 0);
    // One second is 10 tenths: 3000 - 10 = 2990.
    QCOMPARE(g_clocks[1].time, 2990);
    Command(IDC_RUN);
    QCOMPARE(m_dialog->m_mode, ModePaused);
}

void CAtTheTableTest::F11TogglesFullScreen()
{
    QWidget* window = WidgetOf(m_dialog->GetSafeHwnd());
    QWidget* display = window->findChild<QWidget*>(QStringLiteral("id1016"));
    QVERIFY(display);
    window->setFocus();
    QTRY_VERIFY(QApplication::focusWidget());
    const QSize size = window->size();
    const QRect clock = display->geometry();

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F11);
    QTRY_VERIFY(window->isFullScreen());
    // The full-screen flag can change before the resize arrives, so the width is polled as well.
    QTRY_VERIFY(display->width() > clock.width()); // the clocks grow with the window

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F11);
    QTRY_VERIFY(!window->isFullScreen());
    QTRY_COMPARE(window->size(), size);
    QCOMPARE(display->geometry(), clock);
}

QTEST_MAIN(CAtTheTableTest)
#include "AtTheTableTest.moc"
