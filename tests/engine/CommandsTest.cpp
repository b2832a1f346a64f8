/*
 * Drives the engine through its commands, such as run and pause, the switches, next and direct
 * selection, and checks the shared clock table, the engine's mode and what the fake screen
 * recorded. A test calls NewGame first, then commands, and lets fake time pass with Tick or Ticks.
 * Times count in tenths of a second, so a game of 5 minutes starts at 3000. Rare positions, often
 * a clock with no time left, are written straight into g_clocks. Beeps and messages are cleared
 * midway where a later command must be told from what went before.
 */
#include "tests/engine/FakeScreen.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using Words = std::vector<std::string>;

namespace {

class CommandsTest : public CGameTest {};

// The one move of a two-player game: Run, clock 1 counts, Escape passes, clock 2 falls.
TEST_F(CommandsTest, OneMoveWalkThrough)
{
    NewGame(2);
    m_screen.Check(IDC_SOUND);
    m_engine.RunPause();
    EXPECT_EQ(m_engine.m_mode, ModeRunning);
    EXPECT_TRUE(g_clocks[1].running);
    EXPECT_EQ(StatusWords(2), (Words{"running", "waiting"}));
    EXPECT_EQ(m_screen.ControlText(IDC_RUN), "&Pause");
    EXPECT_TRUE(m_screen.IsEnabled(IDC_NEXT));
    EXPECT_EQ(m_screen.m_beeps, std::vector<BeepKind>{BeepKind::Default});

    // A plain tick takes one tenth. The 297.5 seconds left after 25 of them show as 4:57, the
    // tenths cut off.
    Ticks(25);
    EXPECT_EQ(g_clocks[1].time, 2975);

    m_engine.SwitchLeft();
    EXPECT_FALSE(g_clocks[1].running);
    EXPECT_EQ(g_clocks[1].turnStart, 2975);
    EXPECT_TRUE(g_clocks[2].running);
    EXPECT_EQ(m_engine.m_current, 2);
    EXPECT_EQ(StatusWords(2), (Words{"waiting", "running"}));
    EXPECT_EQ(Display(1), "4:57");

    // One tenth left makes the next tick the flag fall. The turn goes back to player 1, but the
    // game waits in pause until RunPause starts clock 1.
    g_clocks[2].time = 1;
    Tick();
    EXPECT_EQ(m_engine.m_mode, ModePaused);
    EXPECT_EQ(m_engine.m_current, 1);
    EXPECT_EQ(m_screen.m_messages.back().text, "PLAYER TWO has been flagged!");
    m_engine.RunPause();
    EXPECT_EQ(m_engine.m_mode, ModeRunning);
    EXPECT_TRUE(g_clocks[1].running);
}

TEST_F(CommandsTest, RunPauseResumeCycle)
{
    NewGame(3);
    m_engine.RunPause();
    Ticks(3);
    m_engine.RunPause();
    EXPECT_EQ(m_engine.m_mode, ModePaused);
    EXPECT_EQ(RunningCount(), 0);
    EXPECT_EQ(StatusWords(3), (Words{"ready", "stopped", "stopped"}));
    EXPECT_EQ(m_screen.ControlText(IDC_RUN), "Un&pause");
    Tick(5s); // a paused game loses nothing
    EXPECT_EQ(g_clocks[1].time, 2997);
    m_engine.RunPause();
    EXPECT_EQ(m_engine.m_mode, ModeRunning);
    EXPECT_TRUE(g_clocks[1].running);
    EXPECT_EQ(StatusWords(3), (Words{"running", "waiting", "waiting"}));
    EXPECT_EQ(g_clocks[1].increment, 0);
    EXPECT_FALSE(m_engine.m_changed); // pause and resume are no moves
}

TEST_F(CommandsTest, EveryoneFlaggedIgnoresRunNextAndMoretime)
{
    NewGame(1);
    m_engine.RunPause();
    g_clocks[1].time = 1;
    Tick();
    ASSERT_EQ(m_engine.m_mode, ModeAllFlagged);
    m_screen.Check(IDC_SOUND);
    // The flag fall left its message here; the empty list below proves silence only if that one is
    // gone.
    m_screen.m_messages.clear();
    m_screen.m_moretimeAnswers.push_back(MoretimeAnswer{0, 60});
    m_engine.RunPause();
    m_engine.NextClock();
    m_engine.AddTime();
    EXPECT_EQ(m_engine.m_mode, ModeAllFlagged);
    EXPECT_EQ(m_engine.m_current, 0);
    EXPECT_TRUE(m_screen.m_beeps.empty());
    EXPECT_TRUE(m_screen.m_messages.empty());
    EXPECT_EQ(m_screen.m_moretimeAnswers.size(), 1u); // the dialog never opened
    m_engine.ResetGame();
    EXPECT_EQ(m_engine.m_mode, ModeReady);
}

TEST_F(CommandsTest, BronsteinCapIsTheTimeAtThePause)
{
    NewGame(2, "5", "3", true);
    m_engine.RunPause();
    Ticks(10);  // 2990 at the pause
    // Resuming sets the cap anew at 2990. At the switch, 2980 plus 30 tenths would make 3010, so
    // the cap cuts it to 2990; the cap from the game's start would have let it reach 3000.
    m_engine.RunPause();
    m_engine.RunPause();
    Ticks(10);  // 2980 at the end of the turn
    m_engine.SwitchLeft();
    EXPECT_EQ(g_clocks[1].time, 2990);
    EXPECT_EQ(g_clocks[1].turnStart, 2990);
}

TEST_F(CommandsTest, PauseMakesTheRunningClockCurrent)
{
    NewGame(2);
    m_engine.RunPause();
    g_clocks[2].time = 0;
    g_clocks[2].turnStart = 0;
    m_engine.SwitchLeft(); // clock 2 runs without time; clock 1 stays current
    ASSERT_EQ(m_engine.m_current, 1);
    // The running clock and m_current differ here. Pause must go by the clock that runs, or player
    // 1 would resume in player 2's turn.
    m_engine.RunPause();
    EXPECT_EQ(m_engine.m_current, 2);
    EXPECT_EQ(RunningCount(), 0);
    EXPECT_EQ(g_clocks[2].state, Ready);
}

TEST_F(CommandsTest, SwitchesNeedExactlyTwoPlayers)
{
    for (const int players : {1, 3, 4, 5, 6}) {
        // The game of the round before still runs, so NewGame must bring it back to ready;
        // otherwise RunPause would pause it instead of starting clock 1.
        NewGame(players);
        m_engine.RunPause();
        m_engine.SwitchLeft();
        m_engine.SwitchRight();
        EXPECT_EQ(m_engine.m_current, 1) << players;
        EXPECT_TRUE(g_clocks[1].running);
        EXPECT_FALSE(g_clocks[2].running);
        EXPECT_FALSE(m_engine.m_changed);
    }
}

TEST_F(CommandsTest, SwitchWhilePausedOnlyChoosesAndSays)
{
    // The increment makes a wrongly settled turn visible: a switch in pause ends no turn, so clock
    // 1 stays at 3000 and does not go to 3050.
    NewGame(2, "5", "5");
    m_engine.RunPause();
    m_engine.RunPause();
    m_engine.m_changed = false;
    m_screen.Check(IDC_SOUND);
    m_screen.m_beeps.clear();
    m_engine.SwitchLeft();
    EXPECT_EQ(m_engine.m_current, 2);
    EXPECT_EQ(StatusWords(2), (Words{"stopped", "ready"}));
    EXPECT_EQ(RunningCount(), 0);
    EXPECT_EQ(g_clocks[1].time, 3000);
    ASSERT_EQ(m_screen.m_messages.size(), 1u);
    EXPECT_EQ(m_screen.m_messages[0].text, "Clock Paused");
    EXPECT_EQ(m_screen.m_messages[0].caption, "Information");
    EXPECT_EQ(m_screen.m_messages[0].icon, MessageIcon::Information);
    EXPECT_TRUE(m_screen.m_beeps.empty());
    EXPECT_FALSE(m_engine.m_changed);

    g_clocks[1].time = 0;
    m_engine.SwitchRight(); // an opponent without time is not chosen
    EXPECT_EQ(m_engine.m_current, 2);
    EXPECT_EQ(m_screen.m_messages.size(), 2u);
}

TEST_F(CommandsTest, FirstSwitchStartsTheGame)
{
    for (const bool bronstein : {false, true}) {
        NewGame(2, "5", "2", bronstein);
        // From ready, the switch ends player 1's turn though clock 1 never ran. That earns 20
        // tenths, 3020; under Bronstein the cap of 3000, the time at the turn's start, leaves
        // nothing to gain.
        m_engine.SwitchLeft();
        EXPECT_EQ(m_engine.m_mode, ModeRunning);
        EXPECT_EQ(m_screen.m_title, "Zanvik - RUNNING");
        EXPECT_EQ(g_clocks[1].time, bronstein ? 3000 : 3020);
        EXPECT_TRUE(g_clocks[2].running);
        EXPECT_EQ(m_engine.m_current, 2);
        EXPECT_TRUE(m_engine.m_changed);
    }
}

TEST_F(CommandsTest, DoublePressSettlesOneIncrement)
{
    NewGame(2, "5", "2");
    m_engine.RunPause();
    m_engine.SwitchLeft();
    m_engine.SwitchLeft();
    EXPECT_EQ(g_clocks[1].time, 3020);
    EXPECT_EQ(m_engine.m_current, 2);
}

TEST_F(CommandsTest, SwitchToAnOpponentWithoutTimeRepeatsItsFlagFall)
{
    NewGame(2, "5", "2");
    m_engine.RunPause();
    g_clocks[2].time = 0;
    g_clocks[2].turnStart = 0;
    // In each round clock 1 gains 20 tenths and clock 2, started at zero, falls on the first tick.
    // The fall pauses the game, so RunPause must come before the next switch.
    for (int move = 1; move <= 2; ++move) {
        m_engine.SwitchLeft();
        EXPECT_EQ(m_engine.m_current, 1);
        Tick();
        EXPECT_EQ(m_engine.m_mode, ModePaused);
        EXPECT_EQ(m_engine.m_current, 1);
        EXPECT_EQ(m_screen.m_messages.back().text, "PLAYER TWO has been flagged!");
        m_engine.RunPause();
    }
    EXPECT_EQ(m_screen.m_messages.size(), 2u);
    EXPECT_EQ(g_clocks[1].time, 3000 + 2 * 20);
}

TEST_F(CommandsTest, SwitchWhenEveryoneIsFlagged)
{
    struct Case {
        const char* increment;
        bool bronstein;
        bool endsAllFlagged;
    };
    // The outcome hangs on whether the switch gives clock 1 time. An increment of 3 seconds lifts
    // it from 0 to 30 tenths, so player 1 can go on when clock 2 falls. With no increment it stays
    // at 0, and under Bronstein turnStart, 0 since the fall, caps the gain at nothing.
    for (const Case c : {Case{"3", false, false}, Case{"0", false, true}, Case{"3", true, true}}) {
        NewGame(2, "5", c.increment, c.bronstein);
        m_engine.RunPause();
        g_clocks[2].time = 0;
        g_clocks[2].turnStart = 0;
        g_clocks[1].time = 1;
        Tick();
        ASSERT_EQ(m_engine.m_mode, ModeAllFlagged);
        m_screen.m_messages.clear();

        m_engine.SwitchLeft();
        EXPECT_TRUE(g_clocks[2].running);
        Tick();
        if (c.endsAllFlagged) {
            EXPECT_EQ(m_engine.m_mode, ModeAllFlagged) << c.increment << c.bronstein;
            EXPECT_EQ(m_screen.m_messages.back().caption, "Disaster!");
        } else {
            EXPECT_EQ(m_engine.m_mode, ModePaused);
            EXPECT_EQ(m_engine.m_current, 1);
            EXPECT_EQ(m_screen.m_messages.back().text, "PLAYER TWO has been flagged!");
        }
    }
}

TEST_F(CommandsTest, SelectClock)
{
    NewGame(3, "5", "2");
    m_engine.SelectClock(2); // ready: only chooses who starts
    EXPECT_EQ(m_engine.m_current, 2);
    EXPECT_EQ(RunningCount(), 0);
    EXPECT_EQ(StatusWords(3), (Words{"stopped", "ready", "stopped"}));
    EXPECT_TRUE(m_engine.m_changed);

    m_engine.RunPause();
    Ticks(10);
    // In a running game, selecting a clock ends the turn of the one that runs, increment included:
    // 3010 for clock 2.
    m_engine.SelectClock(3);
    EXPECT_EQ(g_clocks[2].time, 3000 - 10 + 20);
    EXPECT_FALSE(g_clocks[2].running);
    EXPECT_TRUE(g_clocks[3].running);
    EXPECT_EQ(m_engine.m_current, 3);
    EXPECT_EQ(m_screen.m_title, "Zanvik - RUNNING");

    m_screen.Check(IDC_SOUND);
    m_screen.m_beeps.clear();
    m_engine.SelectClock(3); // the current one: nothing, not even a beep
    EXPECT_TRUE(m_screen.m_beeps.empty());

    g_clocks[1].time = 0;
    m_engine.SelectClock(1);
    EXPECT_EQ(m_engine.m_current, 3);
    EXPECT_TRUE(g_clocks[3].running);
    ASSERT_EQ(m_screen.m_messages.size(), 1u);
    EXPECT_EQ(m_screen.m_messages[0].text, "PLAYER ONE is flagged!");
    EXPECT_EQ(m_screen.m_messages[0].caption, "Information");
    EXPECT_EQ(m_screen.m_messages[0].icon, MessageIcon::Information);
    EXPECT_TRUE(m_screen.m_beeps.empty());
}

TEST_F(CommandsTest, NextClockPassesInTurnSkippingClocksWithoutTime)
{
    NewGame(4, "5", "1");
    m_engine.NextClock(); // ready: acts as Run
    EXPECT_EQ(m_engine.m_mode, ModeRunning);
    EXPECT_FALSE(m_engine.m_changed);
    // No tick flags these two clocks; their status words must change with the pass itself. The
    // search goes from 1 over 2 to 3, then from 3 over 4 round to 1.
    g_clocks[2].time = 0;
    g_clocks[2].turnStart = 0;
    g_clocks[4].time = 0;
    g_clocks[4].turnStart = 0;
    m_engine.NextClock();
    EXPECT_EQ(m_engine.m_current, 3);
    EXPECT_EQ(g_clocks[1].time, 3010);
    EXPECT_TRUE(g_clocks[3].running);
    EXPECT_EQ(StatusWords(4), (Words{"waiting", "flagged", "running", "flagged"}));
    m_engine.NextClock();
    EXPECT_EQ(m_engine.m_current, 1);
    EXPECT_EQ(RunningCount(), 1);
    EXPECT_TRUE(m_engine.m_changed);
}

TEST_F(CommandsTest, NextClockWithOnePlayerRunsOn)
{
    NewGame(1, "5", "2");
    m_engine.RunPause();
    Ticks(5);
    // The search comes round to the same player, so one turn is settled and the next begins on
    // clock 1, at 3015.
    m_engine.NextClock();
    EXPECT_EQ(m_engine.m_current, 1);
    EXPECT_TRUE(g_clocks[1].running);
    EXPECT_EQ(g_clocks[1].time, 3000 - 5 + 20);
}

TEST_F(CommandsTest, NextClockWhenNobodyElseHasTime)
{
    NewGame(2);
    m_engine.RunPause();
    g_clocks[2].time = 0;
    g_clocks[2].turnStart = 0;
    // No tick follows, so NextClock itself must find that nobody is left. The game has no
    // increment, which would put time back on clock 1 as its turn ends.
    g_clocks[1].time = 0;
    m_engine.NextClock();
    EXPECT_EQ(m_engine.m_mode, ModeAllFlagged);
    EXPECT_EQ(m_engine.m_current, 0);
    EXPECT_EQ(RunningCount(), 0);
    EXPECT_EQ(m_screen.m_messages.back().caption, "Disaster!");
}

// A switch can leave a clock without time running beside the current one; the next
// clock that starts must end that run, so that only one clock ever counts down.
TEST_F(CommandsTest, NoTwoClocksRunAfterNextFollowsASwitch)
{
    NewGame(2, "5", "2");
    m_engine.RunPause();
    g_clocks[2].time = 0;
    g_clocks[2].turnStart = 0;
    m_engine.SwitchLeft();
    ASSERT_TRUE(g_clocks[2].running);
    // The search starts from clock 1, still current, passes over clock 2 and returns to 1. Clock 2
    // must be stopped all the same, though the turn never reached it.
    m_engine.NextClock();
    EXPECT_EQ(RunningCount(), 1);
    EXPECT_TRUE(g_clocks[1].running);
    EXPECT_EQ(m_engine.m_current, 1);
}

} // namespace
