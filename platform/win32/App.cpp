#include "platform/App.h"

#include "platform/win32/Text.h"

#include <commctrl.h>
#include <shobjidl.h>

int CWinApp::Run(int, char**)
{
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);
    InitInstance();
    m_pMainWnd = nullptr;
    return 0;
}

void CWinApp::SetIdentity(const CAppIdentity& identity)
{
    if (identity.desktopId.empty())
        return;
    // The taskbar groups the program's windows, and pins it, by this id.
    SetCurrentProcessExplicitAppUserModelID(Widen(identity.desktopId).c_str());
    // A mutex of that name, held until the process ends, tells the installer and the
    // uninstaller that the program is running: they leave its files alone meanwhile.
    CreateMutexW(nullptr, FALSE, Widen("Local\\" + identity.desktopId).c_str());
}

void CWinApp::SetLanguage(const std::vector<std::string>&)
{
    // Windows draws its own controls' menus in the language of the system.
}
