#include "MoxApp.h"

#include "Catalogs.h"
#include "Languages.h"
#include "MoxDlg.h"
#include "Templates.h"

BOOL CMoxApp::InitInstance()
{
    CWinApp::InitInstance();
    SetIdentity({"Zanvik", g_versionInfo.fileVersion, ZANVIK_APP_ID});
    // Before any text is registered or shown.
    ChooseLanguage(UserLanguages());
    RegisterResources();

    static const CSteadyTimeSource steadyClock;
    CMoxDlg dialog(steadyClock);
    m_pMainWnd = &dialog;
    dialog.DoModal();
    m_pMainWnd = nullptr;
    return FALSE;
}
