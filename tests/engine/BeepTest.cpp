/*
 * Runs each engine command on a fresh game, once with the sound box checked and once without, and
 * compares the beeps that the fake screen recorded. A case's setUp brings the game into the wanted
 * state, the beeps so far are dropped, and only then does its command run. With sound off every
 * case expects silence. Dialog answers are queued beforehand, so commands that ask for one get it
 * at once.
 */
#include "tests/engine/FakeScreen.h"

#include <gtest/gtest.h>

#include <ostream>

#include <functional>

namespace {

using Beeps = std::vector<BeepKind>;
constexpr BeepKind Ok = BeepKind::Default;
constexpr BeepKind Info = BeepKind::Information;

struct BeepCase {
    const char* name;
    int players;
    std::function<void(CClockEngine&)> setUp;
    std::function<void(CClockEngine&)> command;
    // Compared in order and in number, so an extra beep fails as surely as a missing one.
    Beeps withSound;
};

// GoogleTest finds this by argument-dependent lookup and prints the name in place of the struct's
// raw bytes.
void PrintTo(const BeepCase& c, std::ostream* os)
{
    *os << c.name;
}

void Run(CClockEngine& engine) { engine.RunPause(); }
void Nothing(CClockEngine&) {}
// Writes the end state directly instead of running every clock out: all times at zero, no current
// clock, and the matching mode.
void FlagEveryone(CClockEngine& engine)
{
    for (int player = 1; player <= g_maxPlayers; ++player) {
        g_clocks[player].time = 0;
        g_clocks[player].turnStart = 0;
    }
    engine.m_current = 0;
    engine.m_mode = ModeAllFlagged;
}
// From a ready game, the first call starts it and the second pauses it.
void Pause(CClockEngine& engine)
{
    engine.RunPause();
    engine.RunPause();
}

class BeepTest : public CGameTest, public ::testing::WithParamInterface<BeepCase> {};

TEST_P(BeepTest, BeepsOnlyWithSoundOn)
{
    const BeepCase& c = GetParam();
    for (const bool sound : {true, false}) {
        // Begins anew on each pass, since the command of the first pass has changed the game.
        NewGame(c.players, "5", "0");
        // Three differs from the two players of the cases that call SetPlayers(), so their count
        // really changes.
        m_screen.m_playersAnswers = {3};
        m_screen.m_moretimeAnswers = {MoretimeAnswer{0, 60}};
        c.setUp(m_engine);
        m_screen.Check(IDC_SOUND, sound);
        // setUp may have beeped itself, as Run does when it starts the game.
        m_screen.m_beeps.clear();
        c.command(m_engine);
        EXPECT_EQ(m_screen.m_beeps, sound ? c.withSound : Beeps{}) << c.name << (sound ? " with" : " without") << " sound";
    }
}

// After Run clock 1 is on move. SwitchLeft() hands the move to clock 2 and beeps, while
// SwitchRight() asks for clock 1 again, changes nothing and stays silent.
INSTANTIATE_TEST_SUITE_P(Commands, BeepTest,
    ::testing::Values(
        BeepCase{"switch passes the move", 2, Run, [](CClockEngine& e) { e.SwitchLeft(); }, {Info}},
        BeepCase{"switch starts a ready game", 2, Nothing, [](CClockEngine& e) { e.SwitchRight(); }, {Info}},
        BeepCase{"switch to the clock on move", 2, Run, [](CClockEngine& e) { e.SwitchRight(); }, {}},
        BeepCase{"switch while paused", 2, Pause, [](CClockEngine& e) { e.SwitchLeft(); }, {}},
        BeepCase{"switch with three players", 3, Run, [](CClockEngine& e) { e.SwitchLeft(); }, {}},
        BeepCase{"clock button, ready", 3, Nothing, [](CClockEngine& e) { e.SelectClock(3); }, {Info}},
        BeepCase{"clock button, running", 3, Run, [](CClockEngine& e) { e.SelectClock(2); }, {Info}},
        BeepCase{"clock button, current", 3, Run, [](CClockEngine& e) { e.SelectClock(1); }, {}},
        BeepCase{"clock button, flagged", 3, [](CClockEngine&) { g_clocks[2].time = 0; },
            [](CClockEngine& e) { e.SelectClock(2); }, {}},
        BeepCase{"next, running", 3, Run, [](CClockEngine& e) { e.NextClock(); }, {Info}},
        BeepCase{"next, ready", 3, Nothing, [](CClockEngine& e) { e.NextClock(); }, {Ok}},
        BeepCase{"next, paused", 3, Pause, [](CClockEngine& e) { e.NextClock(); }, {Ok}},
        BeepCase{"next, everyone flagged", 3, FlagEveryone, [](CClockEngine& e) { e.NextClock(); }, {}},
        BeepCase{"run", 2, Nothing, Run, {Ok}},
        BeepCase{"pause", 2, Run, Run, {Ok}},
        BeepCase{"run, everyone flagged", 2, FlagEveryone, Run, {}},
        BeepCase{"reset, running", 2, Run, [](CClockEngine& e) { e.ResetGame(); }, {Ok}},
        BeepCase{"reset, ready and unchanged", 2, Nothing, [](CClockEngine& e) { e.ResetGame(); }, {}},
        BeepCase{"moretime", 2, Run, [](CClockEngine& e) { e.AddTime(); }, {Ok}},
        BeepCase{"moretime, everyone flagged", 2, FlagEveryone, [](CClockEngine& e) { e.AddTime(); }, {}},
        BeepCase{"players, changed count", 2, Nothing, [](CClockEngine& e) { e.SetPlayers(); }, {Ok, Ok}},
        BeepCase{"players, everyone flagged", 2, FlagEveryone, [](CClockEngine& e) { e.SetPlayers(); }, {Ok, Ok}},
        BeepCase{"countdown and flag fall", 2, [](CClockEngine&) { g_clocks[1].time = 1; },
            [](CClockEngine& e) {
                // The single expected beep comes from this start. The tick then finds the clock at
                // zero, and the flag fall adds no beep of its own.
                e.RunPause();
                g_clocks[1].time = 0;
                e.TickClock(1);
            },
            {Ok}},
        BeepCase{"setting edited", 2, Nothing, [](CClockEngine& e) { e.MarkChanged(); }, {}}));

} // namespace
