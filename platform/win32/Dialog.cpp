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

BOOL CDialog::PreTranslateMessage(MSG* msg)
{
    const HWND window = GetSafeHwnd();
    if (!msg || !window || msg->message < WM_KEYFIRST || msg->message > WM_KEYLAST)
        return FALSE;
    if (msg->hwnd != window && !IsChild(window, msg->hwnd))
        return FALSE;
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
