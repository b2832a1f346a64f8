#include "ClockGrid.h"

#include <gtest/gtest.h>

namespace {

void ExpectBox(const GridBox& box, int x, int y, int width, int height)
{
    EXPECT_EQ(box.x, x);
    EXPECT_EQ(box.y, y);
    EXPECT_EQ(box.width, width);
    EXPECT_EQ(box.height, height);
}

// The 470 x 302 client area of the main window as it opens.
TEST(ClockGridTest, TwoPlayersFillOneRowOfTwo)
{
    const ClockGrid grid = LayOutClockGrid(470, 302, 2);
    EXPECT_EQ(grid.placedPlayers, 4);
    const ClockCell& first = grid.cells[0];
    ExpectBox(first.status, 10, 10, 225, 30);
    ExpectBox(first.display, 10, 45, 225, 137);
    ExpectBox(first.button, 10, 187, 25, 25);
    ExpectBox(first.name, 40, 187, 195, 25);
    EXPECT_EQ(grid.cells[1].display.x, 235);
    EXPECT_EQ(grid.cells[1].name.x, 265);
    EXPECT_EQ(ClockFontHeight(225, 137), 75);
}

TEST(ClockGridTest, SixPlayersFillTwoRowsOfThree)
{
    const ClockGrid grid = LayOutClockGrid(470, 302, 6);
    EXPECT_EQ(grid.placedPlayers, 6);
    const int cellX[] = {10, 161, 312};
    const int nameX[] = {40, 191, 342};
    for (int index = 0; index < 6; ++index) {
        const ClockCell& cell = grid.cells[static_cast<std::size_t>(index)];
        const bool firstRow = index < 3;
        ExpectBox(cell.status, cellX[index % 3], firstRow ? 10 : 113, 150, 30);
        ExpectBox(cell.display, cellX[index % 3], firstRow ? 45 : 148, 150, 38);
        ExpectBox(cell.button, cellX[index % 3], firstRow ? 88 : 186, 25, 25);
        ExpectBox(cell.name, nameX[index % 3], firstRow ? 88 : 186, 120, 25);
    }
    EXPECT_EQ(ClockFontHeight(150, 38), 50);
}

TEST(ClockGridTest, OnePlayerSpansTheWholeWidth)
{
    const ClockGrid grid = LayOutClockGrid(800, 600, 1);
    ExpectBox(grid.cells[0].display, 10, 45, 780, 435);
    EXPECT_EQ(grid.placedPlayers, 6); // the hidden ones are placed in the three-column grid
}

TEST(ClockGridTest, ThreePlayersShareOneRow)
{
    const ClockGrid grid = LayOutClockGrid(800, 600, 3);
    for (int index = 0; index < 3; ++index)
        EXPECT_EQ(grid.cells[static_cast<std::size_t>(index)].display.height, 435);
    EXPECT_EQ(grid.cells[2].display.x, 2 * (800 / 3));
}

TEST(ClockGridTest, FourPlayersInTwoRowsOfTwo)
{
    const ClockGrid grid = LayOutClockGrid(800, 600, 4);
    EXPECT_EQ(grid.placedPlayers, 4);
    ExpectBox(grid.cells[3].display, 400, 110 + 187, 390, 187);
    ExpectBox(grid.cells[3].button, 400, 110 + 2 * 187, 25, 25);
}

TEST(ClockFontTest, HeightFollowsTheDisplayShape)
{
    EXPECT_EQ(ClockFontHeight(300, 200), 100); // a third of the width
    EXPECT_EQ(ClockFontHeight(400, 99), 49);   // wide and low: half the height
    EXPECT_EQ(ClockFontHeight(400, 100), 133);
}

} // namespace
