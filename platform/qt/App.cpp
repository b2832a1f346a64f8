#include "App.h"

#include "Environment.h"

#include <QApplication>

#include <cstdio>

void PrepareEnvironment()
{
    // A clock wakes ten times a second even when nothing runs; Qt's own event loop
    // costs less per wake-up than the GLib one.
    if (qEnvironmentVariableIsEmpty("QT_NO_GLIB"))
        qputenv("QT_NO_GLIB", "1");
}

int CWinApp::Run(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY")
        && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
        std::fputs("Zanvik needs a graphical display. Run it on a desktop, or without one under xvfb-run.\n", stderr);
        return 1;
    }
    PrepareEnvironment();
    QApplication application(argc, argv);
    InitInstance();
    m_pMainWnd = nullptr;
    return 0;
}

void CWinApp::SetIdentity(const CAppIdentity& identity)
{
    // The window class and the desktop entry have to agree for the right icon to show.
    QGuiApplication::setApplicationName(QString::fromStdString(identity.name));
    QGuiApplication::setApplicationVersion(QString::fromStdString(identity.version));
    QGuiApplication::setDesktopFileName(QString::fromStdString(identity.desktopId));
}
