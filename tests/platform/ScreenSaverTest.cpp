/*
 * Checks how CDesktopScreenSaver turns on/off requests into D-Bus Inhibit calls and releases by
 * cookie, against a fake service on a private bus. The bus is started once, while init() and
 * cleanup() give every case fresh connections and a fresh fake. A case drives the inhibitor
 * through the client connection, uses RoundTrip() to let the traffic settle, then compares the
 * calls the fake recorded. The fake can also hold or refuse replies, and two cases take away the
 * service name or the bus itself.
 */
#include "platform/qt/ScreenSaverImpl.h"
#include "tests/support/FakeScreenSaver.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QtTest>

#include <memory>


namespace {

const QString g_service = g_screenSaverService;
const QString g_path = g_screenSaverPath;
const QString g_appName = QStringLiteral("Zanvik");
const QString g_reason = QStringLiteral("A game is running");

} // namespace

class CScreenSaverTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void InhibitsOnceWhileOn();
    void ReleasesItsCookieAndInhibitsAgain();
    void DestructionReleases();
    void ChangesWhileTheReplyIsOnItsWay_data();
    void ChangesWhileTheReplyIsOnItsWay();
    void RefusedInhibitIsAskedAgainNextGame();
    void NoServiceOnTheBus();
    void NoBusAtAll();

private:
    // These stay out of the slots section because QtTest runs private slots as test functions.
    void RoundTrip();
    std::unique_ptr<CDesktopScreenSaver> MakeInhibitor();

    // Declared first, so destroyed last, after the connections and the fake that use it.
    CPrivateBus m_bus;
    QString m_address;
    QDBusConnection m_client{QString()};
    QDBusConnection m_serviceSide{QString()};
    std::unique_ptr<CFakeScreenSaver> m_fake;
};

void CScreenSaverTest::initTestCase()
{
    // Start() returns the reason it failed, or an empty string. A failure here keeps QtTest from
    // running the test functions.
    const QString failure = m_bus.Start();
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    m_address = m_bus.Address();
}

void CScreenSaverTest::init()
{
    // "Nothing is reported" holds in every case.
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));

    // The service needs a connection of its own: Qt delivers calls to objects on
    // the caller's own connection locally, and at once.
    m_client = QDBusConnection::connectToBus(m_address, QStringLiteral("client"));
    m_serviceSide = QDBusConnection::connectToBus(m_address, QStringLiteral("service"));
    QVERIFY(m_client.isConnected());
    QVERIFY(m_serviceSide.isConnected());
    m_fake = std::make_unique<CFakeScreenSaver>(m_serviceSide);
    // The object goes up before the name, so whoever finds the service also finds its object.
    QVERIFY(m_serviceSide.registerObject(g_path, m_fake.get(), QDBusConnection::ExportAllSlots));
    QVERIFY(m_serviceSide.registerService(g_service));
}

void CScreenSaverTest::cleanup()
{
    m_serviceSide.unregisterService(g_service);
    m_serviceSide.unregisterObject(g_path);
    m_fake.reset();
    // A connection closes only when its last reference is gone, so the members let go before
    // disconnectFromBus(). Otherwise the old link would outlive the case.
    m_client = QDBusConnection(QString());
    m_serviceSide = QDBusConnection(QString());
    QDBusConnection::disconnectFromBus(QStringLiteral("client"));
    QDBusConnection::disconnectFromBus(QStringLiteral("service"));
}

// A call from the client and its reply, in order behind all traffic before it:
// when it returns, the fake has handled every call the inhibitor sent, and the
// inhibitor every reply already sent to it.
void CScreenSaverTest::RoundTrip()
{
    QDBusPendingCallWatcher watcher(
        m_client.asyncCall(QDBusMessage::createMethodCall(g_service, g_path, g_service, QStringLiteral("GetActive"))));
    QSignalSpy finished(&watcher, &QDBusPendingCallWatcher::finished);
    // An error reply finishes the call too, so this also works with no service on the bus. A
    // timeout fails the test but returns only from this helper; the caller's next lines still run.
    QVERIFY(finished.wait());
}

std::unique_ptr<CDesktopScreenSaver> CScreenSaverTest::MakeInhibitor()
{
    return std::make_unique<CDesktopScreenSaver>(m_client, g_appName, g_reason);
}

void CScreenSaverTest::InhibitsOnceWhileOn()
{
    auto inhibitor = MakeInhibitor();
    inhibitor->SetInhibited(true);
    inhibitor->SetInhibited(true);
    RoundTrip();
    RoundTrip(); // a second Inhibit could only follow the first reply
    QCOMPARE(m_fake->m_inhibits, (QList<QStringList>{{g_appName, g_reason}}));
    QVERIFY(m_fake->m_releases.isEmpty());
}

void CScreenSaverTest::ReleasesItsCookieAndInhibitsAgain()
{
    auto inhibitor = MakeInhibitor();
    inhibitor->SetInhibited(true);
    QTRY_COMPARE(m_fake->m_inhibits.size(), 1);
    // The fake has recorded the call, but its reply may still be travelling. After this the
    // inhibitor holds cookie 100, so the release below takes the plain path and not the one for a
    // late reply.
    RoundTrip();
    inhibitor->SetInhibited(false);
    QTRY_COMPARE(m_fake->m_releases, QList<uint>{100});

    inhibitor->SetInhibited(true);
    QTRY_COMPARE(m_fake->m_inhibits.size(), 2);
    RoundTrip();
    inhibitor->SetInhibited(false);
    // The repeated off must not release cookie 101 a second time.
    inhibitor->SetInhibited(false);
    QTRY_COMPARE(m_fake->m_releases, (QList<uint>{100, 101}));

    // Nothing is left to release.
    inhibitor.reset();
    RoundTrip();
    QCOMPARE(m_fake->m_releases, (QList<uint>{100, 101}));
}

void CScreenSaverTest::DestructionReleases()
{
    auto inhibitor = MakeInhibitor();
    inhibitor->SetInhibited(true);
    QTRY_COMPARE(m_fake->m_inhibits.size(), 1);
    RoundTrip();
    inhibitor.reset();
    QTRY_COMPARE(m_fake->m_releases, QList<uint>{100});
}

// Each row lists the steps taken while the Inhibit reply is held back, and the cookies that must
// be released once it arrives.
void CScreenSaverTest::ChangesWhileTheReplyIsOnItsWay_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QList<uint>>("releases");

    QTest::newRow("game stops") << QStringList{"off"} << QList<uint>{100};
    QTest::newRow("inhibitor destroyed") << QStringList{"destroy"} << QList<uint>{100};
    // The inhibitor is wanted again by the time cookie 100 arrives, so it is kept and nothing is
    // released.
    QTest::newRow("game stops and goes on") << QStringList{"off", "on"} << QList<uint>{};
}

void CScreenSaverTest::ChangesWhileTheReplyIsOnItsWay()
{
    QFETCH(QStringList, steps);
    QFETCH(QList<uint>, releases);

    m_fake->m_holdReplies = true;
    auto inhibitor = MakeInhibitor();
    inhibitor->SetInhibited(true);
    QTRY_COMPARE(m_fake->m_inhibits.size(), 1);
    for (const QString& step : std::as_const(steps)) {
        if (step == QLatin1String("destroy"))
            inhibitor.reset();
        else
            inhibitor->SetInhibited(step == QLatin1String("on"));
    }
    RoundTrip();
    QVERIFY(m_fake->m_releases.isEmpty()); // no cookie to release yet

    m_fake->SendHeldReplies();
    RoundTrip(); // the inhibitor has the cookie
    RoundTrip(); // and the fake whatever it did with it
    QCOMPARE(m_fake->m_releases, releases);
    // Even off and on again must make do with the one pending request.
    QCOMPARE(m_fake->m_inhibits.size(), 1);
}

void CScreenSaverTest::RefusedInhibitIsAskedAgainNextGame()
{
    m_fake->m_refuse = true;
    auto inhibitor = MakeInhibitor();
    inhibitor->SetInhibited(true);
    RoundTrip();
    RoundTrip(); // no retry follows the refusal
    QCOMPARE(m_fake->m_inhibits.size(), 1);
    inhibitor->SetInhibited(false);
    RoundTrip();
    QVERIFY(m_fake->m_releases.isEmpty());

    m_fake->m_refuse = false;
    inhibitor->SetInhibited(true);
    // The refused call was recorded too, so the second request makes two. The refusal used up no
    // cookie, hence 100 below.
    QTRY_COMPARE(m_fake->m_inhibits.size(), 2);
    RoundTrip();
    inhibitor->SetInhibited(false);
    QTRY_COMPARE(m_fake->m_releases, QList<uint>{100});
}

// The desktop has no such service, until one turns up for a later game.
void CScreenSaverTest::NoServiceOnTheBus()
{
    // Only the name goes; the object stays registered, so taking the name back later is enough to
    // make the service reachable.
    QVERIFY(m_serviceSide.unregisterService(g_service));
    auto inhibitor = MakeInhibitor();
    inhibitor->SetInhibited(true);
    RoundTrip(); // the bus's error reply is in
    inhibitor->SetInhibited(false);
    inhibitor->SetInhibited(true);
    RoundTrip();
    inhibitor->SetInhibited(false);

    QVERIFY(m_serviceSide.registerService(g_service));
    inhibitor->SetInhibited(true);
    // A single entry shows that none of the earlier requests reached the fake.
    QTRY_COMPARE(m_fake->m_inhibits, (QList<QStringList>{{g_appName, g_reason}}));
    RoundTrip();
    inhibitor.reset();
    QTRY_COMPARE(m_fake->m_releases, QList<uint>{100});
}

void CScreenSaverTest::NoBusAtAll()
{
    const QString name = QStringLiteral("nowhere");
    {
        // The address names a socket in the bus's folder that nothing listens on, so the
        // connection fails at once. The inner block destroys the inhibitor and this reference
        // before the name is dropped.
        const QDBusConnection nowhere = QDBusConnection::connectToBus(
            QStringLiteral("unix:path=") + m_bus.Folder() + QStringLiteral("/nobody-listens"), name);
        QVERIFY(!nowhere.isConnected());
        CDesktopScreenSaver inhibitor(nowhere, g_appName, g_reason);
        inhibitor.SetInhibited(true);
        // RoundTrip() needs a bus, so pending events are simply run here. The case has no calls to
        // compare: it passes if nothing warns, which init() turns into a failure.
        QCoreApplication::processEvents();
        inhibitor.SetInhibited(false);
        inhibitor.SetInhibited(true);
        QCoreApplication::processEvents();
    }
    QDBusConnection::disconnectFromBus(name);
}

// Runs on a QCoreApplication, which gives D-Bus replies an event loop without needing a display.
QTEST_GUILESS_MAIN(CScreenSaverTest)
#include "ScreenSaverTest.moc"
