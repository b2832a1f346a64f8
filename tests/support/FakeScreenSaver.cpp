/*
 * Gives a test its own message bus and a screen-saver service that answers to order. Start writes
 * a configuration into the temporary folder, launches the daemon on it and reads back the address
 * it prints; an empty result means success. Inhibit notes every call before it refuses, answers at
 * once or stores the reply for SendHeldReplies.
 */
#include "tests/support/FakeScreenSaver.h"

#include <QFile>

#include <signal.h>
#include <sys/prctl.h>

namespace {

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

CPrivateBus::~CPrivateBus()
{
    if (m_daemon.state() != QProcess::NotRunning) {
        m_daemon.terminate();
        // Members are destroyed after this body, so the wait gives the daemon time to go before
        // its folder is removed.
        m_daemon.waitForFinished();
    }
}

QString CPrivateBus::Start()
{
    if (!m_dir.isValid())
        return QStringLiteral("no temporary folder");
    QFile config(m_dir.filePath(QStringLiteral("bus.conf")));
    if (!config.open(QIODevice::WriteOnly))
        return QStringLiteral("cannot write the bus configuration");
    config.write(QString::fromLatin1(g_busConfig).arg(m_dir.path()).toUtf8());
    config.close();

    // Should the test crash, the daemon goes with it.
    m_daemon.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
    m_daemon.start(QStringLiteral("dbus-daemon"),
        {QStringLiteral("--config-file=") + config.fileName(), QStringLiteral("--print-address"),
            QStringLiteral("--nofork")});
    if (!m_daemon.waitForStarted())
        return QStringLiteral("dbus-daemon would not start (package dbus)");
    // One read may bring only part of the line, so this waits until a whole one is there.
    while (!m_daemon.canReadLine()) {
        if (!m_daemon.waitForReadyRead())
            return QStringLiteral("dbus-daemon printed no address");
    }
    m_address = QString::fromUtf8(m_daemon.readLine()).trimmed();
    return m_address.isEmpty() ? QStringLiteral("dbus-daemon printed an empty address") : QString();
}

void CFakeScreenSaver::SendHeldReplies()
{
    for (const QDBusMessage& reply : std::as_const(m_heldReplies))
        m_bus.send(reply);
    m_heldReplies.clear();
}

uint CFakeScreenSaver::Inhibit(const QString& applicationName, const QString& reason)
{
    m_inhibits.append({applicationName, reason});
    if (m_refuse) {
        sendErrorReply(QDBusError::AccessDenied, QStringLiteral("Not now"));
        return 0;
    }
    const uint cookie = m_nextCookie++;
    if (m_holdReplies) {
        // A delayed reply stops Qt from sending the return value itself; the caller hears nothing
        // until the stored message goes out.
        setDelayedReply(true);
        m_heldReplies.append(message().createReply(QVariant::fromValue(cookie)));
    }
    return cookie;
}
