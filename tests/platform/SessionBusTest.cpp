/*
 * Checks which session bus address is chosen from DBUS_SESSION_BUS_ADDRESS and the runtime folder,
 * and what is left in that variable for later readers. Each data row describes an environment.
 * Arrange() builds it with real variables and a real socket or file in a temporary folder, and
 * then the function under test runs. Arrange() sets or clears both variables every time, and
 * cleanup() empties the folder, so no row depends on the one before.
 */
#include "platform/qt/SessionBus.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

namespace {

// What Arrange() puts under the name "bus" in the runtime folder.
enum class Bus { Socket, PlainFile, Nothing };

// A listening socket at `path`, as a session bus leaves in the runtime folder.
int ListenAt(const QByteArray& path)
{
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The structure is zeroed and its last byte is never written, so the path stays terminated.
    std::strncpy(address.sun_path, path.constData(), sizeof address.sun_path - 1);
    // bind() creates the socket's file and fails if the path already exists, which is why
    // cleanup() removes it.
    if (fd < 0 || bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 || listen(fd, 1) != 0)
        return -1;
    return fd;
}

} // namespace

// Lets Bus be a column of test data. The macro specialises a Qt template, so it has to stand
// outside the unnamed namespace.
Q_DECLARE_METATYPE(Bus)

class CSessionBusTest : public QObject {
    Q_OBJECT

private slots:
    // Runs before every data row, not just once per function. mkpath() also succeeds when the
    // folder is already there.
    void init()
    {
        QVERIFY(m_root.isValid());
        // A blank and a tilde in the folder's name, which a D-Bus address escapes.
        m_runtime = m_root.path() + QStringLiteral("/run ~1");
        QVERIFY(QDir().mkpath(m_runtime));
    }

    void cleanup()
    {
        if (m_socket >= 0)
            close(m_socket);
        m_socket = -1;
        // Closing a Unix socket leaves its file behind. The next row may need the path free, or
        // expect nothing there.
        QFile::remove(m_runtime + QStringLiteral("/bus"));
    }

    void addressFromTheEnvironment_data()
    {
        QTest::addColumn<QByteArray>("variable");
        QTest::addColumn<bool>("runtimeDir");
        QTest::addColumn<Bus>("bus");
        QTest::addColumn<QString>("expected");
        // The blank in "run ~1" becomes %20 and the tilde %7E.
        const QString socket = QStringLiteral("unix:path=") + QFile::encodeName(m_root.path()) + "/run%20%7E1/bus";
        // A socket is waiting in the runtime folder too, yet the variable's address is returned as
        // it stands.
        QTest::newRow("the variable wins") << QByteArray("unix:path=/run/user/7/bus") << true << Bus::Socket
                                           << "unix:path=/run/user/7/bus";
        // Only the middle entry goes. The other two keep their order and are joined by a single
        // semicolon.
        QTest::newRow("autolaunch dropped from a list") << QByteArray("unix:path=/a;autolaunch:;tcp:host=b,port=1") << false
                                                        << Bus::Nothing << "unix:path=/a;tcp:host=b,port=1";
        QTest::newRow("autolaunch alone falls back to the socket") << QByteArray("autolaunch:") << true << Bus::Socket << socket;
        QTest::newRow("the refusing address counts as none") << QByteArray("disabled:") << true << Bus::Nothing << "";
        QTest::newRow("no variable: the runtime folder's socket") << QByteArray() << true << Bus::Socket << socket;
        QTest::newRow("no variable, a plain file there") << QByteArray() << true << Bus::PlainFile << "";
        QTest::newRow("no variable, nothing there") << QByteArray() << true << Bus::Nothing << "";
        // The socket exists, but without XDG_RUNTIME_DIR nothing leads to it.
        QTest::newRow("no variable, no runtime folder") << QByteArray() << false << Bus::Socket << "";
    }

    void addressFromTheEnvironment()
    {
        QFETCH(QByteArray, variable);
        QFETCH(bool, runtimeDir);
        QFETCH(Bus, bus);
        QFETCH(QString, expected);
        Arrange(variable, runtimeDir, bus);
        QCOMPARE(ExistingSessionBusAddress(), expected);
    }

    // What the rest of the program (Qt's accessibility bridge among it) finds afterwards.
    void settledVariable_data()
    {
        QTest::addColumn<Bus>("bus");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("a socket") << Bus::Socket
                                  << QByteArray("unix:path=" + QFile::encodeName(m_root.path()) + "/run%20%7E1/bus");
        QTest::newRow("no bus: an address that refuses at once") << Bus::Nothing << QByteArray("disabled:");
    }

    void settledVariable()
    {
        QFETCH(Bus, bus);
        QFETCH(QByteArray, expected);
        // An empty first argument leaves the address variable unset, so only the folder decides.
        Arrange({}, true, bus);
        SettleSessionBusAddress();
        QCOMPARE(qgetenv("DBUS_SESSION_BUS_ADDRESS"), expected);
    }

private:
    void Arrange(const QByteArray& variable, bool runtimeDir, Bus bus)
    {
        if (variable.isEmpty())
            qunsetenv("DBUS_SESSION_BUS_ADDRESS");
        else
            qputenv("DBUS_SESSION_BUS_ADDRESS", variable);
        if (runtimeDir)
            qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_runtime));
        else
            qunsetenv("XDG_RUNTIME_DIR");
        const QByteArray path = QFile::encodeName(m_runtime + QStringLiteral("/bus"));
        if (bus == Bus::Socket) {
            m_socket = ListenAt(path);
            QVERIFY(m_socket >= 0);
        } else if (bus == Bus::PlainFile) {
            // The file is created empty and closed at the end of the block. It has the right name
            // but is no socket.
            QFile file(QString::fromLocal8Bit(path));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
    }

    QTemporaryDir m_root;
    QString m_runtime;
    int m_socket = -1;
};

// Nothing here needs an event loop, so no application object is made.
QTEST_APPLESS_MAIN(CSessionBusTest)
#include "SessionBusTest.moc"
