#pragma once

// Start-up as the parent sees it: a program prints "painted" when its thread takes the
// first WM_PAINT from its queue, and 300 ms later, once the window has settled, its peak
// working set; then it closes the window. Under Wine the working set is the process's
// resident memory. Both the program and the bare dialog report through this same hook,
// so that whatever it costs, it costs both.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#include <psapi.h>

#include <cstdio>

namespace first_paint {

inline HHOOK g_hook = nullptr;
inline HWND g_window = nullptr;
constexpr UINT g_settleMs = 300;

inline void CALLBACK Settled(HWND, UINT, UINT_PTR timer, DWORD)
{
    KillTimer(nullptr, timer);
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof counters;
    const bool known = K32GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
    std::printf("peak_kb %.0f\n", known ? double(counters.PeakWorkingSetSize) / 1024 : -1.0);
    std::fflush(stdout);
    PostMessageW(g_window, WM_CLOSE, 0, 0);
}

inline LRESULT CALLBACK Taken(int code, WPARAM removal, LPARAM message)
{
    const auto* msg = reinterpret_cast<const MSG*>(message);
    if (code == HC_ACTION && removal == PM_REMOVE && msg->message == WM_PAINT && msg->hwnd) {
        std::printf("painted\n");
        std::fflush(stdout);
        g_window = GetAncestor(msg->hwnd, GA_ROOT);
        // Unhooked first: nothing after the first paint pays for the hook.
        const HHOOK hook = g_hook;
        g_hook = nullptr;
        UnhookWindowsHookEx(hook);
        SetTimer(nullptr, 0, g_settleMs, Settled);
        return CallNextHookEx(nullptr, code, removal, message);
    }
    return CallNextHookEx(g_hook, code, removal, message);
}

} // namespace first_paint

inline void WatchFirstPaint()
{
    first_paint::g_hook = SetWindowsHookExW(WH_GETMESSAGE, first_paint::Taken, nullptr, GetCurrentThreadId());
}
