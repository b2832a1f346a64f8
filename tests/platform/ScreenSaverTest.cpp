#include "ScreenSaver.h"

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

#include <signal.h>
#include <sys/prctl.h>

namespace {

const QString g_service = QStringLiteral("org.freedesktop.ScreenSaver");
const QString g_path = QStringLiteral("/org/freedesktop/ScreenSaver");
const QString g_appName = QStringLiteral("Zanvik");
const QString g_reason = QStringLiteral("A game is running");

// A bus of our own: no activatable services, nothing of the desktop's.
const char* const g_busConfig = R"(<busconfig>
  <type>session</type>
  <listen>unix:dir=%1</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
)";

} // namespace

// Stands in for the desktop's screen-saver service. It can hold its Inhibit
// replies back, to act while one is on its way, or refuse to inhibit.
class CFakeScreenSaver : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.ScreenSaver")

public:
    explicit CFakeScreenSaver(const QDBusConnection& bus) : m_bus(bus) {}

    void SendHeldReplies()
    {
        for (const QDBusMessage& reply : std::as_const(m_heldReplies))
            m_bus.send(reply);
        m_heldReplies.clear();
    }

    QList<QStringList> m_inhibits; // application name and reason of every Inhibit
    QList<uint> m_releases;        // the cookie of every UnInhibit
    bool m_holdReplies = false;
    bool m_refuse = false;

public slots:
    uint Inhibit(const QString& applicationName, const QString& reason)
    {
        m_inhibits.append({applicationName, reason});
        if (m_refuse) {
            sendErrorReply(QDBusError::AccessDenied, QStringLiteral("Not now"));
            return 0;
        }
        const uint cookie = m_nextCookie++;
        if (m_holdReplies) {
            setDelayedReply(true);
            m_heldReplies.append(message().createReply(QVariant::fromValue(cookie)));
        }
        return cookie;
    }

    void UnInhibit(uint cookie) { m_releases.append(cookie); }

    // Nothing to do with inhibiting: the tests' round trip.
    bool GetActive() { return false; }

private:
    QDBusConnection m_bus;
    uint m_nextCookie = 100;
    QList<QDBusMessage> m_heldReplies;
};

class CScreenSaverTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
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
    void RoundTrip();
    std::unique_ptr<CScreenSaverInhibitor> MakeInhibitor();

    QTemporaryDir m_dir;
    QProcess m_daemon;
    QString m_address;
    QDBusConnection m_client{QString()};
    QDBusConnection m_serviceSide{QString()};
    std::unique_ptr<CFakeScreenSaver> m_fake;
};

void CScreenSaverTest::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QFile config(m_dir.filePath(QStringLiteral("bus.conf")));
    QVERIFY(config.open(QIODevice::WriteOnly));
    config.write(QString::fromLatin1(g_busConfig).arg(m_dir.path()).toUtf8());
    config.close();

    // Should the test crash, the daemon goes with it.
    m_daemon.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
    m_daemon.start(QStringLiteral("dbus-daemon"),
                   {QStringLiteral("--config-file=") + config.fileName(), QStringLiteral("--print-address"),
                    QStringLiteral("--nofork")});
    QVERIFY2(m_daemon.waitForStarted(), "dbus-daemon would not start (package dbus)");
    while (!m_daemon.canReadLine())
        QVERIFY2(m_daemon.waitForReadyRead(), "dbus-daemon printed no address");
    m_address = QString::fromUtf8(m_daemon.readLine()).trimmed();
    QVERIFY(!m_address.isEmpty());
}

void CScreenSaverTest::cleanupTestCase()
{
    m_daemon.terminate();
    QVERIFY(m_daemon.waitForFinished());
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
    QVERIFY(m_serviceSide.registerObject(g_path, m_fake.get(), QDBusConnection::ExportAllSlots));
    QVERIFY(m_serviceSide.registerService(g_service));
}

void CScreenSaverTest::cleanup()
{
    m_serviceSide.unregisterService(g_service);
    m_serviceSide.unregisterObject(g_path);
    m_fake.reset();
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
    QVERIFY(finished.wait());
}

std::unique_ptr<CScreenSaverInhibitor> CScreenSaverTest::MakeInhibitor()
{
    return std::make_unique<CScreenSaverInhibitor>(m_client, g_appName, g_reason);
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
    RoundTrip();
    inhibitor->SetInhibited(false);
    QTRY_COMPARE(m_fake->m_releases, QList<uint>{100});

    inhibitor->SetInhibited(true);
    QTRY_COMPARE(m_fake->m_inhibits.size(), 2);
    RoundTrip();
    inhibitor->SetInhibited(false);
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

void CScreenSaverTest::ChangesWhileTheReplyIsOnItsWay_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QList<uint>>("releases");

    QTest::newRow("game stops") << QStringList{"off"} << QList<uint>{100};
    QTest::newRow("inhibitor destroyed") << QStringList{"destroy"} << QList<uint>{100};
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
    QTRY_COMPARE(m_fake->m_inhibits.size(), 2);
    RoundTrip();
    inhibitor->SetInhibited(false);
    QTRY_COMPARE(m_fake->m_releases, QList<uint>{100});
}

// The desktop has no such service, until one turns up for a later game.
void CScreenSaverTest::NoServiceOnTheBus()
{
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
    QTRY_COMPARE(m_fake->m_inhibits, (QList<QStringList>{{g_appName, g_reason}}));
    RoundTrip();
    inhibitor.reset();
    QTRY_COMPARE(m_fake->m_releases, QList<uint>{100});
}

void CScreenSaverTest::NoBusAtAll()
{
    const QString name = QStringLiteral("nowhere");
    {
        const QDBusConnection nowhere = QDBusConnection::connectToBus(
            QStringLiteral("unix:path=") + m_dir.filePath(QStringLiteral("nobody-listens")), name);
        QVERIFY(!nowhere.isConnected());
        CScreenSaverInhibitor inhibitor(nowhere, g_appName, g_reason);
        inhibitor.SetInhibited(true);
        QCoreApplication::processEvents();
        inhibitor.SetInhibited(false);
        inhibitor.SetInhibited(true);
        QCoreApplication::processEvents();
    }
    QDBusConnection::disconnectFromBus(name);
}

QTEST_GUILESS_MAIN(CScreenSaverTest)
#include "ScreenSaverTest.moc"
