/*
 * Runs the program under Qt, testing the display variables first because QApplication aborts the
 * process when it can reach no display.
 */
#include "App.h"

#include <QApplication>

#include <cstdio>

int CWinApp::Run(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY")
        && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
        std::fputs("Zanvik needs a graphical display. Run it on a desktop, or without one under xvfb-run.\n", stderr);
        return 1;
    }
    QApplication application(argc, argv);
    InitInstance();
    m_pMainWnd = nullptr;
    return 0;
}
