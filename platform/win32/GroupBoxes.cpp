#include "platform/win32/GroupBoxes.h"

#include <commctrl.h>

namespace {

bool IsGroupBox(HWND control)
{
    wchar_t name[8] = {};
    return GetClassNameW(control, name, 8) && lstrcmpiW(name, L"Button") == 0
        && (GetWindowLongPtrW(control, GWL_STYLE) & BS_TYPEMASK) == BS_GROUPBOX;
}

RECT RectIn(HWND dialog, HWND control)
{
    RECT rect{};
    GetWindowRect(control, &rect);
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

// By the rectangles the controls have on the screen: a drop-down list's template height
// holds its list, its window only the part that is drawn.
bool Inside(const RECT& inner, const RECT& outer)
{
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right && inner.bottom <= outer.bottom;
}

// What a control sends its parent about itself, which the dialog answers.
bool IsControlsMessage(UINT message)
{
    switch (message) {
    case WM_COMMAND:
    case WM_NOTIFY:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
    case WM_COMPAREITEM:
    case WM_DELETEITEM:
    case WM_VKEYTOITEM:
    case WM_CHARTOITEM:
        return true;
    default:
        return false;
    }
}

constexpr UINT_PTR g_passOnId = 1;

// A group box's own colour request goes to the dialog directly; what reaches it here comes
// from the controls inside it.
LRESULT CALLBACK PassOn(HWND box, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR)
{
    if (IsControlsMessage(message))
        return SendMessageW(GetParent(box), message, wParam, lParam);
    if (message == WM_NCDESTROY)
        RemoveWindowSubclass(box, PassOn, g_passOnId);
    return DefSubclassProc(box, message, wParam, lParam);
}

// The members in template order; a box listed after its first member takes that one's
// place in the Tab order.
void Nest(HWND dialog, HWND box, bool listedAfter, const std::vector<HWND>& members)
{
    const RECT boxRect = RectIn(dialog, box);
    if (listedAfter) {
        const HWND before = GetWindow(members.front(), GW_HWNDPREV);
        SetWindowPos(box, before ? before : HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
    // Each to the bottom of the box's children in turn, at the same place on the screen.
    for (const HWND member : members) {
        const RECT rect = RectIn(dialog, member);
        SetParent(member, box);
        SetWindowPos(member, HWND_BOTTOM, rect.left - boxRect.left, rect.top - boxRect.top, 0, 0,
            SWP_NOSIZE | SWP_NOACTIVATE);
    }
    SetWindowLongPtrW(box, GWL_EXSTYLE, GetWindowLongPtrW(box, GWL_EXSTYLE) | WS_EX_CONTROLPARENT);
    SetWindowSubclass(box, PassOn, g_passOnId, 0);
}

} // namespace

void NestInGroupBoxes(HWND dialog, const std::vector<HWND>& controls)
{
    for (auto box = controls.begin(); box != controls.end(); ++box) {
        if (!*box || !IsGroupBox(*box))
            continue;
        const RECT boxRect = RectIn(dialog, *box);
        std::vector<HWND> members;
        bool listedAfter = false;
        for (auto control = controls.begin(); control != controls.end(); ++control) {
            if (!*control || control == box || IsGroupBox(*control) || GetParent(*control) != dialog
                || !Inside(RectIn(dialog, *control), boxRect))
                continue;
            listedAfter = listedAfter || (members.empty() && control < box);
            members.push_back(*control);
        }
        if (!members.empty())
            Nest(dialog, *box, listedAfter, members);
    }
}
