#pragma once

#include "engine/ControlIds.h"
#include "platform/DialogTemplate.h"

#include <array>

// Where the controls of one player's clock go, in client pixels.
struct GridBox {
    int x;
    int y;
    int width;
    int height;
};

struct ClockCell {
    GridBox display;
    GridBox status;
    GridBox button;
    GridBox name;
};

// The base units the main window's template is drawn on. The grid's lengths are given
// as the pixels they measure there; a window whose dialog font has other base units (a
// screen at another dpi) has them scaled alike, as its template's controls are.
inline constexpr CBaseUnits g_designUnits{6, 13};

// A length of the design, in the pixels of a window with these base units.
int ScaleAcross(int designPixels, const CBaseUnits& units);
int ScaleDown(int designPixels, const CBaseUnits& units);

// The clock grid of a client area for a number of players: one row for up to three
// players, two rows for four to six, in two columns for two and four players and in
// three otherwise. With two columns players 5 and 6 have no cell and are not moved.
struct ClockGrid {
    std::array<ClockCell, g_maxPlayers> cells;
    int placedPlayers; // players 1 to placedPlayers have a cell
};

ClockGrid LayOutClockGrid(int clientWidth, int clientHeight, int players, const CBaseUnits& units = g_designUnits);

// The pixel height of the clock font for a clock display of this size.
int ClockFontHeight(int displayWidth, int displayHeight, const CBaseUnits& units = g_designUnits);
