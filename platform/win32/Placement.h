#pragma once

#include "platform/win32/Vocabulary.h"

#include <vector>

// Where a window of `size` opens. With an owner, centred on it, as the user is looking
// there; without one, as the system places a new window: centred on the work area and,
// while its corner would fall on a corner in `taken` (a window already there, a second
// Zanvik, say), moved down and right by `step`, back to the area's corner once it runs
// off the area. Either way its caption stays inside the area.
POINT OpeningPosition(SIZE size, const RECT& area, const RECT* owner, const std::vector<POINT>& taken, int step);

// The corners of the top-level windows on screen, but for `self`.
std::vector<POINT> WindowCorners(HWND self);
