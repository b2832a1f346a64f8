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
    // The taskbar groups the program's windows, and pins it, by this id.
    if (!identity.desktopId.empty())
        SetCurrentProcessExplicitAppUserModelID(Widen(identity.desktopId).c_str());
}

void CWinApp::SetLanguage(const std::vector<std::string>&)
{
    // Windows draws its own controls' menus in the language of the system.
}
