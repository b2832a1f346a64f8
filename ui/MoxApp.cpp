/*
 * Settles identity, language and resources, then runs the main window modally until it closes.
 */
#include "ui/MoxApp.h"

#include "platform/Languages.h"
#include "res/Catalogs.h"
#include "res/Templates.h"
#include "ui/MoxDlg.h"

BOOL CMoxApp::InitInstance()
{
    CWinApp::InitInstance();
    SetIdentity({"Zanvik", g_versionInfo.fileVersion, ZANVIK_APP_ID});
    // Before any text is registered or shown.
    const std::vector<std::string> languages = UserLanguages();
    SetLanguage(VariantsOfChosen(languages, ChooseLanguage(languages)));
    RegisterResources();

    static const CSteadyTimeSource steadyClock;
    // Its constructor already translates text, so the language must be set first.
    CMoxDlg dialog(steadyClock);
    m_pMainWnd = &dialog;
    dialog.DoModal();
    // The dialog is a local, so the pointer must not outlive it.
    m_pMainWnd = nullptr;
    return FALSE;
}
