#pragma once

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QList>
#include <QObject>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

inline const QString g_screenSaverService = QStringLiteral("org.freedesktop.ScreenSaver");
inline const QString g_screenSaverPath = QStringLiteral("/org/freedesktop/ScreenSaver");

// A session bus of the test's own: no activatable services, nothing of the desktop's.
class CPrivateBus {
public:
    CPrivateBus() = default;
    CPrivateBus(const CPrivateBus&) = delete;
    CPrivateBus& operator=(const CPrivateBus&) = delete;
    ~CPrivateBus();

    // Starts the daemon; on failure says why.
    QString Start();
    QString Address() const { return m_address; }
    QString Folder() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
    QProcess m_daemon;
    QString m_address;
};

// Stands in for the desktop's screen-saver service. It can hold its Inhibit
// replies back, to act while one is on its way, or refuse to inhibit.
class CFakeScreenSaver : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.ScreenSaver")

public:
    explicit CFakeScreenSaver(const QDBusConnection& bus) : m_bus(bus) {}

    void SendHeldReplies();

    QList<QStringList> m_inhibits; // application name and reason of every Inhibit
    QList<uint> m_releases;        // the cookie of every UnInhibit
    bool m_holdReplies = false;
    bool m_refuse = false;

public slots:
    uint Inhibit(const QString& applicationName, const QString& reason);
    void UnInhibit(uint cookie) { m_releases.append(cookie); }
    // Nothing to do with inhibiting: the tests' round trip.
    bool GetActive() { return false; }

private:
    QDBusConnection m_bus;
    uint m_nextCookie = 100;
    QList<QDBusMessage> m_heldReplies;
};
