/*
 * Finds a window's dpi and scales frames, fonts and message boxes to a dpi, using Windows 10's
 * per-dpi functions where USER32 exports them and the system's single dpi otherwise. A
 * CMessageBoxAtDpi hooks its own thread while it lives; when a box's WM_INITDIALOG has been
 * handled, Opening first resizes the box and then centres it, since centring needs the final size.
 * The hook finds its object through g_openingBox, which links nested objects through m_outer, so
 * they must be destroyed in reverse order of construction. Each object must also outlive its box,
 * whose controls draw with the font it owns.
 */
#include "platform/win32/Dpi.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

using GetDpiForWindowFn = UINT(WINAPI*)(HWND);
using AdjustWindowRectExForDpiFn = BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT);
using SystemParametersInfoForDpiFn = BOOL(WINAPI*)(UINT, UINT, void*, UINT, UINT);
using SetDialogDpiChangeBehaviorFn = BOOL(WINAPI*)(HWND, int, int);

// DDC_DISABLE_ALL of Windows 10's headers.
constexpr int g_dialogScalingOff = 0x0001;

// Windows 10's functions where this Windows has them, each null otherwise.
struct CDpiFunctions {
    GetDpiForWindowFn getDpiForWindow = nullptr;
    AdjustWindowRectExForDpiFn adjustWindowRectExForDpi = nullptr;
    SystemParametersInfoForDpiFn systemParametersInfoForDpi = nullptr;
    SetDialogDpiChangeBehaviorFn setDialogDpiChangeBehavior = nullptr;
};

template <class F>
F Lookup(HMODULE module, const char* name)
{
    // Through a generic function pointer, which any function pointer may be cast to and from.
    return reinterpret_cast<F>(reinterpret_cast<void (*)()>(GetProcAddress(module, name)));
}

const CDpiFunctions& Functions()
{
    // Looked up once, on the first call. USER32 is already loaded in a process with windows, so
    // its handle is taken without a reference to release.
    static const CDpiFunctions functions = [] {
        CDpiFunctions found;
        if (const HMODULE user32 = GetModuleHandleW(L"user32.dll")) {
            found.getDpiForWindow = Lookup<GetDpiForWindowFn>(user32, "GetDpiForWindow");
            found.adjustWindowRectExForDpi = Lookup<AdjustWindowRectExForDpiFn>(user32, "AdjustWindowRectExForDpi");
            found.systemParametersInfoForDpi = Lookup<SystemParametersInfoForDpiFn>(user32, "SystemParametersInfoForDpi");
            found.setDialogDpiChangeBehavior = Lookup<SetDialogDpiChangeBehaviorFn>(user32, "SetDialogDpiChangeBehavior");
        }
        return found;
    }();
    return functions;
}

UINT SystemDpi()
{
    const HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    // 96 stands in when the device reports nothing, so callers can divide by the result.
    return dpi > 0 ? UINT(dpi) : 96;
}

} // namespace

UINT WindowDpi(HWND window)
{
    // A null window, an absent function and an answer of 0 all end at the system's dpi.
    if (const auto get = Functions().getDpiForWindow; get && window) {
        if (const UINT dpi = get(window))
            return dpi;
    }
    return SystemDpi();
}

void AdjustWindowRectForDpi(RECT* rect, DWORD style, DWORD exStyle, UINT dpi)
{
    // FALSE means the window has no menu bar. If the per-dpi call is absent or fails, the frame is
    // measured at the system's dpi instead.
    if (const auto adjust = Functions().adjustWindowRectExForDpi; adjust && adjust(rect, style, FALSE, exStyle, dpi))
        return;
    AdjustWindowRectEx(rect, style, FALSE, exStyle);
}

LOGFONTW MessageFontForDpi(UINT dpi)
{
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    if (const auto get = Functions().systemParametersInfoForDpi;
        get && get(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0, dpi))
        return metrics.lfMessageFont;
    // The system's one font, at its own dpi.
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    LOGFONTW font = metrics.lfMessageFont;
    // A height of -12 at a system dpi of 96 becomes -18 for 144; the negative sign, which means
    // character height, survives the scaling.
    font.lfHeight = MulDiv(font.lfHeight, int(dpi), int(SystemDpi()));
    return font;
}

void KeepDialogManagerFromScaling(HWND dialog)
{
    // The flag is passed both as mask and as value: that bit is set and the dialog's other
    // behaviour bits stay as they were.
    if (const auto set = Functions().setDialogDpiChangeBehavior)
        set(dialog, g_dialogScalingOff, g_dialogScalingOff);
}

namespace {

// The innermost living object, or null. A hook procedure gets no pointer of the program's own, so
// Opening reads it from here.
CMessageBoxAtDpi* g_openingBox = nullptr;

// Scales each edge, not the width, so edges that touched still touch after rounding: 10 to 85 at
// 96 becomes 13 to 106 at 120.
RECT ScaledRect(const RECT& r, UINT to, UINT from)
{
    return {MulDiv(r.left, int(to), int(from)), MulDiv(r.top, int(to), int(from)), MulDiv(r.right, int(to), int(from)),
        MulDiv(r.bottom, int(to), int(from))};
}

bool IsTextStatic(HWND control)
{
    wchar_t name[16] = {};
    GetClassNameW(control, name, 16);
    // The icon of a message box is a static too; it has no text to wrap, so it is left out.
    return lstrcmpiW(name, L"Static") == 0 && (GetWindowLongPtrW(control, GWL_STYLE) & SS_TYPEMASK) != SS_ICON;
}

// The height a static's text takes, wrapped to its width, in that font.
LONG TextHeight(HWND control, HFONT font, LONG width)
{
    const int length = GetWindowTextLengthW(control);
    std::wstring text(std::size_t(length) + 1, L'\0');
    GetWindowTextW(control, text.data(), length + 1);
    const HDC dc = GetDC(control);
    const HGDIOBJ old = SelectObject(dc, font);
    RECT needed{0, 0, width, 0};
    // DT_CALCRECT draws nothing and extends the rectangle's bottom to fit the wrapped lines.
    // DT_NOPREFIX measures an ampersand as a character, not as a mnemonic mark.
    DrawTextW(dc, text.c_str(), length, &needed, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX | DT_EXPANDTABS);
    SelectObject(dc, old);
    ReleaseDC(control, dc);
    return needed.bottom;
}

} // namespace

CMessageBoxAtDpi::CMessageBoxAtDpi(UINT dpi, HWND owner) : m_dpi(dpi), m_owner(owner), m_outer(g_openingBox)
{
    g_openingBox = this;
    // Limited to the current thread. If the hook can't be set, the box simply opens as the system
    // lays it out.
    m_hook = SetWindowsHookExW(WH_CALLWNDPROCRET, Opening, nullptr, GetCurrentThreadId());
}

CMessageBoxAtDpi::~CMessageBoxAtDpi()
{
    if (m_hook)
        UnhookWindowsHookEx(m_hook);
    g_openingBox = m_outer;
    // The box and its controls are gone.
    if (m_font)
        DeleteObject(m_font);
}

LRESULT CALLBACK CMessageBoxAtDpi::Opening(int code, WPARAM wParam, LPARAM lParam)
{
    // The box has laid itself out once its WM_INITDIALOG returns; it is shown after.
    const auto* call = reinterpret_cast<const CWPRETSTRUCT*>(lParam);
    // Any dialog on the thread sends this message; m_scaled lets just the first one through, so a
    // later dialog under the same object keeps its own layout.
    if (code == HC_ACTION && call && call->message == WM_INITDIALOG && g_openingBox && !g_openingBox->m_scaled) {
        g_openingBox->m_scaled = true;
        g_openingBox->Scale(call->hwnd);
        g_openingBox->CentreOverOwner(call->hwnd);
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

void CMessageBoxAtDpi::Scale(HWND box)
{
    const UINT made = WindowDpi(box);
    if (made == m_dpi)
        return;
    const LOGFONTW logFont = MessageFontForDpi(m_dpi);
    m_font = CreateFontIndirectW(&logFont);
    if (!m_font)
        return;
    // Each control as much larger; a text that needs more lines at its new width pushes
    // what stands below it down, and the box grows by as much.
    struct CPlaced {
        HWND control;
        RECT rect;
    };
    // Two passes: how far the lower controls move is known only when every text has been measured,
    // whatever the order of the children.
    std::vector<CPlaced> placed;
    RECT client{};
    GetClientRect(box, &client);
    LONG grown = 0;
    LONG textBottom = client.bottom;
    for (HWND control = GetWindow(box, GW_CHILD); control; control = GetWindow(control, GW_HWNDNEXT)) {
        RECT r{};
        GetWindowRect(control, &r);
        MapWindowPoints(nullptr, box, reinterpret_cast<POINT*>(&r), 2);
        RECT scaled = ScaledRect(r, m_dpi, made);
        if (IsTextStatic(control)) {
            textBottom = std::min(textBottom, scaled.bottom);
            const LONG needed = TextHeight(control, m_font, scaled.right - scaled.left);
            // With a text scaled to 30..54 that needs 48, grown becomes 24 and the text ends at
            // 78. textBottom keeps the 54 from before the extension, so a button at 81 counts as
            // below it and moves to 105.
            grown = std::max(grown, needed - (scaled.bottom - scaled.top));
            scaled.bottom = std::max(scaled.bottom, scaled.top + needed);
        }
        placed.push_back({control, scaled});
    }
    for (CPlaced& control : placed) {
        if (!IsTextStatic(control.control) && control.rect.top >= textBottom)
            OffsetRect(&control.rect, 0, grown);
        const RECT& r = control.rect;
        SendMessageW(control.control, WM_SETFONT, reinterpret_cast<WPARAM>(m_font), FALSE);
        MoveWindow(control.control, r.left, r.top, r.right - r.left, r.bottom - r.top, FALSE);
    }
    // As large about the same centre, on the frame the system draws.
    RECT outer{};
    GetWindowRect(box, &outer);
    const RECT wanted = ScaledRect(client, m_dpi, made);
    // Only the client part is scaled; the frame keeps its thickness. A client width of 300 in an
    // outer width of 316 gives 450 and 466 when going from 96 to 144.
    const LONG width = outer.right - outer.left + wanted.right - client.right;
    const LONG height = outer.bottom - outer.top + wanted.bottom + grown - client.bottom;
    SetWindowPos(box, nullptr, (outer.left + outer.right - width) / 2, (outer.top + outer.bottom - height) / 2, width,
        height, SWP_NOZORDER | SWP_NOACTIVATE);
    InvalidateRect(box, nullptr, TRUE);
}

// A box about a field of a dialog is read over that dialog, not in the middle of the screen.
void CMessageBoxAtDpi::CentreOverOwner(HWND box) const
{
    RECT owner{};
    RECT outer{};
    if (!m_owner || !GetWindowRect(m_owner, &owner) || !GetWindowRect(box, &outer))
        return;
    const LONG width = outer.right - outer.left;
    const LONG height = outer.bottom - outer.top;
    // Whole on the owner's monitor.
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    LONG left = (owner.left + owner.right - width) / 2;
    LONG top = (owner.top + owner.bottom - height) / 2;
    if (GetMonitorInfoW(MonitorFromWindow(m_owner, MONITOR_DEFAULTTONEAREST), &monitor)) {
        const RECT& area = monitor.rcWork;
        // The minimum comes before the maximum, so a box too large for the work area keeps its
        // left and top edges in view. On an area 0..1920, a box 400 wide over an owner at
        // 1700..1900 would start at 1600 and is moved to 1520.
        left = std::max(area.left, std::min(left, area.right - width));
        top = std::max(area.top, std::min(top, area.bottom - height));
    }
    SetWindowPos(box, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}
