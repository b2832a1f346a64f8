/*
 * Supplies a table of rejected dialog inputs: each row pairs a field and a bad text with the
 * message expected for it and with a text the field accepts. The groundwork for the row's mode
 * goes in first, so that the field under test is the one at fault; where both name the same field,
 * the row's text replaces the groundwork's. The rows are built once and shared read-only, while
 * the groundwork is a new vector on each call.
 */
#pragma once

#include "engine/TimeControl.h"
#include "res/ResourceIds.h"

#include <vector>

// A text the Time Control dialog cannot take in one of its fields, what the box it opens
// says after the field's name, and a text that mends it. The dialog tests of each backend
// type every row.
struct TimeControlEdgeInput {
    const char* name;
    TimingMode mode;
    // Set on exactly the rows whose field is one of the odds fields.
    bool odds;
    int field;
    const char* input;
    // Just the part after the field's name, so a test has to put the name in front before
    // comparing.
    const char* problem;
    const char* mended;
};

// Before a row's text, a dialog in the row's mode gets what every other field needs: the
// stages their moves, the overtime its count and its period.
struct TimeControlFieldText {
    int field;
    const char* text;
};

inline std::vector<TimeControlFieldText> TimeControlGroundwork(TimingMode mode)
{
    // An hourglass row gets no groundwork. The staged modes fall to the default, which fills the
    // moves of the first two stages and leaves the third open-ended.
    switch (mode) {
    case TimingMode::ByoYomi:
        return {{IDC_TC_PERIODS, "3"}, {IDC_TC_PERIOD_TIME, "30"}};
    case TimingMode::Canadian:
        return {{IDC_TC_CANADIAN_MOVES, "5"}, {IDC_TC_CANADIAN_TIME, "5"}};
    case TimingMode::Hourglass:
        return {};
    default:
        return {{IDC_TC_MOVES1, "40"}, {IDC_TC_MOVES2, "20"}};
    }
}

inline const std::vector<TimeControlEdgeInput>& TimeControlEdgeInputs()
{
    // Pointers to string literals, which last as long as the program, so the static rows may keep
    // them after this function returns.
    constexpr const char* noTime = "Type a time as h:mm:ss, m:ss or whole minutes, for example 1:30:00, 4:00 or 90.";
    constexpr const char* tooLarge = "Too large: the longest time is 999:59:59.";
    constexpr const char* noStart = "A clock starts with at least 0:01.";
    constexpr const char* noPeriod = "A period lasts at least 0:01.";
    constexpr const char* count0 = "Type a whole number from 0 to 999.";
    using M = TimingMode;
    // Rows sit close to the limits: 60000 whole minutes is 1000:00:00, one second past 999:59:59,
    // and 4:60 fails because its seconds reach 60.
    static const std::vector<TimeControlEdgeInput> inputs{
        {"start 0", M::Increment, false, IDC_TC_TIME1, "0", noStart, "3"},
        {"start 0:00", M::Hourglass, false, IDC_TC_TIME1, "0:00", noStart, "3"},
        {"odds 0:00", M::Increment, true, IDC_TC_ODDS1 + 1, "0:00", noStart, "3"},
        {"hours past the longest", M::Increment, false, IDC_TC_TIME1, "357913:56:07", tooLarge, "3"},
        {"9999999 minutes", M::Increment, false, IDC_TC_TIME2, "9999999", tooLarge, "3"},
        {"1000 hours", M::Increment, true, IDC_TC_ODDS1, "1000:00:00", tooLarge, "3"},
        {"no time", M::Increment, false, IDC_TC_TIME2, "4:60", noTime, "3"},
        {"half a time", M::Increment, false, IDC_TC_TIME1, "1:5", noTime, "3"},
        {"a negative count", M::Increment, false, IDC_TC_MOVES1, "-1", count0, "40"},
        {"a count of four digits", M::Increment, false, IDC_TC_SECONDS1, "1000", count0, "5"},
        {"a count and letters", M::Increment, true, IDC_TC_ODDS_SECONDS1, "12abc", count0, "5"},
        {"byo-yomi period 0:00", M::ByoYomi, false, IDC_TC_PERIOD_TIME, "0:00", noPeriod, "30"},
        {"byo-yomi period 0", M::ByoYomi, false, IDC_TC_PERIOD_TIME, "0", noPeriod, "30"},
        {"byo-yomi period no time", M::ByoYomi, false, IDC_TC_PERIOD_TIME, "30 s",
            "Type a time as m:ss or whole seconds, for example 0:30 or 30.", "30"},
        {"byo-yomi no periods", M::ByoYomi, false, IDC_TC_PERIODS, "0", "Type a whole number from 1 to 999.", "5"},
        {"Canadian period 0", M::Canadian, false, IDC_TC_CANADIAN_TIME, "0:00", noPeriod, "5"},
        {"Canadian no moves", M::Canadian, false, IDC_TC_CANADIAN_MOVES, "0", "Type a whole number from 1 to 999.", "5"},
        {"second stage moves of four digits", M::Increment, false, IDC_TC_MOVES2, "1000", count0, "20"},
        {"second stage seconds negative", M::Increment, false, IDC_TC_SECONDS2, "-1", count0, "5"},
        {"third stage past the longest", M::Increment, false, IDC_TC_TIME3, "60000", tooLarge, "3"},
        {"third stage seconds with a unit", M::Increment, false, IDC_TC_SECONDS3, "5 s", count0, "5"},
    };
    return inputs;
}
