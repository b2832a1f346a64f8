#include "MoxApp.h"

#include "MoxDlg.h"
#include "Templates.h"

#include <QGuiApplication>

BOOL CMoxApp::InitInstance()
{
    CWinApp::InitInstance();
    // The window class and the desktop entry have to agree for the right icon to show.
    QGuiApplication::setApplicationName(QStringLiteral("Zanvik"));
    QGuiApplication::setApplicationVersion(QString::fromLatin1(g_versionInfo.fileVersion));
    QGuiApplication::setDesktopFileName(QStringLiteral(ZANVIK_APP_ID));
    RegisterResources();

    static const CSteadyTimeSource steadyClock;
    CMoxDlg dialog(steadyClock);
    m_pMainWnd = &dialog;
    dialog.DoModal();
    m_pMainWnd = nullptr;
    return FALSE;
}
