/*
 * Turns dialog units into pixels, rounding position and size separately.
 */
#include "platform/DialogTemplate.h"

namespace {

// Rounds half away from zero, as the dialog manager scales units.
int ScaleUnits(int value, int numerator, int denominator)
{
    const long long product = static_cast<long long>(value) * numerator;
    const long long half = denominator / 2;
    // Division truncates toward zero, so half is added away from it: 7 units at 6 pixels per 4
    // give (42 + 2) / 4 = 11, and -7 gives -11.
    return static_cast<int>(product >= 0 ? (product + half) / denominator : (product - half) / denominator);
}

} // namespace

CRect MapDialogRect(const CBaseUnits& units, int x, int y, int w, int h)
{
    const int left = ScaleUnits(x, units.cx, 4);
    const int top = ScaleUnits(y, units.cy, 8);
    return {left, top, left + ScaleUnits(w, units.cx, 4), top + ScaleUnits(h, units.cy, 8)};
}
