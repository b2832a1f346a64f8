#include "platform/win32/DialogImpl.h"

// The dialog's members; its window lives in CDialogImpl.

CDialog::CDialog(const CDialogTemplate& dialogTemplate, CWnd* parent)
    : m_template(dialogTemplate), m_parent(parent), m_impl(std::make_unique<CDialogImpl>(*this))
{
}

CDialog::~CDialog()
{
    // The window goes first, while the dialog can still answer its last messages.
    m_impl->Destroy();
}

INT_PTR CDialog::DoModal()
{
    const HWND owner = CDialogImpl::OwnerFor(m_parent);
    if (!m_impl->Create(owner))
        return -1;
    return m_impl->RunModal(owner);
}

BOOL CDialog::Create()
{
    if (!m_impl->Create(CDialogImpl::OwnerFor(m_parent)))
        return FALSE;
    m_impl->Show();
    return TRUE;
}

CWnd* CDialog::GetDlgItem(int id) const
{
    return m_impl->ControlById(id);
}

void CDialog::GotoDlgCtrl(CWnd* control)
{
    if (control)
        m_impl->GotoControl(control->GetSafeHwnd());
}

void CDialog::MapDialogRect(CRect* rect) const
{
    if (!rect)
        return;
    if (!GetSafeHwnd()) {
        *rect = {};
        return;
    }
    // Each edge on its own, as the dialog manager maps a rectangle, in the units of the
    // window's dpi.
    const CBaseUnits units = m_impl->BaseUnits();
    *rect = {MulDiv(rect->left, units.cx, 4), MulDiv(rect->top, units.cy, 8), MulDiv(rect->right, units.cx, 4),
        MulDiv(rect->bottom, units.cy, 8)};
}

CMenu* CDialog::GetSystemMenu(BOOL revert)
{
    return m_impl->SystemMenu(revert);
}

void CDialog::SetIcon(HICON icon, BOOL big)
{
    if (const HWND window = GetSafeHwnd())
        SendMessageW(window, WM_SETICON, big ? ICON_BIG : ICON_SMALL, reinterpret_cast<LPARAM>(icon));
}

void CDialog::SetFullScreen(bool on)
{
    m_impl->SetFullScreen(on);
}

bool CDialog::IsFullScreen() const
{
    return m_impl->IsFullScreen();
}

LRESULT CDialog::SendMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (const HWND window = GetSafeHwnd())
        return SendMessageW(window, message, wParam, lParam);
    return Dispatch(message, wParam, lParam);
}

namespace {

// The letter after a single "&", in upper case; 0 without one.
wchar_t MnemonicOf(HWND control)
{
    wchar_t text[256] = {};
    GetWindowTextW(control, text, 256);
    for (const wchar_t* c = text; c[0] && c[1]; ++c) {
        if (c[0] != L'&')
            continue;
        if (c[1] == L'&') {
            ++c;
            continue;
        }
        return wchar_t(reinterpret_cast<ULONG_PTR>(CharUpperW(reinterpret_cast<LPWSTR>(ULONG_PTR(c[1])))));
    }
    return 0;
}

// The control after this one in the order of Tab, into a group box's controls and out again.
HWND NextInOrder(HWND dialog, HWND control)
{
    if (GetWindowLongPtrW(control, GWL_EXSTYLE) & WS_EX_CONTROLPARENT) {
        if (const HWND inside = GetWindow(control, GW_CHILD))
            return inside;
    }
    for (; control && control != dialog; control = GetParent(control)) {
        if (const HWND next = GetWindow(control, GW_HWNDNEXT))
            return next;
    }
    return nullptr;
}

// Wine's dialog manager answers only the ASCII letters of captions; a letter beyond them
// (Ü, П) is carried out here as the dialog manager carries out the others: a button is
// focused and clicked, a label's letter goes to the next Tab stop after it.
bool ActivateWideMnemonic(HWND dialog, const MSG& msg)
{
    if ((msg.message != WM_CHAR && msg.message != WM_SYSCHAR) || msg.wParam < 0x80)
        return false;
    if (msg.message == WM_CHAR && (SendMessageW(msg.hwnd, WM_GETDLGCODE, msg.wParam, LPARAM(&msg)) & (DLGC_WANTCHARS | DLGC_WANTALLKEYS)))
        return false;
    const auto key = wchar_t(reinterpret_cast<ULONG_PTR>(CharUpperW(reinterpret_cast<LPWSTR>(ULONG_PTR(msg.wParam)))));
    for (HWND control = GetWindow(dialog, GW_CHILD); control; control = NextInOrder(dialog, control)) {
        if (!IsWindowVisible(control) || !IsWindowEnabled(control) || MnemonicOf(control) != key)
            continue;
        const LRESULT code = SendMessageW(control, WM_GETDLGCODE, 0, 0);
        const bool label = (code & DLGC_STATIC) || (GetWindowLongPtrW(control, GWL_STYLE) & BS_TYPEMASK) == BS_GROUPBOX;
        if (label && (code & DLGC_STATIC) && (GetWindowLongPtrW(control, GWL_STYLE) & SS_NOPREFIX))
            continue;
        if (label) {
            if (const HWND next = GetNextDlgTabItem(dialog, control, FALSE))
                SendMessageW(dialog, WM_NEXTDLGCTL, WPARAM(next), TRUE);
            return true;
        }
        if (!(code & DLGC_BUTTON) && !(code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)))
            continue;
        SendMessageW(dialog, WM_NEXTDLGCTL, WPARAM(control), TRUE);
        SendMessageW(control, BM_CLICK, 0, 0);
        return true;
    }
    return false;
}

} // namespace

BOOL CDialog::PreTranslateMessage(MSG* msg)
{
    const HWND window = GetSafeHwnd();
    if (!msg || !window || msg->message < WM_KEYFIRST || msg->message > WM_KEYLAST)
        return FALSE;
    if (msg->hwnd != window && !IsChild(window, msg->hwnd))
        return FALSE;
    if (ActivateWideMnemonic(window, *msg))
        return TRUE;
    // Tab, Enter, Escape, the mnemonics and the arrows of a group, as every dialog has them.
    return IsDialogMessageW(window, msg);
}

// The shared dialog code's calls (platform/Backend.h).
void EndDialogWindow(CDialogImpl& window, int result)
{
    window.End(result);
}

LRESULT DefaultDialogProcessing(CDialogImpl& window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return window.DefaultProcessing(message, wParam, lParam);
}
