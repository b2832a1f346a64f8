#pragma once

#include "engine/GameRecord.h"

#include <chrono>
#include <string>

// A record of a game as the dialog shows it, made without a clock running: `passes`
// moves in turn among the players, every seventh move a long think, a pause, time added,
// a correction and a flag among them. The names keep what a name field can hold.
class CGameRecordSample {
public:
    static constexpr const char* s_names[g_maxPlayers] = {"ALICE \u200F\u05D3\u05E0\u05D4\u200F", "BOB \U0001F600",
        "CHARLOTTE-AMALIE VON WESTPHALE", "DAVE", "EVE & MALLORY", "FRANK"};

    explicit CGameRecordSample(int players, int passes = 24)
        : m_shown{m_record, {}, {}, std::chrono::nanoseconds{0}}
    {
        using namespace std::chrono_literals;
        CClockTable clocks;
        for (int player = 1; player <= g_maxPlayers; ++player) {
            clocks[player].time = 18000;
            clocks[player].carry = {};
            m_shown.names[static_cast<std::size_t>(player - 1)] = s_names[player - 1];
        }
        m_record.Begin(TimingMode::Increment, players, clocks);
        TimePoint now{1h};
        for (int pass = 0; pass < passes; ++pass) {
            const int player = pass % players + 1;
            PlayerClock& clock = clocks[player];
            const std::int32_t tenths = pass % 7 == 3 ? 215 : 13 + pass % 5 * 9;
            clock.turnRan = tenths * std::chrono::milliseconds(100) + 40ms;
            clock.time -= tenths;
            clock.carry = 40ms;
            clock.time += 20;
            ++clock.moves;
            m_record.PassMade(player, clock);
            if (pass == 5) {
                m_record.PauseBegins(now);
                now += 75s;
                m_record.PauseEnds(now);
            }
            if (pass == 8) {
                clock.time += 600;
                m_record.TimeAdded(player, clock, 60s);
            }
            if (pass == 11) {
                const std::chrono::nanoseconds before = CGameRecord::ExactLeft(clock);
                clock.time = 1200;
                clock.carry = {};
                m_record.Corrected(player, before, clock);
            }
        }
        if (passes > 0) {
            const int player = passes % players + 1;
            PlayerClock& clock = clocks[player];
            clock.turnRan = CGameRecord::ExactLeft(clock);
            clock.time = 0;
            clock.carry = {};
            m_record.Flagged(player, clock);
        }
        for (int player = 1; player <= g_maxPlayers; ++player)
            m_shown.left[static_cast<std::size_t>(player - 1)] = CGameRecord::ExactLeft(clocks[player]);
    }
    CGameRecordSample(const CGameRecordSample&) = delete;
    CGameRecordSample& operator=(const CGameRecordSample&) = delete;

    const GameRecordShown& Shown() const { return m_shown; }

private:
    CGameRecord m_record;
    GameRecordShown m_shown;
};

// The record the layout checks open the dialog on: one sample for each count, kept for the
// run, since the dialog shows the record it is given.
inline const GameRecordShown& SampleGameRecord(int players)
{
    static const CGameRecordSample two(2);
    static const CGameRecordSample six(6);
    return players <= 2 ? two.Shown() : six.Shown();
}

// The dialogs the layout checks open: the state's name and its players.
struct GameRecordLayout {
    const char* state;
    int players;
};
inline constexpr GameRecordLayout g_gameRecordLayouts[] = {
    {"gamerecord-2", 2},
    {"gamerecord-6", 6},
};
