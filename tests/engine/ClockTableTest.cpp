/*
 * Checks the clock arithmetic beneath the engine's commands: settling a turn, charging elapsed
 * time, pausing, resuming and freezing the table, and adding with limits. The tests write g_clocks
 * and m_current directly, move the fake time by hand and read the fields back. Times are in tenths
 * of a second and increments in whole seconds, so 3000 is five minutes and an increment of 3 adds
 * 30.
 */
#include "tests/engine/FakeScreen.h"

#include <gtest/gtest.h>

#include <ostream>

#include <limits>

using namespace std::chrono_literals;

namespace {

class PrimitivesTest : public CGameTest {};

struct IncrementCase {
    bool bronstein;
    std::int32_t increment;
    std::int32_t timeLeft;
    std::int32_t expected;
};

void PrintTo(const IncrementCase& c, std::ostream* os)
{
    *os << (c.bronstein ? "Bronstein " : "plain ") << c.increment << " s, " << c.timeLeft << " left";
}

class SettleTurnTest : public CGameTest, public ::testing::WithParamInterface<IncrementCase> {};

// turnStart 600 (1:00) and an increment of 3 s: a long turn gains the full increment
// either way, a short one is held at the turn's starting time with Bronstein.
TEST_P(SettleTurnTest, SettlesTheTurn)
{
    const IncrementCase& c = GetParam();
    PlayerClock& clock = g_clocks[1];
    clock.turnStart = 600;
    clock.time = c.timeLeft;
    clock.increment = c.increment;
    TimeControlSettings settings;
    settings.mode = c.bronstein ? TimingMode::Bronstein : TimingMode::Increment;
    clock.control = MakeTimeControl(settings);
    m_engine.m_current = 1;
    m_engine.SettleCurrentTurn(m_time.Now());
    EXPECT_EQ(clock.time, c.expected);
    // Settling changes the time left only; the start of the turn, which caps a Bronstein gain,
    // stays put.
    EXPECT_EQ(clock.turnStart, 600);
}

// With 550 left both modes give 550 + 30 = 580. With 590 left the plain increment gives 620, while
// Bronstein stops at the 600 the turn began with. A time of -20 still gains its 30 and ends at 10.
// The largest increment, turned into tenths, no longer fits 32 bits, so the result stays at the
// maximum.
INSTANTIATE_TEST_SUITE_P(Turns, SettleTurnTest,
    ::testing::Values(IncrementCase{false, 3, 550, 580}, IncrementCase{true, 3, 550, 580},
        IncrementCase{false, 3, 590, 620}, IncrementCase{true, 3, 590, 600}, IncrementCase{true, 0, 590, 590},
        IncrementCase{false, 0, 590, 590}, IncrementCase{false, 3, 0, 30}, IncrementCase{false, 3, -20, 10},
        IncrementCase{false, std::numeric_limits<std::int32_t>::max(), 590, std::numeric_limits<std::int32_t>::max()}));

TEST_F(PrimitivesTest, WithoutCurrentClockNothingChanges)
{
    // Zero stands for no current clock. The increment on clock 1 would show up in its time if
    // settling fell back to that clock.
    m_engine.m_current = 0;
    g_clocks[1].increment = 5;
    const CClockTable before = g_clocks;
    m_engine.StartCurrent(m_time.Now());
    m_engine.SettleCurrentTurn(m_time.Now());
    m_engine.StopCurrent(m_time.Now());
    EXPECT_FALSE(m_engine.IsCurrentFlagged());
    for (int player = 1; player <= g_maxPlayers; ++player) {
        EXPECT_EQ(g_clocks[player].time, before[player].time);
        EXPECT_EQ(g_clocks[player].running, before[player].running);
        EXPECT_EQ(g_clocks[player].state, before[player].state);
    }
}

TEST_F(PrimitivesTest, FlaggedAtZeroAndBelow)
{
    m_engine.m_current = 2;
    // The limit lies between 1 and 0: a single tenth left is not flagged yet.
    for (const std::int32_t time : {1, 0, -1, -3000}) {
        g_clocks[2].time = time;
        EXPECT_EQ(m_engine.IsCurrentFlagged(), time <= 0) << time;
    }
}

TEST_F(PrimitivesTest, InitialTable)
{
    // A table of its own, not g_clocks, so nothing the fixture has set can hide a wrong default.
    const CClockTable table;
    for (int player = 1; player <= g_maxPlayers; ++player) {
        EXPECT_EQ(table[player].time, 3000);
        EXPECT_EQ(table[player].turnStart, 3000);
        EXPECT_EQ(table[player].increment, 0);
        EXPECT_FALSE(table[player].running);
        EXPECT_EQ(table[player].control, nullptr);
        EXPECT_EQ(table[player].state, Stopped);
        EXPECT_EQ(table[player].switchKey, player == 1 ? 27 : player == 2 ? 107 : 0);
    }
}

TEST_F(PrimitivesTest, PauseThenResumeBringsBackTheSameClocks)
{
    m_engine.m_current = 3;
    for (int player = 1; player <= g_maxPlayers; ++player)
        g_clocks[player].state = Waiting;
    m_engine.StartCurrent(m_time.Now());
    // Set after the start, to show that neither pausing nor resuming takes a flag away.
    g_clocks[5].state = Flagged;
    m_time.Advance(1234ms);

    g_clocks.PauseAll(m_time.Now());
    EXPECT_EQ(RunningCount(), 0);
    // The clock that ran becomes Ready and the waiting ones Stopped, which is how ResumeAll()
    // knows the one to start again.
    EXPECT_EQ(g_clocks[3].state, Ready);
    // 1234 ms hold 12 full tenths; the remaining 34 ms are kept for the next run.
    EXPECT_EQ(g_clocks[3].time, 3000 - 12);
    EXPECT_EQ(g_clocks[3].turnStart, 3000 - 12); // the time at the pause
    EXPECT_EQ(g_clocks[1].state, Stopped);
    EXPECT_EQ(g_clocks[6].state, Stopped); // clocks above the player count alike
    EXPECT_EQ(g_clocks[5].state, Flagged);

    g_clocks.ResumeAll(m_time.Now());
    EXPECT_TRUE(g_clocks[3].running);
    EXPECT_EQ(g_clocks[3].state, Running);
    EXPECT_EQ(RunningCount(), 1);
    EXPECT_EQ(g_clocks[1].state, Waiting);
    EXPECT_EQ(g_clocks[5].state, Flagged);

    // The 34 ms left over from the first run count in the second.
    m_time.Advance(66ms);
    // 34 + 66 ms make one more full tenth, so 2988 drops to 2987. Without the kept part, 66 ms
    // would take nothing off.
    g_clocks.FreezeAll(m_time.Now());
    EXPECT_EQ(g_clocks[3].time, 3000 - 13);
}

TEST_F(PrimitivesTest, FreezeStopsEverythingAndWaits)
{
    m_engine.m_current = 2;
    m_engine.StartCurrent(m_time.Now());
    m_time.Advance(500ms);
    // Unlike PauseAll(), this leaves the clock that ran Waiting like the others, so no state marks
    // it for a resume. The 500 ms it ran are charged first: 3000 - 5 = 2995.
    g_clocks.FreezeAll(m_time.Now());
    EXPECT_EQ(RunningCount(), 0);
    for (int player = 1; player <= g_maxPlayers; ++player) {
        EXPECT_EQ(g_clocks[player].state, Waiting);
        EXPECT_EQ(g_clocks[player].turnStart, g_clocks[player].time);
    }
    EXPECT_EQ(g_clocks[2].time, 2995);
}

TEST_F(PrimitivesTest, ChargingNeverGoesBelowZero)
{
    PlayerClock& clock = g_clocks[1];
    clock.time = 3;
    clock.Start(m_time.Now());
    m_time.Advance(10s);
    clock.Charge(m_time.Now());
    // Ten seconds are 100 tenths, far more than the 3 left, yet the charge stops at zero.
    EXPECT_EQ(clock.time, 0);
    clock.time = -5;
    m_time.Advance(10s);
    clock.Charge(m_time.Now());
    // A time already below zero is left as it is, neither lowered further nor raised to zero.
    EXPECT_EQ(clock.time, -5);
}

TEST(SaturatingAddTest, StopsAtTheLimits)
{
    constexpr std::int32_t highest = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t lowest = std::numeric_limits<std::int32_t>::min();
    EXPECT_EQ(SaturatingAdd(5, 7), 12);
    EXPECT_EQ(SaturatingAdd(highest - 1, 1), highest);
    EXPECT_EQ(SaturatingAdd(highest, 1), highest);
    // The second operand has 64 bits, and here the plain sum would overflow even those, so the
    // limits have to be tested before adding. The case of -1 and the lowest 64-bit value is its
    // mirror image.
    EXPECT_EQ(SaturatingAdd(1, std::numeric_limits<std::int64_t>::max()), highest);
    EXPECT_EQ(SaturatingAdd(lowest, -1), lowest);
    EXPECT_EQ(SaturatingAdd(-1, std::numeric_limits<std::int64_t>::min()), lowest);
    EXPECT_EQ(SaturatingAdd(highest, std::numeric_limits<std::int64_t>::min()), lowest);
}

} // namespace
