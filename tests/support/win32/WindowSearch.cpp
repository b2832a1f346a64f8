/*
 * Finds windows by class, caption or control id for tests that drive real dialogs; the lookup by
 * id walks the same Tab-ordered list that ControlsOf builds by recursing into group boxes.
 */
#include "tests/support/win32/WindowSearch.h"

std::wstring ClassOf(HWND window)
{
    wchar_t name[64] = {};
    const int length = GetClassNameW(window, name, 64);
    // Built from the returned length, so a failed call, which returns 0, gives an empty string.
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
            // FALSE ends the enumeration, so the first visible match is the one returned.
            return FALSE;
        }
        return TRUE;
    }, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

std::vector<HWND> ControlsOf(HWND window)
{
    std::vector<HWND> controls;
    for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        controls.push_back(child);
        // Into a group box, not into a control's own parts (a list view's header).
        if (!(GetWindowLongPtrW(child, GWL_EXSTYLE) & WS_EX_CONTROLPARENT))
            continue;
        const std::vector<HWND> inside = ControlsOf(child);
        // Added right after their group box, which keeps the list in Tab order.
        controls.insert(controls.end(), inside.begin(), inside.end());
    }
    return controls;
}

HWND ControlOf(HWND dialog, int id)
{
    for (const HWND control : ControlsOf(dialog)) {
        if (GetDlgCtrlID(control) == id)
            return control;
    }
    return nullptr;
}
