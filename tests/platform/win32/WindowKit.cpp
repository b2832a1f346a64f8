/*
 * Builds a small dialog from a template in memory, records what reaches it and pumps messages for
 * tests that drive it without a modal loop. The message map leads commands, timers, sizing,
 * colours and system commands to handlers that mostly append to the dialog's public lists, which a
 * test reads afterwards. Callbacks let a test act during initialisation and on each tick. The
 * pumps and the dialog share one thread's queue, and each message goes through CDialogImpl::Route.
 */
#include "tests/platform/win32/WindowKit.h"

#include "platform/win32/Text.h"
#include "platform/win32/Timers.h"

const CDialogTemplate& TestTemplate(DWORD extraStyle)
{
    using K = ControlKind;
    constexpr DWORD tab = WS_VISIBLE | WS_TABSTOP;
    static CDialogTemplate dialog;
    // Each call refills the one static object, so a reference kept from an earlier call shows the
    // latest extraStyle.
    dialog = CDialogTemplate{
        "Test Dialog",
        200,
        120,
        WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | DS_SETFONT | DS_FIXEDSYS | extraStyle,
        "MS Shell Dlg",
        8,
        {
            {K::Edit, ID_NAME, "", 10, 10, 80, 14, tab | WS_BORDER | ES_UPPERCASE},
            {K::PushButton, ID_GO, "&Go", 100, 10, 40, 14, tab},
            {K::CheckBox, ID_CHECK, "&Check", 10, 30, 60, 10, tab | BS_AUTOCHECKBOX},
            {K::RadioButton, ID_ALPHA, "&Alpha", 10, 45, 60, 10, tab | WS_GROUP | BS_AUTORADIOBUTTON},
            {K::RadioButton, ID_BETA, "Bet&a", 10, 58, 60, 10, WS_VISIBLE | BS_AUTORADIOBUTTON},
            {K::GroupBox, ID_GROUP, "Group", 5, 40, 80, 32, WS_VISIBLE | WS_GROUP},
            {K::Static, ID_LABEL, "Label", 100, 30, 60, 12, WS_VISIBLE | WS_GROUP | SS_CENTER},
            {K::IconStatic, IDC_STATIC, "", 170, 10, 20, 20, WS_VISIBLE, "", ID_ICON},
            {K::ComboBox, ID_LIST, "", 100, 50, 40, 60, tab | WS_VSCROLL | CBS_DROPDOWNLIST | CBS_SORT},
            {K::Edit, ID_TEXT, "", 10, 80, 120, 14, tab | WS_BORDER | ES_AUTOHSCROLL},
            {K::Static, IDC_STATIC, "Last", 10, 100, 40, 8, WS_VISIBLE | WS_GROUP},
        },
    };
    return dialog;
}

const CMessageMap<CTestDlg> CTestDlg::s_messageMap{
    OnCommandEntry(ID_GO, BN_CLICKED, &CTestDlg::OnGo),
    OnCommandEntry(ID_BETA, BN_CLICKED, &CTestDlg::OnBeta),
    OnCommandEntry(ID_TEXT, EN_CHANGE, &CTestDlg::OnTextChanged),
    OnTimerEntry(&CTestDlg::OnTimer),
    OnSizeEntry(&CTestDlg::OnSize),
    OnSizingEntry(&CTestDlg::OnSizing),
    OnCtlColorEntry(&CTestDlg::OnCtlColor),
    OnSysCommandEntry(&CTestDlg::OnSysCommand),
};

CTestDlg::CTestDlg(CWnd* parent, DWORD extraStyle) : CDialog(TestTemplate(extraStyle), parent)
{
    m_labelBrush.CreateSolidBrush(RGB(0, 0, 0));
}

BOOL CTestDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (m_onInit)
        m_onInit(*this);
    return TRUE;
}

BOOL CTestDlg::PreTranslateMessage(MSG* msg)
{
    // Recorded before the Escape check, so a consumed Escape is in the list too.
    if (msg->message == WM_TIMER || (msg->message >= WM_KEYFIRST && msg->message <= WM_KEYLAST))
        m_pretranslated.push_back(*msg);
    if (m_consumeEscape && msg->message == WM_KEYDOWN && msg->wParam == VK_ESCAPE)
        return TRUE;
    return CDialog::PreTranslateMessage(msg);
}

void CTestDlg::OnTimer(UINT_PTR id)
{
    m_timers.push_back(id);
    if (m_onTimer)
        m_onTimer(*this, id);
}

void CTestDlg::OnSize(UINT type, int cx, int cy)
{
    m_sizes.push_back({type, CRect(0, 0, cx, cy)});
}

// At least 300 pixels wide: the dragged edge stops.
void CTestDlg::OnSizing(UINT edge, CRect* rect)
{
    Default();
    if (rect->Width() >= 300)
        return;
    // The edge opposite the dragged one stays put: with left 250 and right 500, a left drag moves
    // left to 200, while other edges move right to 550.
    if (edge == WMSZ_LEFT || edge == WMSZ_TOPLEFT || edge == WMSZ_BOTTOMLEFT)
        rect->left = rect->right - 300;
    else
        rect->right = rect->left + 300;
}

HBRUSH CTestDlg::OnCtlColor(CDC* dc, CWnd* control, UINT ctlColor)
{
    const HBRUSH standard = CWnd::OnCtlColor(dc, control, ctlColor);
    m_colourRequests.push_back({control->GetDlgCtrlID(), ctlColor});
    if (control->GetDlgCtrlID() != ID_LABEL)
        return standard;
    // Set after the base call, so the label's colours are the last ones put into the device
    // context.
    dc->SetTextColor(g_labelText);
    dc->SetBkMode(TRANSPARENT);
    return m_labelBrush;
}

void CTestDlg::OnSysCommand(UINT id, LPARAM)
{
    m_sysCommands.push_back(id);
    // The system uses the low four bits of a WM_SYSCOMMAND id, so 0x13 still counts as ID_ABOUT
    // (0x10).
    if ((id & 0xFFF0) != ID_ABOUT)
        Default();
}

bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMs)
{
    const ULONGLONG end = GetTickCount64() + timeoutMs;
    for (;;) {
        MSG msg;
        // done() is asked before each message is taken, so those behind the one that fulfils it
        // stay queued.
        while (!done() && PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
            CDialogImpl::Route(msg);
        if (done())
            return true;
        const ULONGLONG now = GetTickCount64();
        if (now >= end)
            return false;
        // Past the check above, end - now is above zero. A tick returned here has not come through
        // PeekMessageW, so it is routed by hand.
        if (std::optional<MSG> tick = WindowTimers::Wait(DWORD(end - now)))
            CDialogImpl::Route(*tick);
    }
}

void PumpPending()
{
    MSG msg;
    // Messages that handlers post meanwhile are handled too.
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
        CDialogImpl::Route(msg);
}

std::string TextOf(HWND window)
{
    wchar_t text[512] = {};
    // Text beyond 511 characters is cut, as the terminator takes one place.
    const int length = GetWindowTextW(window, text, 512);
    return Narrow(text, length);
}

