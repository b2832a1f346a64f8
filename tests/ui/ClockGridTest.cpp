#include "ui/ClockGrid.h"

#include <gtest/gtest.h>

#include <vector>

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
    EXPECT_EQ(ClockFontHeight(150, 38), 45);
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
    EXPECT_EQ(ClockFontHeight(400, 99), 118);  // wide and low: the height with its margins
    EXPECT_EQ(ClockFontHeight(400, 100), 120); // no jump where one rule meets the other
    EXPECT_EQ(ClockFontHeight(360, 100), 120);
    EXPECT_EQ(ClockFontHeight(359, 100), 119);
}

} // namespace

// The grid in a window whose dialog font has other base units, at the least client area
// and at a larger one: it scales as the template does, stays clear of the bottom controls,
// and no control overlaps another.
TEST(ClockGridTest, ScalesWithTheBaseUnitsAndNothingOverlaps)
{
    const auto overlaps = [](const GridBox& a, const GridBox& b) {
        return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
    };
    for (const CBaseUnits units : {CBaseUnits{6, 13}, CBaseUnits{7, 16}, CBaseUnits{9, 19}, CBaseUnits{12, 25}}) {
        for (const int grow : {0, 1, 317}) { // an odd width too: each column ends where the next begins
            const int width = ScaleAcross(485 + grow, units);
            const int height = ScaleDown(340 + grow, units);
            for (int players = 1; players <= 6; ++players) {
                const ClockGrid grid = LayOutClockGrid(width, height, players, units);
                std::vector<GridBox> boxes;
                for (int index = 0; index < players; ++index) {
                    const ClockCell& cell = grid.cells[static_cast<std::size_t>(index)];
                    boxes.insert(boxes.end(), {cell.status, cell.display, cell.button, cell.name});
                }
                for (std::size_t i = 0; i < boxes.size(); ++i) {
                    EXPECT_GE(boxes[i].x, 0);
                    EXPECT_LE(boxes[i].x + boxes[i].width, width);
                    // The bottom controls begin with the Switch buttons, 54 units above the bottom.
                    EXPECT_LE(boxes[i].y + boxes[i].height, height - MapDialogRect(units, 0, 54, 0, 0).top);
                    for (std::size_t j = i + 1; j < boxes.size(); ++j)
                        EXPECT_FALSE(overlaps(boxes[i], boxes[j]))
                            << units.cx << "x" << units.cy << ", " << players << " players, boxes " << i << " and " << j;
                }
                const ClockCell& first = grid.cells[0];
                EXPECT_EQ(first.status.height, ScaleDown(30, units));
                EXPECT_EQ(first.button.height, ScaleDown(25, units));
                EXPECT_EQ(first.status.x, ScaleAcross(10, units));
            }
        }
    }
}

TEST(ClockFontTest, FollowsTheDesignsRuleInTheDesignsUnits)
{
    // At the design's units the rule itself; elsewhere the same shape gets the same font.
    EXPECT_EQ(ClockFontHeight(400, 99, {6, 13}), ClockFontHeight(400, 99));
    EXPECT_EQ(ClockFontHeight(232, 57, {6, 13}), 68);
    // 271 x 70 at 7 x 16 is 232 x 57 of the design: low, so the height rules, not a third
    // of its width (90, taller than the face).
    EXPECT_EQ(ClockFontHeight(271, 70, {7, 16}), ScaleDown(68, {7, 16}));
}
