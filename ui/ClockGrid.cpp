#include "ClockGrid.h"

ClockGrid LayOutClockGrid(int clientWidth, int clientHeight, int players)
{
    const int W = clientWidth;
    const int oneRowHeight = clientHeight - 165;
    const int twoRowHeight = oneRowHeight / 2 - 30;
    const int displayHeight = players < 4 ? oneRowHeight : twoRowHeight;
    const bool twoColumns = players == 2 || players == 4;
    const int columnWidth = players == 1 ? W - 20 : twoColumns ? (W - 20) / 2 : (W - 20) / 3;
    const int nameWidth = columnWidth - 30;

    struct Row {
        int statusY;
        int displayY;
        int buttonY;
    };
    // The second row always uses the two-row height, and its buttons sit right under the display.
    const Row rows[] = {
        {10, 45, 50 + displayHeight},
        {75 + twoRowHeight, 110 + twoRowHeight, 110 + 2 * twoRowHeight},
    };
    struct Column {
        int cellX;
        int nameX;
    };
    const Column twoColumnLayout[] = {{10, 40}, {W / 2, W / 2 + 30}};
    const Column threeColumnLayout[] = {{10, 40}, {W / 3 + 5, W / 3 + 35}, {2 * (W / 3), 2 * (W / 3) + 30}};
    const int columns = twoColumns ? 2 : 3;

    ClockGrid grid{};
    grid.placedPlayers = twoColumns ? 4 : 6;
    for (int index = 0; index < grid.placedPlayers; ++index) {
        const Row& row = rows[index / columns];
        const Column& column = twoColumns ? twoColumnLayout[index % columns] : threeColumnLayout[index % columns];
        grid.cells[static_cast<std::size_t>(index)] = {
            {column.cellX, row.displayY, columnWidth, displayHeight},
            {column.cellX, row.statusY, columnWidth, 30},
            {column.cellX, row.buttonY, 25, 25},
            {column.nameX, row.buttonY, nameWidth, 25},
        };
    }
    return grid;
}

int ClockFontHeight(int displayWidth, int displayHeight)
{
    // A wide, low display takes half its height; otherwise the digits fill a third of the width.
    return displayHeight < displayWidth / 4 ? displayHeight / 2 : displayWidth / 3;
}
