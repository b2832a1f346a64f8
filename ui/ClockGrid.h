#pragma once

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

// The clock grid of a client area for a number of players: one row for up to three
// players, two rows for four to six, in two columns for two and four players and in
// three otherwise. With two columns players 5 and 6 have no cell and are not moved.
struct ClockGrid {
    std::array<ClockCell, 6> cells;
    int placedPlayers; // players 1 to placedPlayers have a cell
};

ClockGrid LayOutClockGrid(int clientWidth, int clientHeight, int players);

// The pixel height of the clock font for a clock display of this size.
int ClockFontHeight(int displayWidth, int displayHeight);
