/*
 * Tests how an application starts and ends through CWinApp::Run. A probe notes from inside
 * InitInstance what Qt reports at that moment, and a helper runs it with a given command line
 * while stderr goes into a pipe. The tests then check the exit code, the notes and the captured
 * text. The platform is chosen by environment variables shared by the whole process, so each test
 * sets or clears them before it runs the probe.
 */
#include "platform/App.h"

#include <QApplication>
#include <QTest>

#include <cstdio>
#include <string>
#include <vector>
#include <unistd.h>

namespace {

class CProbeApp : public CWinApp {
public:
    BOOL InitInstance() override
    {
        m_ran = true;
        m_hadApplication = qApp != nullptr;
        // Copied while the application object exists; after Run there is none left to ask.
        if (qApp) {
            m_arguments = QCoreApplication::arguments();
            m_platform = QGuiApplication::platformName();
            m_direction = QGuiApplication::layoutDirection();
        }
        return FALSE;
    }
    bool m_ran = false;
    bool m_hadApplication = false;
    QStringList m_arguments;
    QString m_platform;
    Qt::LayoutDirection m_direction = Qt::LayoutDirectionAuto;
};

// Runs the application with stderr captured, with the given command line.
int RunCapturing(CWinApp& app, std::string& errors, std::vector<std::string> commandLine = {"zanvik"})
{
    // The pointers lead into commandLine's own strings, which stay writable and alive until Run
    // returns.
    std::vector<char*> argv;
    for (std::string& argument : commandLine)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    std::fflush(stderr);
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return -100;
    const int saved = dup(STDERR_FILENO);
    dup2(pipeEnds[1], STDERR_FILENO);
    const int result = app.Run(int(commandLine.size()), argv.data());
    std::fflush(stderr);
    // Both write ends must go, this copy and the one closed below, or the read loop would never
    // see end of file.
    dup2(saved, STDERR_FILENO);
    close(saved);
    close(pipeEnds[1]);
    char buffer[512];
    ssize_t n;
    while ((n = read(pipeEnds[0], buffer, sizeof buffer)) > 0)
        errors.append(buffer, size_t(n));
    close(pipeEnds[0]);
    return result;
}

} // namespace

class CAppTest : public QObject {
    Q_OBJECT

private slots:
    void withoutDisplayExplainsAndFails()
    {
        const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
        qunsetenv("QT_QPA_PLATFORM");
        qunsetenv("DISPLAY");
        qunsetenv("WAYLAND_DISPLAY");
        CProbeApp app;
        std::string errors;
        const int result = RunCapturing(app, errors);
        // Put back before the checks, because a failing QCOMPARE returns at once.
        qputenv("QT_QPA_PLATFORM", platform);
        QCOMPARE(result, 1);
        QVERIFY(!app.m_ran);
        QCOMPARE(errors, std::string("Zanvik needs a graphical display. Run it on a desktop, or without one under xvfb-run.\n"));
    }

    void withPlatformRunsInitInstanceInsideTheApplication()
    {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        CProbeApp app;
        std::string errors;
        QCOMPARE(RunCapturing(app, errors), 0);
        QVERIFY(app.m_ran);
        QVERIFY(app.m_hadApplication);
        QVERIFY(!qApp);
    }

    // Qt's own options would pick another platform, mirror the layout, pin the title or
    // rename the window class; the environment still picks the platform.
    void theCommandLineReachesNothing()
    {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        CProbeApp app;
        std::string errors;
        QCOMPARE(RunCapturing(app, errors,
                              {"/usr/games/zanvik", "-platform", "minimal", "-reverse", "-qwindowtitle", "Pinned",
                               "-name", "other", "--nonsense", "file.txt"}),
                 0);
        QVERIFY(app.m_ran);
        QCOMPARE(app.m_arguments, QStringList{"/usr/games/zanvik"});
        QCOMPARE(app.m_platform, QString("offscreen"));
        QCOMPARE(app.m_direction, Qt::LeftToRight);
    }
};

// Makes no application object, since Run creates its own and Qt allows one at a time.
QTEST_APPLESS_MAIN(CAppTest)
#include "AppTest.moc"
