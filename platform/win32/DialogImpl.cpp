#include "platform/win32/DialogImpl.h"

#include "platform/win32/Accessibility.h"
#include "platform/win32/Dpi.h"
#include "platform/win32/GroupBoxes.h"
#include "platform/win32/ListView.h"
#include "platform/win32/Placement.h"
#include "platform/win32/TemplateBuilder.h"
#include "platform/win32/Timers.h"

#include <algorithm>
#include <utility>
#include <map>

namespace {

std::map<HWND, CDialogImpl*>& Registry()
{
    static std::map<HWND, CDialogImpl*> dialogs;
    return dialogs;
}

bool IsStandardCommand(WPARAM wParam)
{
    return HIWORD(wParam) == BN_CLICKED && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL);
}

// These answer through the dialog procedure's return value rather than DWLP_MSGRESULT.
bool AnswersDirectly(UINT message)
{
    switch (message) {
    case WM_INITDIALOG:
    case WM_QUERYDRAGICON:
    case WM_COMPAREITEM:
    case WM_VKEYTOITEM:
    case WM_CHARTOITEM:
        return true;
    default:
        return false;
    }
}

bool IsStatic(HWND window)
{
    wchar_t name[8] = {};
    return GetClassNameW(window, name, 8) && lstrcmpiW(name, L"Static") == 0;
}

// The entries a dialog added to its system menu, beyond the system's own, in a menu of
// their own: the same texts, states and separators between them.
HMENU AddedEntries(HMENU systemMenu)
{
    const HMENU popup = CreatePopupMenu();
    bool separated = false;
    for (int index = 0, count = GetMenuItemCount(systemMenu); index < count; ++index) {
        const UINT state = GetMenuState(systemMenu, UINT(index), MF_BYPOSITION);
        if (state & MF_SEPARATOR) {
            separated = true;
            continue;
        }
        const UINT id = GetMenuItemID(systemMenu, index);
        if (id == UINT(-1) || id >= 0xF000)
            continue;
        wchar_t text[128] = {};
        GetMenuStringW(systemMenu, UINT(index), text, 128, MF_BYPOSITION);
        if (separated && GetMenuItemCount(popup) > 0)
            AppendMenuW(popup, MF_SEPARATOR, 0, nullptr);
        separated = false;
        AppendMenuW(popup, MF_STRING | (state & (MF_GRAYED | MF_DISABLED | MF_CHECKED)), id, text);
    }
    return popup;
}

bool IsColourRequest(UINT message)
{
    return message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC;
}

// The dialog units of a font, measured as the dialog manager measures its own font: the
// average width of the letters and the height of a line.
CBaseUnits BaseUnitsOf(HWND window, HFONT font)
{
    static constexpr wchar_t g_letters[] = L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    const HDC dc = GetDC(window);
    const HGDIOBJ old = SelectObject(dc, font);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    SIZE letters{};
    GetTextExtentPoint32W(dc, g_letters, 52, &letters);
    SelectObject(dc, old);
    ReleaseDC(window, dc);
    return {int((letters.cx / 26 + 1) / 2), int(metrics.tmHeight)};
}

} // namespace

CDialogImpl::CDialogImpl(CDialog& dialog) : m_dialog(dialog)
{
}

CDialogImpl::~CDialogImpl()
{
    Destroy();
}

bool CDialogImpl::Create(HWND owner)
{
    if (m_hWnd)
        return false;
    m_ended = false;
    m_result = IDCANCEL;
    m_openingDpi = owner ? DpiOf(owner) : 0;
    const std::vector<DWORD> dialogTemplate = BuildDialogTemplate(m_dialog.m_template);
    // The dialog procedure runs OnInitDialog inside this call.
    const HWND window = CreateDialogIndirectParamW(GetModuleHandleW(nullptr),
        reinterpret_cast<LPCDLGTEMPLATEW>(dialogTemplate.data()), owner, DialogProc, reinterpret_cast<LPARAM>(this));
    return window != nullptr;
}

int CDialogImpl::RunModal(HWND owner)
{
    m_modal = true;
    bool ownerDisabled = false;
    if (!m_ended && m_hWnd) {
        if (owner && IsWindowEnabled(owner)) {
            EnableWindow(owner, FALSE);
            ownerDisabled = true;
        }
        Show();
        MSG msg;
        while (!m_ended && m_hWnd) {
            if (!PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
                // The queue is empty: a message or a timer falling due, whichever comes first.
                if (std::optional<MSG> tick = WindowTimers::Wait())
                    Route(*tick);
                continue;
            }
            if (msg.message == WM_QUIT) {
                // The quit is for the loop outside ours.
                PostQuitMessage(int(msg.wParam));
                break;
            }
            Route(msg);
        }
    }
    // The owner comes back before the dialog goes, so that it is activated again.
    if (ownerDisabled)
        EnableWindow(owner, TRUE);
    const int result = m_result;
    Destroy();
    m_modal = false;
    return result;
}

void CDialogImpl::Show()
{
    // A dialog ended in OnInitDialog is never seen.
    if (m_hWnd && !m_ended)
        ShowWindow(m_hWnd, SW_SHOW);
}

void CDialogImpl::End(int result)
{
    m_result = result;
    m_ended = true;
    // A modal loop destroys its window once it returns; a modeless dialog just goes away.
    if (!m_modal && m_hWnd)
        ShowWindow(m_hWnd, SW_HIDE);
}

void CDialogImpl::Destroy()
{
    if (m_hWnd)
        DestroyWindow(m_hWnd);
}

CWnd* CDialogImpl::ControlById(int id) const
{
    for (const auto& control : m_controls) {
        if (control->GetDlgCtrlID() == id)
            return control.get();
    }
    return nullptr;
}

void CDialogImpl::GotoControl(HWND control)
{
    if (!m_hWnd || !control)
        return;
    // SetFocus would activate the window over the one the user is in.
    if (GetActiveWindow() != m_hWnd) {
        m_pendingFocus = control;
        return;
    }
    m_pendingFocus = nullptr;
    SendMessageW(m_hWnd, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(control), TRUE);
}

INT_PTR CDialogImpl::Activated(WPARAM wParam, LPARAM lParam)
{
    DefaultProcessing(WM_ACTIVATE, wParam, lParam);
    const HWND control = m_pendingFocus;
    m_pendingFocus = nullptr;
    if (IsWindow(control) && IsChild(m_hWnd, control))
        SendMessageW(m_hWnd, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(control), TRUE);
    SetWindowLongPtrW(m_hWnd, DWLP_MSGRESULT, 0);
    return TRUE;
}

CWnd* CDialogImpl::ControlByHandle(HWND window) const
{
    for (const auto& control : m_controls) {
        if (control->GetSafeHwnd() == window)
            return control.get();
    }
    return nullptr;
}

CMenu* CDialogImpl::SystemMenu(BOOL revert)
{
    if (!m_hWnd)
        return nullptr;
    const HMENU menu = ::GetSystemMenu(m_hWnd, revert);
    if (revert || !menu) {
        m_systemMenu.reset();
        return nullptr;
    }
    if (!m_systemMenu || m_systemMenu->GetSafeHmenu() != menu)
        m_systemMenu = std::make_unique<CMenu>(menu);
    return m_systemMenu.get();
}

void CDialogImpl::SetFullScreen(bool on)
{
    if (!m_hWnd || on == m_fullScreen)
        return;
    if (on) {
        MONITORINFO monitor{};
        monitor.cbSize = sizeof monitor;
        m_normalPlacement.length = sizeof m_normalPlacement;
        if (!GetWindowPlacement(m_hWnd, &m_normalPlacement)
            || !GetMonitorInfoW(MonitorFromWindow(m_hWnd, MONITOR_DEFAULTTONEAREST), &monitor))
            return;
        m_normalStyle = GetWindowLongPtrW(m_hWnd, GWL_STYLE);
        SetWindowLongPtrW(m_hWnd, GWL_STYLE, m_normalStyle & ~LONG_PTR(WS_CAPTION | WS_THICKFRAME));
        const RECT& area = monitor.rcMonitor;
        SetWindowPos(m_hWnd, HWND_TOP, area.left, area.top, area.right - area.left, area.bottom - area.top,
            SWP_NOOWNERZORDER | SWP_FRAMECHANGED);
    } else {
        SetWindowLongPtrW(m_hWnd, GWL_STYLE, m_normalStyle);
        GrowPlacementToLeastSize();
        SetWindowPlacement(m_hWnd, &m_normalPlacement);
        SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0,
            SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOOWNERZORDER | SWP_FRAMECHANGED);
    }
    m_fullScreen = on;
    m_restored.reset();
    if (!on) {
        GrowToLeastSize();
        RECT restored{};
        GetWindowRect(m_hWnd, &restored);
        m_restored = restored;
    }
}

// The placement kept may be of another dpi, where the least size was smaller. It grows
// before it is set, so that the window system is asked for one size only: the answer
// to a first request can come after a second one and undo it (Wine under load).
void CDialogImpl::GrowPlacementToLeastSize()
{
    const SIZE least = LeastSize();
    if (least.cx == 0)
        return;
    RECT outer{0, 0, least.cx, least.cy};
    AdjustWindowRectForDpi(&outer, DWORD(m_normalStyle), DWORD(GetWindowLongPtrW(m_hWnd, GWL_EXSTYLE)), m_dpi);
    RECT& normal = m_normalPlacement.rcNormalPosition;
    normal.right = std::max(normal.right, normal.left + outer.right - outer.left);
    normal.bottom = std::max(normal.bottom, normal.top + outer.bottom - outer.top);
}

LRESULT CDialogImpl::DefaultProcessing(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COMMAND:
        // The dialog manager leaves OK and Cancel to the dialog.
        if (IsStandardCommand(wParam)) {
            if (LOWORD(wParam) == IDOK)
                m_dialog.OnOK();
            else
                m_dialog.OnCancel();
        }
        return 0;
    case WM_CTLCOLOR: // CWnd::OnCtlColor gives the standard colours
    case WM_SIZING:   // the proposed rectangle stands
        return 0;
    default:
        break;
    }
    if (!m_hWnd)
        return 0;
    const CBypass outer = m_bypass;
    m_bypass = {true, message, wParam, lParam};
    const LRESULT result = DefDlgProcW(m_hWnd, message, wParam, lParam);
    m_bypass = outer;
    return result;
}

CDialog* CDialogImpl::DialogOf(HWND window)
{
    while (window) {
        if (CDialogImpl* impl = Find(window))
            return &impl->m_dialog;
        if (!(GetWindowLongPtrW(window, GWL_STYLE) & WS_CHILD))
            return nullptr;
        window = GetParent(window);
    }
    return nullptr;
}

CWnd* CDialogImpl::WrapperOf(HWND window)
{
    if (!window)
        return nullptr;
    if (CDialogImpl* impl = Find(window))
        return &impl->m_dialog;
    if (!(GetWindowLongPtrW(window, GWL_STYLE) & WS_CHILD))
        return nullptr;
    // Through a group box that holds it, if one does.
    for (HWND parent = GetParent(window); parent; parent = GetParent(parent)) {
        if (CDialogImpl* impl = Find(parent))
            return impl->ControlByHandle(window);
        if (!(GetWindowLongPtrW(parent, GWL_STYLE) & WS_CHILD))
            break;
    }
    return nullptr;
}

void CDialogImpl::AddMadeControl(HWND dialog, std::unique_ptr<CWnd> control)
{
    if (CDialogImpl* impl = Find(dialog))
        impl->m_controls.push_back(std::move(control));
}

void CDialogImpl::Route(MSG& msg)
{
    CDialog* dialog = DialogOf(msg.hwnd);
    if (dialog && dialog->PreTranslateMessage(&msg))
        return;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
}

HWND CDialogImpl::OwnerFor(const CWnd* parent)
{
    const HWND window = parent ? parent->GetSafeHwnd() : GetActiveWindow();
    return window ? GetAncestor(window, GA_ROOT) : nullptr;
}

UINT CDialogImpl::DpiOf(HWND window)
{
    const CDialogImpl* ours = Find(window);
    return ours ? ours->m_dpi : WindowDpi(window);
}

CDialogImpl* CDialogImpl::Find(HWND window)
{
    const auto found = Registry().find(window);
    return found == Registry().end() ? nullptr : found->second;
}

INT_PTR CALLBACK CDialogImpl::DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG)
        return reinterpret_cast<CDialogImpl*>(lParam)->InitDialog(window);
    // Before WM_INITDIALOG the window is not ours yet: the dialog manager does the rest.
    CDialogImpl* impl = Find(window);
    return impl ? impl->Handle(message, wParam, lParam) : FALSE;
}

BOOL CDialogImpl::InitDialog(HWND window)
{
    m_hWnd = window;
    Registry()[window] = this;
    m_dialog.Attach(window);
    KeepDialogManagerFromScaling(window);
    m_dpi = WindowDpi(window);
    RECT units{0, 0, 4, 8};
    ::MapDialogRect(window, &units);
    m_baseUnits = {int(units.right), int(units.bottom)};
    // The dialog manager creates the controls in template order, each below the last.
    HWND child = GetWindow(window, GW_CHILD);
    for (const CControlTemplate& control : m_dialog.m_template.controls) {
        std::unique_ptr<CWnd> wrapper;
        switch (control.kind) {
        case ControlKind::PushButton:
        case ControlKind::CheckBox:
        case ControlKind::RadioButton:
        case ControlKind::GroupBox: wrapper = std::make_unique<CButton>(child); break;
        case ControlKind::Edit: wrapper = std::make_unique<CEdit>(child); break;
        case ControlKind::Static:
        case ControlKind::IconStatic: wrapper = std::make_unique<CStatic>(child); break;
        case ControlKind::ComboBox: wrapper = std::make_unique<CComboBox>(child); break;
        case ControlKind::ListView: wrapper = std::make_unique<CListCtrl>(child); break;
        }
        m_controls.push_back(std::move(wrapper));
        if (child && control.kind == ControlKind::ListView) {
            constexpr LPARAM extended = LVS_EX_FULLROWSELECT | LVS_EX_DOUBLEBUFFER;
            SendMessageW(child, LVM_SETEXTENDEDLISTVIEWSTYLE, extended, extended);
        }
        if (child) {
            MakeReadable(child, control.kind);
            child = GetWindow(child, GW_HWNDNEXT);
        }
    }
    std::vector<HWND> made;
    for (const auto& control : m_controls)
        made.push_back(control->GetSafeHwnd());
    NestInGroupBoxes(window, made);
    // The dialog manager made it at the dpi of where it stands; it opens at its owner's.
    if (m_openingDpi)
        ApplyDpi(m_openingDpi);
    // Grown first, so that OnInitDialog lays the window out once, at the size it opens at.
    GrowToLeastSize();
    PlaceOnOpening();
    return m_dialog.OnInitDialog();
}

// A sizable window opens with a client area at least the size of the least window its
// sizing handler allows, as the Qt window opens before the window system has told it
// its frame; dragging can still make it as small as the handler allows.
void CDialogImpl::GrowToLeastSize()
{
    if (!m_hWnd || !(GetWindowLongPtrW(m_hWnd, GWL_STYLE) & WS_THICKFRAME))
        return;
    RECT outer{};
    RECT client{};
    GetWindowRect(m_hWnd, &outer);
    GetClientRect(m_hWnd, &client);
    // The handler grows a degenerate proposal to the least size it allows.
    CRect least(outer.left, outer.top, outer.left, outer.top);
    m_dialog.SendSizing(WMSZ_BOTTOMRIGHT, &least);
    const LONG width = std::max(least.Width(), client.right);
    const LONG height = std::max(least.Height(), client.bottom);
    if (width != client.right || height != client.bottom)
        SetWindowPos(m_hWnd, nullptr, 0, 0, outer.right - outer.left + width - client.right,
            outer.bottom - outer.top + height - client.bottom, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// The dialog manager puts a window at its template's corner, over its owner's: it opens
// centred on its owner, or as a new window opens where it has none.
void CDialogImpl::PlaceOnOpening()
{
    RECT outer{};
    GetWindowRect(m_hWnd, &outer);
    const HWND owner = GetWindow(m_hWnd, GW_OWNER);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    const HMONITOR where = owner ? MonitorFromWindow(owner, MONITOR_DEFAULTTONEAREST)
                                 : MonitorFromPoint({0, 0}, MONITOR_DEFAULTTOPRIMARY);
    RECT ownerRect{};
    if (!GetMonitorInfoW(where, &monitor) || (owner && !GetWindowRect(owner, &ownerRect)))
        return;
    // A cascade steps by a caption and its frame, as the system's does.
    const int step = GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYSIZEFRAME) + GetSystemMetrics(SM_CXPADDEDBORDER);
    const POINT corner = OpeningPosition({outer.right - outer.left, outer.bottom - outer.top}, monitor.rcWork,
        owner ? &ownerRect : nullptr, owner ? std::vector<POINT>{} : WindowCorners(m_hWnd), step);
    SetWindowPos(m_hWnd, nullptr, corner.x, corner.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// The least window its sizing handler allows; empty for a window of fixed size.
SIZE CDialogImpl::LeastSize()
{
    if (!(GetWindowLongPtrW(m_hWnd, GWL_STYLE) & WS_THICKFRAME))
        return {};
    CRect least;
    m_dialog.SendSizing(WMSZ_BOTTOMRIGHT, &least);
    return {least.Width(), least.Height()};
}

// The least size, told the system as the least it lets the user drag the window to.
INT_PTR CDialogImpl::MinMaxInfo(LPARAM lParam)
{
    auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
    const SIZE least = LeastSize();
    if (!info || least.cx == 0)
        return FALSE;
    info->ptMinTrackSize.x = std::max(info->ptMinTrackSize.x, least.cx);
    info->ptMinTrackSize.y = std::max(info->ptMinTrackSize.y, least.cy);
    SetWindowLongPtrW(m_hWnd, DWLP_MSGRESULT, 0);
    return TRUE;
}

// A window manager that was never told the least size (Wine tells it none for a sizable
// window) may shrink the window below it. The system keeps the window's own rectangle at
// the least size; once the window manager's resize is through, the window is put at that
// size again, and the window manager follows. Right after full screen such a shrink is no
// drag but the window manager putting back the size from before full screen, after ours
// (Wine under load): the window goes back to where full screen left it.
void CDialogImpl::NoteSize(const WINDOWPOS& position)
{
    if ((position.flags & SWP_NOSIZE) || IsIconic(m_hWnd) || IsZoomed(m_hWnd) || m_fullScreen)
        return;
    const SIZE least = LeastSize();
    if (position.cx < least.cx || position.cy < least.cy)
        PostMessageW(m_hWnd, GrowMessage(), 0, 0);
    else if (m_restored && (position.cx != m_restored->right - m_restored->left || position.cy != m_restored->bottom - m_restored->top))
        m_restored.reset();
}

void CDialogImpl::GrowBack()
{
    if (IsIconic(m_hWnd) || IsZoomed(m_hWnd) || m_fullScreen)
        return;
    if (const std::optional<RECT> restored = std::exchange(m_restored, std::nullopt)) {
        SetWindowPos(m_hWnd, nullptr, restored->left, restored->top, restored->right - restored->left,
            restored->bottom - restored->top, SWP_NOZORDER | SWP_NOACTIVATE);
        return;
    }
    SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

UINT CDialogImpl::GrowMessage()
{
    static const UINT message = RegisterWindowMessageW(L"Zanvik least size");
    return message;
}

// A right click on the background or on a static text, or the menu key wherever a control
// passes it on, opens the entries the dialog added to its system menu.
INT_PTR CDialogImpl::ContextMenu(WPARAM wParam, LPARAM lParam)
{
    const auto clicked = reinterpret_cast<HWND>(wParam);
    POINT at{short(LOWORD(lParam)), short(HIWORD(lParam))};
    const bool byKey = at.x == -1 && at.y == -1;
    const HMENU systemMenu = ::GetSystemMenu(m_hWnd, FALSE);
    if (!systemMenu || (!byKey && clicked != m_hWnd && !IsStatic(clicked)))
        return FALSE;
    const HMENU popup = AddedEntries(systemMenu);
    if (GetMenuItemCount(popup) == 0) {
        DestroyMenu(popup);
        return FALSE;
    }
    if (byKey) {
        // Under the control that has the focus, as a menu key opens a control's own menu.
        RECT rect{};
        GetWindowRect(clicked && IsChild(m_hWnd, clicked) ? clicked : m_hWnd, &rect);
        at = {rect.left, rect.bottom};
    }
    const auto command = UINT(TrackPopupMenu(popup, TPM_RETURNCMD | TPM_RIGHTBUTTON, at.x, at.y, 0, m_hWnd, nullptr));
    DestroyMenu(popup);
    // Posted, as a menu of the system's posts its command: the entry's dialog opens once the
    // click that opened the menu is through.
    if (command)
        PostMessageW(m_hWnd, WM_SYSCOMMAND, command, 0);
    SetWindowLongPtrW(m_hWnd, DWLP_MSGRESULT, 0);
    return TRUE;
}

bool CDialogImpl::ApplyDpi(UINT dpi)
{
    if (dpi == 0 || dpi == m_dpi)
        return false;
    const CDialogTemplate& dialogTemplate = m_dialog.m_template;
    LOGFONT logFont{};
    logFont.lfHeight = -MulDiv(dialogTemplate.fontPoints, int(dpi), 72);
    logFont.lfWeight = FW_NORMAL;
    logFont.lfCharSet = DEFAULT_CHARSET;
    dialogTemplate.fontFace.copy(logFont.lfFaceName, LF_FACESIZE - 1);
    CFont font;
    if (!font.CreateFontIndirect(&logFont))
        return false;
    m_dpi = dpi;
    m_baseUnits = BaseUnitsOf(m_hWnd, font);
    // Its size first: the layout a dialog does on WM_SIZE is then overruled by the template's.
    // A full screen keeps its monitor: the template's size asked for on the way would be a
    // second size in a row, and the window system can answer it after the monitor's and
    // undo it (Wine under load, once full screen is left).
    if (!m_fullScreen)
        ResizeClient(m_baseUnits, dpi);
    std::vector<CRect> placed;
    for (const CControlTemplate& control : dialogTemplate.controls)
        placed.push_back(MapDialogRect(m_baseUnits, control.x, control.y, control.w, control.h));
    for (std::size_t index = 0; index < m_controls.size(); ++index) {
        CWnd& control = *m_controls[index];
        if (index < placed.size()) {
            // A control inside a group box stands where the box's own units put it.
            CRect r = placed[index];
            const HWND parent = GetParent(control.GetSafeHwnd());
            for (std::size_t box = 0; box < placed.size() && parent != m_hWnd; ++box) {
                const CRect& at = placed[box];
                if (m_controls[box]->GetSafeHwnd() == parent)
                    r = {r.left - at.left, r.top - at.top, r.right - at.left, r.bottom - at.top};
            }
            ::MoveWindow(control.GetSafeHwnd(), r.left, r.top, r.Width(), r.Height(), FALSE);
        }
        control.SetFont(&font, FALSE);
    }
    // The controls have let go of the old font.
    m_dialogFont = std::move(font);
    InvalidateRect(m_hWnd, nullptr, TRUE);
    return true;
}

// The template's size in these units as the client area, the frame as the system draws it at the dpi.
void CDialogImpl::ResizeClient(const CBaseUnits& units, UINT dpi)
{
    const CDialogTemplate& dialogTemplate = m_dialog.m_template;
    const CRect wanted = MapDialogRect(units, 0, 0, dialogTemplate.w, dialogTemplate.h);
    RECT outer{0, 0, wanted.Width(), wanted.Height()};
    AdjustWindowRectForDpi(&outer, DWORD(GetWindowLongPtrW(m_hWnd, GWL_STYLE)), DWORD(GetWindowLongPtrW(m_hWnd, GWL_EXSTYLE)), dpi);
    constexpr UINT flags = SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE;
    SetWindowPos(m_hWnd, nullptr, 0, 0, outer.right - outer.left, outer.bottom - outer.top, flags);
    // Where the frame drawn is not the one that dpi has (a system of one dpi), by what it is.
    RECT client{};
    RECT drawn{};
    GetClientRect(m_hWnd, &client);
    GetWindowRect(m_hWnd, &drawn);
    if (client.right != wanted.Width() || client.bottom != wanted.Height())
        SetWindowPos(m_hWnd, nullptr, 0, 0, drawn.right - drawn.left + wanted.Width() - client.right,
            drawn.bottom - drawn.top + wanted.Height() - client.bottom, flags);
}

INT_PTR CDialogImpl::DpiChanged(WPARAM wParam, LPARAM lParam)
{
    const CMessageMapBase* map = m_dialog.GetMessageMap();
    if (ApplyDpi(HIWORD(wParam)) && map && map->Handles(WM_DPICHANGED))
        m_dialog.Dispatch(WM_DPICHANGED, wParam, lParam);
    const auto* suggested = reinterpret_cast<const RECT*>(lParam);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    // A full screen stays over its monitor.
    if (m_fullScreen && GetMonitorInfoW(MonitorFromWindow(m_hWnd, MONITOR_DEFAULTTONEAREST), &monitor))
        suggested = &monitor.rcMonitor;
    if (suggested)
        SetWindowPos(m_hWnd, nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
            suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
    // A full screen kept its size, so the dialog lays its controls out anew at it.
    if (m_fullScreen) {
        RECT client{};
        GetClientRect(m_hWnd, &client);
        SendMessageW(m_hWnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.right, client.bottom));
    }
    // The system scales the window by the dpi's ratio, the dialog units by the font's.
    if (!m_fullScreen)
        GrowToLeastSize();
    SetWindowLongPtrW(m_hWnd, DWLP_MSGRESULT, 0);
    return TRUE;
}

void CDialogImpl::Detach()
{
    Registry().erase(m_hWnd);
    m_hWnd = nullptr;
    m_pendingFocus = nullptr;
    m_fullScreen = false;
    m_restored.reset();
    m_systemMenu.reset();
    m_controls.clear();
    // Its lists are gone with it.
    ForgetDeadListRows();
    // Its controls are gone with it.
    m_dialogFont.DeleteObject();
    m_dpi = 0;
    m_dialog.Attach(nullptr);
}

INT_PTR CDialogImpl::Handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (m_bypass.active && m_bypass.message == message && m_bypass.wParam == wParam && m_bypass.lParam == lParam) {
        m_bypass.active = false;
        return FALSE;
    }
    if (WindowTimers::IsPostedTick(message)) {
        if (const std::optional<UINT_PTR> id = WindowTimers::TakePostedTick(m_hWnd, wParam, lParam))
            Tick(*id);
        return TRUE;
    }
    const CMessageMapBase* map = m_dialog.GetMessageMap();
    if (IsColourRequest(message))
        return map && map->Handles(WM_CTLCOLOR) ? CtlColor(message, reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam)) : FALSE;
    if (message == WM_SIZING)
        return map && map->Handles(WM_SIZING) ? Sizing(wParam, lParam) : FALSE;
    if (message == WM_DRAWITEM)
        return map && map->Handles(WM_DRAWITEM) ? DrawItem(lParam) : FALSE;
    if (message == WM_NOTIFY && AnswerListView(*reinterpret_cast<NMHDR*>(lParam))) {
        SetWindowLongPtrW(m_hWnd, DWLP_MSGRESULT, 0);
        return TRUE;
    }
    if (message == WM_GETMINMAXINFO)
        return map && map->Handles(WM_SIZING) ? MinMaxInfo(lParam) : FALSE;
    if (message == WM_WINDOWPOSCHANGING && map && map->Handles(WM_SIZING) && lParam)
        NoteSize(*reinterpret_cast<const WINDOWPOS*>(lParam));
    if (message == GrowMessage()) {
        GrowBack();
        return TRUE;
    }
    if (message == WM_CONTEXTMENU && !(map && map->Handles(WM_CONTEXTMENU)))
        return ContextMenu(wParam, lParam);
    if (message == WM_ACTIVATE && LOWORD(wParam) != WA_INACTIVE && m_pendingFocus)
        return Activated(wParam, lParam);
    if (message == WM_NCDESTROY) {
        WindowTimers::KillAll(m_hWnd);
        Detach();
        return FALSE;
    }
    NoteSystemLoop(message);
    if (message == WM_DPICHANGED)
        return DpiChanged(wParam, lParam);
    if (message == WM_GETFONT && m_dialogFont.GetSafeHandle()) {
        SetWindowLongPtrW(m_hWnd, DWLP_MSGRESULT, reinterpret_cast<LONG_PTR>(m_dialogFont.GetSafeHandle()));
        return TRUE;
    }
    const bool standard = message == WM_COMMAND && IsStandardCommand(wParam);
    if (!standard && !(map && map->Handles(message)))
        return FALSE;
    const HWND window = m_hWnd;
    const LRESULT result = m_dialog.Dispatch(message, wParam, lParam);
    if (AnswersDirectly(message))
        return result;
    // The handler may have ended a modeless dialog's life; its window is then gone.
    if (IsWindow(window))
        SetWindowLongPtrW(window, DWLP_MSGRESULT, result);
    return TRUE;
}

// A tick posted while a loop of the system's ran goes the way of one taken from the queue.
void CDialogImpl::Tick(UINT_PTR id)
{
    MSG msg{m_hWnd, WM_TIMER, id, 0, GetTickCount(), {}};
    if (!m_dialog.PreTranslateMessage(&msg))
        SendMessageW(m_hWnd, WM_TIMER, id, 0);
}

// A menu or a move runs a loop of the system's, where only posted ticks come through.
void CDialogImpl::NoteSystemLoop(UINT message) const
{
    if (message == WM_ENTERMENULOOP || message == WM_ENTERSIZEMOVE)
        WindowTimers::EnterSystemLoop(m_hWnd);
    else if (message == WM_EXITMENULOOP || message == WM_EXITSIZEMOVE)
        WindowTimers::LeaveSystemLoop(m_hWnd);
}

INT_PTR CDialogImpl::CtlColor(UINT message, HDC dc, HWND control)
{
    CDC context(dc);
    CWnd* wrapper = control == m_hWnd ? &m_dialog : ControlByHandle(control);
    // A window that is none of the template's, such as a combo box's list.
    CWnd other(control);
    const HBRUSH brush = m_dialog.SendCtlColor(&context, wrapper ? wrapper : &other, message - WM_CTLCOLORMSGBOX);
    // No brush leaves the request to the dialog manager.
    return reinterpret_cast<INT_PTR>(brush);
}

INT_PTR CDialogImpl::DrawItem(LPARAM item)
{
    const auto* drawn = reinterpret_cast<const DRAWITEMSTRUCT*>(item);
    if (!drawn || drawn->CtlType != ODT_STATIC)
        return FALSE;
    CDC context(drawn->hDC);
    const RECT& area = drawn->rcItem;
    return m_dialog.SendDrawItem(int(drawn->CtlID), &context, CRect(area.left, area.top, area.right, area.bottom)) ? TRUE : FALSE;
}

INT_PTR CDialogImpl::Sizing(WPARAM edge, LPARAM rect)
{
    auto* proposed = reinterpret_cast<RECT*>(rect);
    if (!proposed)
        return FALSE;
    CRect typed(proposed->left, proposed->top, proposed->right, proposed->bottom);
    m_dialog.SendSizing(UINT(edge), &typed);
    *proposed = {typed.left, typed.top, typed.right, typed.bottom};
    SetWindowLongPtrW(m_hWnd, DWLP_MSGRESULT, TRUE);
    return TRUE;
}
