#include "ui/ClockGrid.h"

#include <algorithm>

namespace {

// Rounded half away from zero, as the dialog manager scales its units.
int Scale(int designPixels, int units, int designUnits)
{
    const long long product = static_cast<long long>(designPixels) * units;
    const long long half = designUnits / 2;
    return static_cast<int>(product >= 0 ? (product + half) / designUnits : (product - half) / designUnits);
}

} // namespace

int ScaleAcross(int designPixels, const CBaseUnits& units)
{
    return Scale(designPixels, units.cx, g_designUnits.cx);
}

int ScaleDown(int designPixels, const CBaseUnits& units)
{
    return Scale(designPixels, units.cy, g_designUnits.cy);
}

ClockGrid LayOutClockGrid(int clientWidth, int clientHeight, int players, const CBaseUnits& units)
{
    const auto across = [&units](int designPixels) { return ScaleAcross(designPixels, units); };
    const auto down = [&units](int designPixels) { return ScaleDown(designPixels, units); };
    const int W = clientWidth;
    const int oneRowHeight = clientHeight - down(165);
    const int twoRowHeight = oneRowHeight / 2 - down(30);
    const int displayHeight = players < 4 ? oneRowHeight : twoRowHeight;
    const bool twoColumns = players == 2 || players == 4;
    const int left = across(10);
    // The same margin on the right, so that at any scale a column ends where the next begins.
    const int margins = 2 * left;
    const int columnWidth = players == 1 ? W - margins : twoColumns ? (W - margins) / 2 : (W - margins) / 3;
    const int buttonWidth = across(30); // the clock button and the gap after it
    const int nameWidth = columnWidth - buttonWidth;

    const int stripHeight = down(30);
    const int buttonSide = down(25);
    const int gap = down(5);

    struct Row {
        int statusY;
        int displayY;
        int buttonY;
    };
    // Each control stands a gap below the last, so that none overlaps the next at any
    // scale. The second row always uses the two-row height, and its buttons sit right
    // under the display.
    const int firstDisplayY = down(10) + stripHeight + gap;
    const int secondStatusY = firstDisplayY + twoRowHeight + gap + buttonSide;
    const Row rows[] = {
        {down(10), firstDisplayY, firstDisplayY + displayHeight + gap},
        {secondStatusY, secondStatusY + stripHeight + gap, secondStatusY + stripHeight + gap + twoRowHeight},
    };
    struct Column {
        int cellX;
        int nameX;
    };
    const Column twoColumnLayout[] = {{left, left + buttonWidth}, {W / 2, W / 2 + buttonWidth}};
    const Column threeColumnLayout[] = {{left, left + buttonWidth}, {W / 3 + across(5), W / 3 + across(5) + buttonWidth},
        {2 * (W / 3), 2 * (W / 3) + buttonWidth}};
    const int columns = twoColumns ? 2 : 3;

    ClockGrid grid{};
    grid.placedPlayers = twoColumns ? 4 : g_maxPlayers;
    for (int index = 0; index < grid.placedPlayers; ++index) {
        const Row& row = rows[index / columns];
        const Column& column = twoColumns ? twoColumnLayout[index % columns] : threeColumnLayout[index % columns];
        grid.cells[static_cast<std::size_t>(index)] = {
            {column.cellX, row.displayY, columnWidth, displayHeight},
            {column.cellX, row.statusY, columnWidth, stripHeight},
            {column.cellX, row.buttonY, across(25), buttonSide},
            {column.nameX, row.buttonY, nameWidth, buttonSide},
        };
    }
    return grid;
}

int ClockFontHeight(int displayWidth, int displayHeight, const CBaseUnits& units)
{
    // The rule is the design's, on the display as the design measures it: a window whose
    // base units are not in the design's proportion draws the same digits on the same face.
    const int width = Scale(displayWidth, g_designUnits.cx, units.cx);
    const int height = Scale(displayHeight, g_designUnits.cy, units.cy);
    // The digits fill a third of the width, or as much of the height as leaves a margin
    // above and below them: Arial's digits are 0.64 of the cell, so 6/5 of the height puts
    // their ink in 77% of it. The smaller of the two, so the size follows the face smoothly.
    return ScaleDown(std::min(width / 3, height * 6 / 5), units);
}
