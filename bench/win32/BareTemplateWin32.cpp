// The yardstick for what the program's own start-up adds on Windows: the main window's
// template, built as the program builds it, shown by a dialog procedure that does nothing,
// with the program's resources and manifest and its common controls set up alike. What it
// costs is the platform's own cost of these controls. It closes itself a moment after its
// first paint.
#include "bench/win32/FirstPaintWin32.h"

#include "platform/win32/TemplateBuilder.h"
#include "res/Templates.h"

#include <commctrl.h>

namespace {

INT_PTR CALLBACK BareDialogProc(HWND dialog, UINT message, WPARAM, LPARAM)
{
    switch (message) {
    case WM_INITDIALOG:
        return TRUE;
    case WM_CLOSE:
        EndDialog(dialog, 0);
        return TRUE;
    default:
        return FALSE;
    }
}

} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int)
{
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);
    WatchFirstPaint();
    const std::vector<DWORD> words = BuildDialogTemplate(MainDialogTemplate());
    const auto* dialogTemplate = reinterpret_cast<LPCDLGTEMPLATEW>(words.data());
    return DialogBoxIndirectParamW(instance, dialogTemplate, nullptr, BareDialogProc, 0) == -1 ? 1 : 0;
}
