/*
 * Checks how ticks turn real time into clock time, and what follows when a clock runs out. The
 * tests start a game, move the fake time and call the tick, either through Tick or directly by
 * clock number, then read the clock table and the recorded screen. When a clock reaches zero, the
 * engine stops it, looks for the next player with time and shows a message, with the game paused
 * or, if nobody is left, at its end.
 */
#include "tests/engine/FakeScreen.h"

#include <gtest/gtest.h>

#include <random>

using namespace std::chrono_literals;

namespace {

class CountdownTest : public CGameTest {
protected:
    void StartRunning(int players, const std::string& minutes = "5")
    {
        NewGame(players, minutes);
        m_engine.RunPause();
        m_screen.m_beeps.clear();
    }
};

TEST_F(CountdownTest, TickOfAClockThatDoesNotRunChangesNothing)
{
    NewGame(2);
    const std::size_t writes = m_screen.m_writes.size();
    Tick(10s);
    EXPECT_EQ(m_engine.m_mode, ModeReady);
    EXPECT_EQ(g_clocks[1].time, 3000);
    EXPECT_EQ(m_screen.m_writes.size(), writes);
}

TEST_F(CountdownTest, EachTickTakesOffTheTimeReallyGone)
{
    StartRunning(2);
    Ticks(10);
    EXPECT_EQ(g_clocks[1].time, 2990);
    EXPECT_EQ(g_clocks[2].time, 3000);
    // A tick that comes late takes off everything since the last one; an early one may take nothing.
    Tick(1s);
    EXPECT_EQ(g_clocks[1].time, 2980);
    // 80 ms do not make a tenth, so nothing comes off yet, but they must be kept: the third step
    // brings them to 120 ms, which takes one.
    Tick(40ms);
    Tick(40ms);
    EXPECT_EQ(g_clocks[1].time, 2980);
    Tick(40ms);
    EXPECT_EQ(g_clocks[1].time, 2979);
}

TEST_F(CountdownTest, DisplayIsWrittenOnlyWhenItsTextChanges)
{
    StartRunning(2);
    const auto writesOfDisplay = [this] {
        return std::count(m_screen.m_writes.begin(), m_screen.m_writes.end(), IDC_DISPLAY1);
    };
    const auto before = writesOfDisplay();
    // From 2999 down to 2990 the text stays 4:59, so nine of the ten ticks write nothing.
    Ticks(10);
    EXPECT_EQ(writesOfDisplay() - before, 1); // 5:00 to 4:59 once
    EXPECT_EQ(Display(1), "4:59");

    g_clocks[1].time = 100; // the last ten seconds show every tenth
    Ticks(3);
    EXPECT_EQ(Display(1), "0:09.7");
}

TEST_F(CountdownTest, OneTenthLeftFallsOnTheNextTick)
{
    StartRunning(2);
    g_clocks[1].time = 1;
    Tick();
    EXPECT_EQ(g_clocks[1].time, 0);
    EXPECT_EQ(Display(1), "0:00.0");
    EXPECT_FALSE(g_clocks[1].running);
    EXPECT_EQ(g_clocks[1].turnStart, 0);
    EXPECT_EQ(m_engine.m_mode, ModePaused);
    EXPECT_EQ(m_engine.m_current, 2);
    EXPECT_EQ(StatusWords(2), (std::vector<std::string>{"flagged", "ready"}));
    EXPECT_EQ(m_screen.m_title, "Zanvik - PAUSED");
    EXPECT_EQ(m_screen.ControlText(IDC_RUN), "Un&pause");
    ASSERT_EQ(m_screen.m_messages.size(), 1u);
    EXPECT_EQ(m_screen.m_messages[0].text, "PLAYER ONE has been flagged!");
    EXPECT_EQ(m_screen.m_messages[0].caption, "Player 1 Time Over");
    EXPECT_EQ(m_screen.m_messages[0].icon, MessageIcon::Warning);
    EXPECT_TRUE(m_screen.m_beeps.empty());
}

TEST_F(CountdownTest, ClockAlreadyAtZeroFallsWithoutGoingBelow)
{
    StartRunning(2);
    // Below zero already, the clock must fall without another tenth coming off, and turnStart
    // takes the same -5.
    g_clocks[1].time = -5;
    Tick();
    EXPECT_EQ(g_clocks[1].time, -5);
    EXPECT_EQ(g_clocks[1].turnStart, -5);
    EXPECT_EQ(m_engine.m_mode, ModePaused);
}

TEST_F(CountdownTest, OnePlayerFlagFallIsADisaster)
{
    StartRunning(1);
    g_clocks[1].time = 1;
    Tick();
    // 0 stands for no current clock. The status words of all six places turn to flagged, though
    // one player takes part.
    EXPECT_EQ(m_engine.m_current, 0);
    EXPECT_EQ(m_engine.m_mode, ModeAllFlagged);
    EXPECT_EQ(StatusWords(), std::vector<std::string>(6, "flagged"));
    EXPECT_EQ(m_screen.m_title, "Zanvik - EVERYONE IS FLAGGED!");
    ASSERT_EQ(m_screen.m_messages.size(), 1u); // no "has been flagged!" after it
    EXPECT_EQ(m_screen.m_messages[0].text,
        "Everyone is flagged, we cannot continue! Your only option now is RESET.");
    EXPECT_EQ(m_screen.m_messages[0].caption, "Disaster!");
    EXPECT_EQ(m_screen.m_messages[0].icon, MessageIcon::Error);
}

TEST_F(CountdownTest, ThreePlayersSkipTheClockWithoutTime)
{
    StartRunning(3);
    m_engine.NextClock(); // clock 2 on move
    g_clocks[3].time = 0;
    g_clocks[2].time = 1;
    // The name goes into the text as it is, so an empty one leaves the leading blank; the caption
    // goes by the player's number.
    m_screen.m_texts[IDC_NAME2] = "";
    std::vector<std::string> wordsWhileMessage;
    // Reading the words from inside the message proves that the next player was chosen and the
    // screen updated before it opened.
    m_screen.m_whileMessage = [&] { wordsWhileMessage = StatusWords(3); };
    Tick();
    EXPECT_EQ(m_engine.m_current, 1);
    EXPECT_EQ(wordsWhileMessage, (std::vector<std::string>{"ready", "flagged", "flagged"}));
    ASSERT_EQ(m_screen.m_messages.size(), 1u);
    EXPECT_EQ(m_screen.m_messages[0].text, " has been flagged!");
    EXPECT_EQ(m_screen.m_messages[0].caption, "Player 2 Time Over");
}

TEST_F(CountdownTest, TicksWhileTheFlagMessageIsOpenServeNoClock)
{
    StartRunning(2);
    g_clocks[1].time = 1;
    // Time goes on behind the open message. Clock 2 is current by then but must not start until
    // someone resumes, so it keeps its 3000.
    m_screen.m_whileMessage = [this] { Ticks(20); };
    Tick();
    EXPECT_EQ(RunningCount(), 0);
    EXPECT_EQ(g_clocks[2].time, 3000);
    EXPECT_EQ(m_engine.m_mode, ModePaused);
}

TEST_F(CountdownTest, OnlyItsOwnTimerServesAClock)
{
    StartRunning(2);
    m_time.Advance(1s);
    // Neither the number of a clock at rest nor one outside the table may use up the second gone
    // by; the tick for clock 1 still takes all 10 tenths.
    m_engine.TickClock(2);
    m_engine.TickClock(99);
    EXPECT_EQ(g_clocks[1].time, 3000);
    m_engine.TickClock(1);
    EXPECT_EQ(g_clocks[1].time, 2990);
}

// Whatever the ticks do, the clock shows the real time left: a 94 ms timer that took a
// tenth per tick would lose 6% here, and delayed ticks would simply be lost.
TEST_F(CountdownTest, KeepsRealTimeWithJitteredAndDelayedTicks)
{
    StartRunning(2);
    // The fixed seed makes each run alike. Odd microseconds and 900 ms delays spoil any even
    // rhythm, yet even at 120 ms a step the total stays near 259 seconds, below the 300 on the
    // clock, so no flag falls. Comparing at each step catches a drift of a single tenth.
    std::mt19937 random(7);
    std::uniform_int_distribution<int> jitter(80, 120);
    std::chrono::nanoseconds elapsed{0};
    for (int i = 0; i < 2000; ++i) {
        std::chrono::nanoseconds step = std::chrono::milliseconds(jitter(random)) + std::chrono::microseconds(i % 7);
        if (i % 97 == 0)
            step += 900ms;
        Tick(step);
        elapsed += step;
        const auto trueLeft = 3000 - elapsed / 100ms;
        ASSERT_EQ(g_clocks[1].time, trueLeft) << i;
    }
}

TEST_F(CountdownTest, FlagFallStartsTheSearchAfterTheCurrentClock)
{
    // Two players, clock 2 out of time but started by a switch while clock 1 stays current.
    StartRunning(2);
    m_engine.SwitchLeft();
    m_engine.SwitchRight(); // clock 1 current again
    ASSERT_EQ(m_engine.m_current, 1);
    g_clocks[2].time = 0;
    g_clocks[2].turnStart = 0;
    m_engine.SwitchLeft(); // clock 2 without time starts; clock 1 stays current
    EXPECT_EQ(m_engine.m_current, 1);
    EXPECT_TRUE(g_clocks[2].running);
    // The clock that falls is not the current one: the message must name player 2, while the turn
    // stays with player 1.
    Tick();
    EXPECT_FALSE(g_clocks[2].running);
    EXPECT_EQ(m_engine.m_current, 1); // candidates 2, then 1
    EXPECT_EQ(m_engine.m_mode, ModePaused);
    ASSERT_EQ(m_screen.m_messages.size(), 1u);
    EXPECT_EQ(m_screen.m_messages[0].caption, "Player 2 Time Over");
}

} // namespace
