/*
 * Chooses where a window opens: centred and kept inside the area, then, without an owner, stepped
 * away from corners already taken. WindowCorners gathers those corners from the visible,
 * unminimized top-level windows.
 */
#include "platform/win32/Placement.h"

#include <algorithm>

namespace {

bool IsTaken(const POINT& corner, const std::vector<POINT>& taken)
{
    return std::any_of(taken.begin(), taken.end(), [&](const POINT& p) { return p.x == corner.x && p.y == corner.y; });
}

// As far as it fits, the window inside the area; the top-left corner first, which holds the caption.
POINT KeptInside(POINT corner, SIZE size, const RECT& area)
{
    corner.x = std::max(std::min(corner.x, area.right - size.cx), area.left);
    corner.y = std::max(std::min(corner.y, area.bottom - size.cy), area.top);
    return corner;
}

BOOL CALLBACK NoteCorner(HWND window, LPARAM lParam)
{
    auto& [self, corners] = *reinterpret_cast<std::pair<HWND, std::vector<POINT>*>*>(lParam);
    RECT rect{};
    if (window != self && IsWindowVisible(window) && !IsIconic(window) && GetWindowRect(window, &rect))
        corners->push_back({rect.left, rect.top});
    // TRUE keeps the enumeration going, past skipped windows too.
    return TRUE;
}

} // namespace

POINT OpeningPosition(SIZE size, const RECT& area, const RECT* owner, const std::vector<POINT>& taken, int step)
{
    const RECT& around = owner ? *owner : area;
    POINT corner{(around.left + around.right - size.cx) / 2, (around.top + around.bottom - size.cy) / 2};
    corner = KeptInside(corner, size, area);
    if (owner || step <= 0)
        return corner;
    // Each try a corner not tried before, so that the cascade ends.
    for (std::size_t tries = 0; tries <= taken.size() && IsTaken(corner, taken); ++tries) {
        corner.x += step;
        corner.y += step;
        if (corner.x + size.cx > area.right || corner.y + size.cy > area.bottom)
            corner = {area.left, area.top};
    }
    return corner;
}

std::vector<POINT> WindowCorners(HWND self)
{
    std::vector<POINT> corners;
    std::pair<HWND, std::vector<POINT>*> search{self, &corners};
    EnumWindows(NoteCorner, reinterpret_cast<LPARAM>(&search));
    return corners;
}
