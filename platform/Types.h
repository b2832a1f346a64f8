#pragma once

// The vocabulary of the windowing layer: the names and values the window code is
// written in. On Windows they are <windows.h>'s own; elsewhere the backend defines
// the same names with the same values.
#include "platform/Backend.h"

struct CPoint {
    LONG x = 0;
    LONG y = 0;
};

struct CSize {
    LONG cx = 0;
    LONG cy = 0;
};

struct CRect {
    LONG left = 0;
    LONG top = 0;
    LONG right = 0;
    LONG bottom = 0;

    constexpr CRect() = default;
    constexpr CRect(LONG l, LONG t, LONG r, LONG b) : left(l), top(t), right(r), bottom(b) {}
    constexpr LONG Width() const { return right - left; }
    constexpr LONG Height() const { return bottom - top; }
    constexpr bool operator==(const CRect&) const = default;
};
