/*
 * Finds a visible dialog of the calling thread by its exact caption, walking the thread's
 * top-level windows and reading each one's class name through ClassOf.
 */
#include "tests/support/win32/WindowSearch.h"

std::wstring ClassOf(HWND window)
{
    wchar_t name[64] = {};
    const int length = GetClassNameW(window, name, 64);
    return {name, std::size_t(length)};
}

HWND FindBox(const std::wstring& caption)
{
    struct CSearch {
        const std::wstring& caption;
        HWND found = nullptr;
    } search{caption};
    EnumThreadWindows(GetCurrentThreadId(), [](HWND window, LPARAM data) -> BOOL {
        auto& s = *reinterpret_cast<CSearch*>(data);
        wchar_t text[128] = {};
        GetWindowTextW(window, text, 128);
        if (ClassOf(window) == L"#32770" && s.caption == text && IsWindowVisible(window)) {
            s.found = window;
            // FALSE ends the enumeration, so the first match is the one returned.
            return FALSE;
        }
        return TRUE;
    }, reinterpret_cast<LPARAM>(&search));
    return search.found;
}
