#pragma once

#include "platform/ScreenSaver.h"

#include <QDBusConnection>
#include <QString>

#include <optional>

class QDBusPendingCallWatcher;

// Asks the desktop not to blank the screen while a game runs, through the
// freedesktop screen-saver service on the session bus.
class CDesktopScreenSaver final : public CScreenSaverInhibitor::CImpl {
public:
    CDesktopScreenSaver(const QString& appName, const QString& reason);
    // For a bus other than the session bus: the tests bring their own.
    CDesktopScreenSaver(const QDBusConnection& bus, const QString& appName, const QString& reason);
    ~CDesktopScreenSaver() override;

    CDesktopScreenSaver(const CDesktopScreenSaver&) = delete;
    CDesktopScreenSaver& operator=(const CDesktopScreenSaver&) = delete;

    void SetInhibited(bool on) override;

private:
    void Update();
    void SendInhibit();
    void OnInhibitReply(QDBusPendingCallWatcher* watcher);

    // The session bus is reached only when a game first runs: connecting can take
    // a while where there is none, and start-up should not wait for it.
    std::optional<QDBusConnection> m_bus;
    QString m_appName;
    QString m_reason;
    bool m_wanted = false;
    std::optional<uint> m_cookie;
    QDBusPendingCallWatcher* m_pendingInhibit = nullptr;
};
