#include "platform/qt/ScreenSaverImpl.h"

#include "platform/qt/SessionBus.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

namespace {

QDBusMessage ScreenSaverCall(const QString& method)
{
    return QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.ScreenSaver"),
                                          QStringLiteral("/org/freedesktop/ScreenSaver"),
                                          QStringLiteral("org.freedesktop.ScreenSaver"), method);
}

void SendUnInhibit(const QDBusConnection& bus, uint cookie)
{
    QDBusMessage call = ScreenSaverCall(QStringLiteral("UnInhibit"));
    call << cookie;
    // No reply is wanted: a failed release changes nothing for us, and the
    // service drops what we hold when our connection closes anyway. Qt's D-Bus
    // thread writes the message out at once, not on our next event loop pass,
    // so a release from the destructor leaves even when the program is ending.
    bus.send(call);
}

} // namespace

CDesktopScreenSaver::CDesktopScreenSaver(const QString& appName, const QString& reason)
    : m_appName(appName), m_reason(reason)
{
}

CDesktopScreenSaver::CDesktopScreenSaver(const QDBusConnection& bus, const QString& appName,
                                             const QString& reason)
    : m_bus(bus), m_appName(appName), m_reason(reason)
{
}

CDesktopScreenSaver::~CDesktopScreenSaver()
{
    if (m_pendingInhibit) {
        // The reply outlives us; whatever cookie it brings must still go back.
        QObject::disconnect(m_pendingInhibit, nullptr, nullptr, nullptr);
        QObject::connect(m_pendingInhibit, &QDBusPendingCallWatcher::finished,
                         [bus = *m_bus](QDBusPendingCallWatcher* watcher) {
                             watcher->deleteLater();
                             const QDBusPendingReply<uint> reply = *watcher;
                             if (!reply.isError())
                                 SendUnInhibit(bus, reply.value());
                         });
    } else if (m_cookie) {
        SendUnInhibit(*m_bus, *m_cookie);
    }
}

void CDesktopScreenSaver::SetInhibited(bool on)
{
    m_wanted = on;
    Update();
}

void CDesktopScreenSaver::Update()
{
    // While an Inhibit is on its way we can't release what we don't hold yet;
    // the reply catches up with the latest wish.
    if (m_pendingInhibit)
        return;
    if (m_wanted && !m_cookie) {
        SendInhibit();
    } else if (!m_wanted && m_cookie) {
        SendUnInhibit(*m_bus, *m_cookie);
        m_cookie.reset();
    }
}

void CDesktopScreenSaver::SendInhibit()
{
    if (!m_bus) {
        const QString address = ExistingSessionBusAddress();
        m_bus = address.isEmpty() ? QDBusConnection(QString())
                                  : QDBusConnection::connectToBus(address, QStringLiteral("zanvik-session"));
    }
    // A bus that never connected hands out calls that never finish.
    if (!m_bus->isConnected())
        return;
    QDBusMessage call = ScreenSaverCall(QStringLiteral("Inhibit"));
    call << m_appName << m_reason;
    m_pendingInhibit = new QDBusPendingCallWatcher(m_bus->asyncCall(call));
    QObject::connect(m_pendingInhibit, &QDBusPendingCallWatcher::finished,
                     [this](QDBusPendingCallWatcher* watcher) { OnInhibitReply(watcher); });
}

void CDesktopScreenSaver::OnInhibitReply(QDBusPendingCallWatcher* watcher)
{
    m_pendingInhibit = nullptr;
    watcher->deleteLater();
    const QDBusPendingReply<uint> reply = *watcher;
    // No service, or it said no: the screen may blank, and retrying now would
    // only repeat the answer. The next game asks again.
    if (reply.isError())
        return;
    m_cookie = reply.value();
    Update();
}

std::unique_ptr<CScreenSaverInhibitor::CImpl> MakeScreenSaverImpl(const std::string& appName, const std::string& reason)
{
    return std::make_unique<CDesktopScreenSaver>(QString::fromStdString(appName), QString::fromStdString(reason));
}
