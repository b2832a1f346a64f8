/*
 * Carries out the window classes' operations with Win32 calls. Nearly all of them start from
 * GetSafeHwnd, so a wrapper whose window is missing or destroyed does nothing and returns a zero,
 * empty or error value. Text is converted between UTF-8 and UTF-16 on its way in or out, and
 * window handles that the system gives back become wrappers through CDialogImpl. Timers go to
 * WindowTimers, which MessageBox also tells when a loop of the system's begins and ends.
 */
#include "platform/Wnd.h"
#include "platform/win32/Accessibility.h"

#include "platform/win32/DialogImpl.h"
#include "platform/win32/Dpi.h"
#include "platform/win32/Text.h"
#include "platform/win32/Timers.h"

namespace {

RECT ToRect(const CRect& rect)
{
    return {rect.left, rect.top, rect.right, rect.bottom};
}

CRect FromRect(const RECT& rect)
{
    return {rect.left, rect.top, rect.right, rect.bottom};
}

// While a message box runs its own loop, our dialogs' timer ticks still pass their
// PreTranslateMessage on their way, as they do in our modal loop.
LRESULT CALLBACK MessageBoxFilter(int code, WPARAM wParam, LPARAM lParam)
{
    auto* msg = reinterpret_cast<MSG*>(lParam);
    // Returning TRUE tells the box's loop that the message is dealt with, so it is not dispatched.
    // Ticks the thread pool posts carry a registered message instead of WM_TIMER and are passed on
    // here.
    if (code >= 0 && msg && msg->message == WM_TIMER) {
        if (CDialog* dialog = CDialogImpl::DialogOf(msg->hwnd); dialog && dialog->PreTranslateMessage(msg))
            return TRUE;
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

} // namespace

CWnd::~CWnd() = default;

HWND CWnd::GetSafeHwnd() const
{
    return m_hWnd && IsWindow(m_hWnd) ? m_hWnd : nullptr;
}

int CWnd::GetDlgCtrlID() const
{
    const HWND window = GetSafeHwnd();
    return window ? ::GetDlgCtrlID(window) : 0;
}

void CWnd::SetWindowText(const std::string& text)
{
    if (const HWND window = GetSafeHwnd())
        SetWindowTextW(window, Widen(text).c_str());
}

std::string CWnd::GetWindowText() const
{
    const HWND window = GetSafeHwnd();
    if (!window)
        return {};
    // One more than the reported length, for the terminating zero GetWindowTextW writes; the count
    // it returns leaves that zero out of the result.
    std::wstring text(std::size_t(GetWindowTextLengthW(window)) + 1, L'\0');
    const int length = GetWindowTextW(window, text.data(), int(text.size()));
    return Narrow(text.data(), length);
}

BOOL CWnd::ShowWindow(int command)
{
    const HWND window = GetSafeHwnd();
    return window ? ::ShowWindow(window, command) : FALSE;
}

// Returns whether the window was disabled before the call, not whether the call worked.
BOOL CWnd::EnableWindow(BOOL enable)
{
    const HWND window = GetSafeHwnd();
    return window ? ::EnableWindow(window, enable) : FALSE;
}

BOOL CWnd::IsWindowVisible() const
{
    const HWND window = GetSafeHwnd();
    return window ? ::IsWindowVisible(window) : FALSE;
}

BOOL CWnd::IsWindowEnabled() const
{
    const HWND window = GetSafeHwnd();
    return window ? ::IsWindowEnabled(window) : FALSE;
}

void CWnd::MoveWindow(int x, int y, int width, int height, BOOL repaint)
{
    const HWND window = GetSafeHwnd();
    if (!window)
        return;
    // In the dialog's client area, as its other rectangles are, for a control inside a
    // group box too.
    POINT at{x, y};
    // The caller's x and y are relative to the dialog, but the system takes a child's position
    // relative to its parent. With a group box whose client area starts at (10, 20) in the dialog,
    // (15, 50) becomes (5, 30). Direct children of the dialog and windows without WS_CHILD need no
    // mapping.
    const CDialog* dialog = CDialogImpl::DialogOf(window);
    const HWND parent = GetParent(window);
    if (dialog && (GetWindowLongPtrW(window, GWL_STYLE) & WS_CHILD) && parent != dialog->GetSafeHwnd())
        MapWindowPoints(dialog->GetSafeHwnd(), parent, &at, 1);
    ::MoveWindow(window, at.x, at.y, width, height, repaint);
}

void CWnd::GetClientRect(CRect* rect) const
{
    if (!rect)
        return;
    RECT client{};
    if (const HWND window = GetSafeHwnd())
        ::GetClientRect(window, &client);
    *rect = FromRect(client);
}

void CWnd::GetWindowRect(CRect* rect) const
{
    if (!rect)
        return;
    RECT outer{};
    if (const HWND window = GetSafeHwnd())
        ::GetWindowRect(window, &outer);
    *rect = FromRect(outer);
}

void CWnd::ScreenToClient(CRect* rect) const
{
    const HWND window = GetSafeHwnd();
    if (!rect || !window)
        return;
    RECT r = ToRect(*rect);
    // Both corners are mapped in one call: with the client area at screen (100, 50), the rectangle
    // 110, 60, 150, 80 becomes 10, 10, 50, 30.
    MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&r), 2);
    *rect = FromRect(r);
}

void CWnd::Invalidate(BOOL erase)
{
    InvalidateRect(nullptr, erase);
}

void CWnd::InvalidateRect(const CRect* rect, BOOL erase)
{
    const HWND window = GetSafeHwnd();
    if (!window)
        return;
    const RECT r = rect ? ToRect(*rect) : RECT{};
    ::InvalidateRect(window, rect ? &r : nullptr, erase);
}

void CWnd::UpdateWindow()
{
    if (const HWND window = GetSafeHwnd())
        ::UpdateWindow(window);
}

void CWnd::SetFont(CFont* font, BOOL redraw)
{
    if (const HWND window = GetSafeHwnd())
        SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(font ? font->GetSafeHandle() : nullptr), MAKELPARAM(redraw, 0));
}

CWnd* CWnd::GetWindow(UINT command) const
{
    const HWND window = GetSafeHwnd();
    if (command != GW_CHILD || !window)
        return nullptr;
    return CDialogImpl::WrapperOf(::GetWindow(window, GW_CHILD));
}

CWnd* CWnd::SetFocus()
{
    CWnd* previous = GetFocus();
    if (const HWND window = GetSafeHwnd())
        ::SetFocus(window);
    return previous;
}

CWnd* CWnd::GetFocus()
{
    return CDialogImpl::WrapperOf(::GetFocus());
}

void CWnd::SetAccessibleName(const std::string& name)
{
    SetReadableName(GetSafeHwnd(), Widen(name));
}

void CWnd::SetAccessibleDescription(const std::string& description)
{
    SetReadableDescription(GetSafeHwnd(), Widen(description));
}

int CWnd::MessageBox(const std::string& text, const std::string& caption, UINT type)
{
    const HWND window = GetSafeHwnd();
    // The top-level window has to own the box, even when a control asks, since the owner is what
    // the box disables while it is up.
    const HWND owner = window ? GetAncestor(window, GA_ROOT) : nullptr;
    const std::wstring wideCaption = Widen(caption);
    // The hook covers this thread alone and is removed once the box closes. If it cannot be set,
    // the box still opens, without the filter.
    const HHOOK filter = SetWindowsHookExW(WH_MSGFILTER, MessageBoxFilter, nullptr, GetCurrentThreadId());
    const CMessageBoxAtDpi atOwnersDpi(owner ? CDialogImpl::DpiOf(owner) : WindowDpi(nullptr), owner);
    // Enter and leave must pair up with the same window: between them the thread pool posts the
    // high-resolution ticks, which the box's own loop does not wait for.
    WindowTimers::EnterSystemLoop(owner);
    // A null caption is the system's "Error".
    const int answer = MessageBoxW(owner, Widen(text).c_str(), caption.empty() ? nullptr : wideCaption.c_str(), type);
    WindowTimers::LeaveSystemLoop(owner);
    if (filter)
        UnhookWindowsHookEx(filter);
    return answer;
}

UINT_PTR CWnd::SetTimer(UINT_PTR id, UINT elapseMs)
{
    return SetTimer(id, std::chrono::milliseconds(elapseMs));
}

// An id of 0 comes back as 1 on success, since 0 means failure.
UINT_PTR CWnd::SetTimer(UINT_PTR id, std::chrono::nanoseconds delay)
{
    const HWND window = GetSafeHwnd();
    return window ? WindowTimers::Set(window, id, delay) : 0;
}

BOOL CWnd::KillTimer(UINT_PTR id)
{
    const HWND window = GetSafeHwnd();
    return window && WindowTimers::Kill(window, id) ? TRUE : FALSE;
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    const HWND window = GetSafeHwnd();
    return window ? SendMessageW(window, message, wParam, lParam) : 0;
}

// The CTLCOLOR_ values count in the order of the messages that start at WM_CTLCOLORMSGBOX, 0x0132:
// CTLCOLOR_STATIC, which is 6, gives 0x0138, WM_CTLCOLORSTATIC.
HBRUSH CWnd::OnCtlColor(CDC* dc, CWnd* control, UINT ctlColor)
{
    const HWND target = control ? control->GetSafeHwnd() : nullptr;
    const HWND window = GetSafeHwnd() ? GetSafeHwnd() : target;
    if (!dc || !window)
        return nullptr;
    // The system's colours for the kind of control; they go into the device context too.
    return reinterpret_cast<HBRUSH>(DefWindowProcW(window, WM_CTLCOLORMSGBOX + ctlColor,
        reinterpret_cast<WPARAM>(dc->GetSafeHdc()), reinterpret_cast<LPARAM>(target)));
}

int CButton::GetCheck() const
{
    const HWND window = GetSafeHwnd();
    return window ? int(SendMessageW(window, BM_GETCHECK, 0, 0)) : BST_UNCHECKED;
}

void CButton::SetCheck(int check)
{
    if (const HWND window = GetSafeHwnd())
        SendMessageW(window, BM_SETCHECK, WPARAM(check), 0);
}

// The limit counts UTF-16 units, not UTF-8 bytes; 0 asks for the control's largest limit.
void CEdit::SetLimitText(UINT maxChars)
{
    if (const HWND window = GetSafeHwnd())
        SendMessageW(window, EM_LIMITTEXT, maxChars, 0);
}

int CComboBox::AddString(const std::string& text)
{
    const HWND window = GetSafeHwnd();
    if (!window)
        return CB_ERR;
    const std::wstring item = Widen(text);
    // The index of the new item, which in a sorted box need not be the last, or a negative error
    // value.
    return int(SendMessageW(window, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str())));
}

// CB_ERR stands both for a missing window and for a box with nothing selected.
int CComboBox::GetCurSel() const
{
    const HWND window = GetSafeHwnd();
    return window ? int(SendMessageW(window, CB_GETCURSEL, 0, 0)) : CB_ERR;
}

BOOL CMenu::AppendMenu(UINT flags, UINT_PTR id, const std::string& text)
{
    if (!m_hMenu)
        return FALSE;
    const std::wstring item = Widen(text);
    return AppendMenuW(m_hMenu, flags, id, (flags & MF_SEPARATOR) ? nullptr : item.c_str());
}
