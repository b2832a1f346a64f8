#include "ui/MoxApp.h"

#include "res/Templates.h"
#include "ui/MoxDlg.h"

BOOL CMoxApp::InitInstance()
{
    CWinApp::InitInstance();
    SetIdentity({"Zanvik", g_versionInfo.fileVersion, ZANVIK_APP_ID});
    RegisterResources();

    static const CSteadyTimeSource steadyClock;
    CMoxDlg dialog(steadyClock);
    m_pMainWnd = &dialog;
    dialog.DoModal();
    m_pMainWnd = nullptr;
    return FALSE;
}
