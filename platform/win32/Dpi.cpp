#include "Dpi.h"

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
    return dpi > 0 ? UINT(dpi) : 96;
}

} // namespace

UINT WindowDpi(HWND window)
{
    if (const auto get = Functions().getDpiForWindow; get && window) {
        if (const UINT dpi = get(window))
            return dpi;
    }
    return SystemDpi();
}

void AdjustWindowRectForDpi(RECT* rect, DWORD style, DWORD exStyle, UINT dpi)
{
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
    font.lfHeight = MulDiv(font.lfHeight, int(dpi), int(SystemDpi()));
    return font;
}

void KeepDialogManagerFromScaling(HWND dialog)
{
    if (const auto set = Functions().setDialogDpiChangeBehavior)
        set(dialog, g_dialogScalingOff, g_dialogScalingOff);
}
