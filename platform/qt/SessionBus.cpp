#include "platform/qt/SessionBus.h"

#include <QByteArrayList>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// An address of no transport libdbus knows: connecting to it fails at once and runs nothing.
constexpr char g_noBus[] = "disabled:";

bool IsOurSocket(const QByteArray& path)
{
    struct stat info {};
    return stat(path.constData(), &info) == 0 && S_ISSOCK(info.st_mode) && info.st_uid == getuid();
}

// A value inside a D-Bus address: bytes other than letters, digits and -_/.\* travel as %XX.
QByteArray EscapedAddressValue(const QByteArray& value)
{
    return value.toPercentEncoding("/\\*", "~");
}

} // namespace

QString ExistingSessionBusAddress()
{
    QByteArrayList usable;
    for (const QByteArray& entry : qgetenv("DBUS_SESSION_BUS_ADDRESS").split(';')) {
        if (!entry.isEmpty() && !entry.startsWith("autolaunch:") && entry != g_noBus)
            usable.append(entry);
    }
    if (!usable.isEmpty())
        return QString::fromLocal8Bit(usable.join(';'));

    const QByteArray runtimeDir = qgetenv("XDG_RUNTIME_DIR");
    if (runtimeDir.isEmpty())
        return {};
    const QByteArray socket = runtimeDir + "/bus";
    return IsOurSocket(socket) ? QString::fromLocal8Bit("unix:path=" + EscapedAddressValue(socket)) : QString();
}

void SettleSessionBusAddress()
{
    const QString address = ExistingSessionBusAddress();
    qputenv("DBUS_SESSION_BUS_ADDRESS", address.isEmpty() ? QByteArray(g_noBus) : address.toLocal8Bit());
}
