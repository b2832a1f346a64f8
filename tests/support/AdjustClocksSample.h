#pragma once

#include "engine/Correction.h"

#include <string>

// Clocks as the Adjust Clocks dialog shows them for the layout checks: the players' own
// names, every other one in overtime, so that each column has fields that can be typed into.
inline ClocksToAdjust SampleClocksToAdjust(int players, OvertimeCount overtime)
{
    static const char* const names[] = {"PLAYER ONE", "PLAYER TWO", "PLAYER THREE", "PLAYER FOUR", "PLAYER FIVE", "PLAYER SIX"};
    ClocksToAdjust clocks;
    clocks.players = players;
    clocks.overtime = overtime;
    for (int player = 1; player <= g_maxPlayers; ++player)
        clocks.clocks[static_cast<std::size_t>(player - 1)] = {names[player - 1], 3000, 0, 5, player % 2 == 0};
    return clocks;
}

// The dialogs the layout checks open: the state's name and what it shows.
struct AdjustClocksLayout {
    const char* state;
    int players;
    OvertimeCount overtime;
};
inline constexpr AdjustClocksLayout g_adjustClocksLayouts[] = {
    {"adjustclocks-1", 1, OvertimeCount::None},
    {"adjustclocks-2", 2, OvertimeCount::None},
    {"adjustclocks-2-byoyomi", 2, OvertimeCount::ByoYomiPeriods},
    {"adjustclocks-6-canadian", 6, OvertimeCount::CanadianMovesLeft},
};
