/*
 * Checks the corner at which a new window opens, as plain arithmetic on rectangles without opening
 * any window. An unowned window is centred on the work area and moves a step down and right while
 * another window's corner is at that very point; an owned one is centred on its owner. Either is
 * kept inside the area, its top left corner first if it is too big.
 */
#include "platform/win32/Placement.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct CPlacementCase {
    const char* what;
    SIZE size;
    bool owned;
    RECT owner;
    std::vector<POINT> taken;
    POINT expected;
};

// A 1280 x 1000 work area below a 24-pixel panel; windows cascade by 30.
constexpr RECT g_area{0, 24, 1280, 1024};
constexpr int g_step = 30;

TEST(PlacementTest, OwnedWindowsCentreOnTheOwnerOthersOnTheWorkAreaCascading)
{
    // 480 x 340 is centred at (1280 - 480) / 2 = 400 and 24 + (1000 - 340) / 2 = 354. With height
    // 560 the ninth place would be 640, 484, and 484 + 560 = 1044 passes the bottom at 1024.
    const CPlacementCase cases[] = {
        {"a new window, centred on the work area", {480, 340}, false, {}, {}, {400, 354}},
        {"windows elsewhere change nothing", {480, 340}, false, {}, {{0, 24}, {401, 354}}, {400, 354}},
        {"a second one, a step down and right", {480, 340}, false, {}, {{400, 354}}, {430, 384}},
        {"a third", {480, 340}, false, {}, {{430, 384}, {400, 354}}, {460, 414}},
        {"off the area's end, back to its corner", {480, 560}, false, {},
            {{400, 244}, {430, 274}, {460, 304}, {490, 334}, {520, 364}, {550, 394}, {580, 424}, {610, 454}}, {0, 24}},
        {"bigger than the area: its caption stays in", {1400, 1100}, false, {}, {}, {0, 24}},
        {"a dialog, centred on its owner", {200, 100}, true, {100, 200, 500, 500}, {}, {200, 300}},
        {"on its owner even where another window stands", {200, 100}, true, {100, 200, 500, 500}, {{200, 300}}, {200, 300}},
        {"an owner off the area's right: the dialog stays in", {400, 300}, true, {1100, 600, 1500, 900}, {}, {880, 600}},
        {"an owner above the area: the caption below the panel", {400, 300}, true, {100, -300, 500, 100}, {}, {100, 24}},
    };
    for (const CPlacementCase& c : cases) {
        const POINT corner = OpeningPosition(c.size, g_area, c.owned ? &c.owner : nullptr, c.taken, g_step);
        EXPECT_EQ(corner.x, c.expected.x) << c.what;
        EXPECT_EQ(corner.y, c.expected.y) << c.what;
    }
}

TEST(PlacementTest, ACascadeEndsWhereEveryCornerIsTaken)
{
    // The area's corner, the centre and every step between: the cascade gives up.
    std::vector<POINT> taken{{0, 24}};
    // Forty steps of 30 run past the area on both diagonals, so the search must end without a free
    // corner.
    for (LONG at = 0; at < 40; ++at)
        taken.push_back({400 + g_step * at, 354 + g_step * at});
    for (LONG at = 0; at < 40; ++at)
        taken.push_back({g_step * at, 24 + g_step * at});
    const POINT corner = OpeningPosition({480, 340}, g_area, nullptr, taken, g_step);
    EXPECT_GE(corner.x, g_area.left);
    EXPECT_LE(corner.x + 480, g_area.right);
    EXPECT_GE(corner.y, g_area.top);
    EXPECT_LE(corner.y + 340, g_area.bottom);
}

} // namespace
