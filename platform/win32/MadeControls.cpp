// Controls made or set up by the program after the dialog manager has built its window.
#include "platform/Wnd.h"
#include "platform/win32/Accessibility.h"
#include "platform/win32/DialogImpl.h"
#include "platform/win32/Text.h"

BOOL CStatic::Create(const std::string& text, DWORD style, const CRect& rect, CWnd* parent, UINT id)
{
    const HWND parentWindow = parent ? parent->GetSafeHwnd() : nullptr;
    if (!parentWindow)
        return FALSE;
    const HWND window = CreateWindowExW(0, L"STATIC", Widen(text).c_str(), WS_CHILD | style, rect.left, rect.top,
        rect.Width(), rect.Height(), parentWindow, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)),
        GetModuleHandleW(nullptr), nullptr);
    if (!window)
        return FALSE;
    // The dialog's font, as the dialog manager gives its own controls.
    SendMessageW(window, WM_SETFONT, static_cast<WPARAM>(SendMessageW(parentWindow, WM_GETFONT, 0, 0)), FALSE);
    // A new child goes below its siblings; this one stands over the control it is made for.
    SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    MakeReadable(window, ControlKind::Static);
    m_hWnd = window;
    // The dialog answers for it as for its template's controls: by id, as its first
    // child, as the control a message or a colour request is for.
    CDialogImpl::AddMadeControl(parentWindow, std::make_unique<CStatic>(window));
    return TRUE;
}

int CComboBox::SetCurSel(int index)
{
    const HWND window = GetSafeHwnd();
    return window ? int(SendMessageW(window, CB_SETCURSEL, WPARAM(index), 0)) : CB_ERR;
}
