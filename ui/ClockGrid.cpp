#include "ClockGrid.h"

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
    const int margins = across(20);
    const int columnWidth = players == 1 ? W - margins : twoColumns ? (W - margins) / 2 : (W - margins) / 3;
    const int buttonWidth = across(30); // the clock button and the gap after it
    const int nameWidth = columnWidth - buttonWidth;

    struct Row {
        int statusY;
        int displayY;
        int buttonY;
    };
    // The second row always uses the two-row height, and its buttons sit right under the display.
    const Row rows[] = {
        {down(10), down(45), down(50) + displayHeight},
        {down(75) + twoRowHeight, down(110) + twoRowHeight, down(110) + 2 * twoRowHeight},
    };
    struct Column {
        int cellX;
        int nameX;
    };
    const int left = across(10);
    const Column twoColumnLayout[] = {{left, left + buttonWidth}, {W / 2, W / 2 + buttonWidth}};
    const Column threeColumnLayout[] = {{left, left + buttonWidth}, {W / 3 + across(5), W / 3 + across(5) + buttonWidth},
        {2 * (W / 3), 2 * (W / 3) + buttonWidth}};
    const int columns = twoColumns ? 2 : 3;
    const int stripHeight = down(30);
    const int buttonSide = down(25);

    ClockGrid grid{};
    grid.placedPlayers = twoColumns ? 4 : 6;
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

int ClockFontHeight(int displayWidth, int displayHeight)
{
    // A wide, low display takes half its height; otherwise the digits fill a third of the width.
    return displayHeight < displayWidth / 4 ? displayHeight / 2 : displayWidth / 3;
}
