#pragma once

#include "engine/Correction.h"
#include "res/ResourceIds.h"

#include <vector>

// A text the Adjust Clocks dialog cannot take in one of a player's fields, what the box it
// opens says (the player's name in place of %s) and a text that mends it. The game has two
// players; with an overtime count both are in overtime, so a count left starts at 1. The
// dialog tests of each backend type every row.
struct AdjustClocksEdgeInput {
    const char* name;
    OvertimeCount overtime;
    int field;
    int player;
    const char* input;
    const char* problem;
    const char* mended;
};

inline const std::vector<AdjustClocksEdgeInput>& AdjustClocksEdgeInputs()
{
    constexpr const char* noTime = "%s, time left: type H:MM:SS, M:SS or whole minutes.";
    constexpr const char* tooLong = "%s, time left: at most 999:59:59.";
    constexpr const char* moves = "%s, moves made: a whole number from 0 to 999.";
    constexpr const char* periods = "%s, periods left: a whole number from 1 to 999.";
    using O = OvertimeCount;
    static const std::vector<AdjustClocksEdgeInput> inputs{
        {"no time", O::None, IDC_ADJ_TIME1, 1, "ten", noTime, "4:00"},
        {"seconds past 59", O::None, IDC_ADJ_TIME1, 2, "1:60", noTime, "4:00"},
        {"half a time", O::None, IDC_ADJ_TIME1, 1, "1:5", noTime, "4:00"},
        {"no time left", O::None, IDC_ADJ_TIME1, 1, "0:00", "%s, time left: at least 0:01.", "4:00"},
        {"hours past the longest", O::None, IDC_ADJ_TIME1, 1, "357913:56:07", tooLong, "4:00"},
        {"1000 hours", O::None, IDC_ADJ_TIME1, 2, "1000:00:00", tooLong, "999:59:59"},
        {"9999999 minutes", O::None, IDC_ADJ_TIME1, 1, "9999999", tooLong, "59999"},
        {"negative moves", O::None, IDC_ADJ_MOVES1, 1, "-3", moves, "3"},
        {"no moves", O::None, IDC_ADJ_MOVES1, 2, "", moves, "0"},
        {"moves of four digits", O::None, IDC_ADJ_MOVES1, 1, "1000", moves, "999"},
        {"moves and letters", O::None, IDC_ADJ_MOVES1, 2, "12abc", moves, "12"},
        {"no period left in overtime", O::ByoYomiPeriods, IDC_ADJ_PERIODS1, 2, "0", periods, "1"},
        {"periods of four digits", O::ByoYomiPeriods, IDC_ADJ_PERIODS1, 1, "1000", periods, "999"},
        {"Canadian moves left negative", O::CanadianMovesLeft, IDC_ADJ_MOVES_LEFT1, 2, "-1",
            "%s, moves left: a whole number from 1 to 999.", "5"},
    };
    return inputs;
}
