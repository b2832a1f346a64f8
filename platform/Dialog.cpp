/*
 * Dispatch and the three typed Send functions each put their message on the m_handling stack, then
 * look for a row in the map that GetMessageMap returns. Dispatch falls back to Default, which a
 * handler may also call itself and which takes its message from the top of that stack. Data
 * exchange starts in OnInitDialog or OnOK and goes through UpdateData to the virtual
 * DoDataExchange.
 */
#include "platform/Dialog.h"

#include "platform/Backend.h"

// What a dialog does the same way on every backend: data exchange, the standard
// OK and Cancel, and running its message map. The backend's window ends the dialog
// and does the standard processing.

void DDX_Control(CDataExchange* pDX, int id, CWnd& control)
{
    if (!pDX || !pDX->m_pDlgWnd)
        return;
    CWnd* item = pDX->m_pDlgWnd->GetDlgItem(id);
    control.Attach(item ? item->GetSafeHwnd() : nullptr);
}

CDialog::CHandling::CHandling(CDialog& dialog, UINT message, WPARAM wParam, LPARAM lParam) : m_dialog(dialog)
{
    // A stack, since a handler may send another message: the outer one is current again once the
    // inner returns.
    m_dialog.m_handling.push_back({message, wParam, lParam});
}

CDialog::CHandling::~CHandling()
{
    m_dialog.m_handling.pop_back();
}

BOOL CDialog::UpdateData(BOOL saveAndValidate)
{
    CDataExchange exchange(this, saveAndValidate);
    DoDataExchange(&exchange);
    // TRUE whatever DoDataExchange did, so a dialog that must refuse to close does that in its own
    // OnOK.
    return TRUE;
}

BOOL CDialog::OnInitDialog()
{
    // The names the template gives its fields, for screen readers.
    for (const CControlTemplate& control : m_template.controls) {
        if (CWnd* item = control.name.empty() ? nullptr : GetDlgItem(control.id))
            item->SetAccessibleName(control.name);
    }
    // Controls bound by DDX_Control are attached here, so an override calls this base before using
    // them.
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::DoDataExchange(CDataExchange*)
{
}

void CDialog::OnOK()
{
    if (UpdateData(TRUE))
        EndDialog(IDOK);
}

void CDialog::OnCancel()
{
    EndDialog(IDCANCEL);
}

HBRUSH CDialog::SendCtlColor(CDC* dc, CWnd* control, UINT ctlColor)
{
    const CHandling handling(*this, WM_CTLCOLOR, 0, 0);
    const CMessageMapBase* map = GetMessageMap();
    if (map) {
        // A null brush from a handler is still an answer; only a map without a colour row falls
        // through.
        if (const std::optional<HBRUSH> brush = map->DispatchCtlColor(*this, dc, control, ctlColor))
            return *brush;
    }
    return CWnd::OnCtlColor(dc, control, ctlColor);
}

void CDialog::SendSizing(UINT edge, CRect* rect)
{
    const CHandling handling(*this, WM_SIZING, edge, 0);
    if (const CMessageMapBase* map = GetMessageMap())
        map->DispatchSizing(*this, edge, rect);
}

bool CDialog::SendDrawItem(int id, CDC* dc, const CRect& rect)
{
    const CHandling handling(*this, WM_DRAWITEM, WPARAM(id), 0);
    const CMessageMapBase* map = GetMessageMap();
    return map && map->DispatchDrawItem(*this, id, dc, rect);
}

void CDialog::EndDialog(int result)
{
    EndDialogWindow(*m_impl, result);
}

LRESULT CDialog::Dispatch(UINT message, WPARAM wParam, LPARAM lParam)
{
    const CHandling handling(*this, message, wParam, lParam);
    LRESULT result = 0;
    const CMessageMapBase* map = GetMessageMap();
    if (map && map->Dispatch(*this, message, wParam, lParam, result))
        return result;
    return Default();
}

LRESULT CDialog::Default()
{
    if (m_handling.empty())
        return 0;
    // Copied, not referenced: the processing can dispatch further messages, and their push may
    // reallocate the vector.
    const CHandled current = m_handling.back();
    return DefaultDialogProcessing(*m_impl, current.message, current.wParam, current.lParam);
}
