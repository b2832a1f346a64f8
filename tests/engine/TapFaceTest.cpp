#include "tests/engine/FakeScreen.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

using namespace std::chrono_literals;

namespace {

constexpr std::chrono::nanoseconds g_tenth = 100ms;

// How the game stands when a face is tapped.
enum class Stage { Ready, Running, Paused, AfterFlag, AllFlagged };

struct TapCase {
    const char* name;
    int players;
    Stage stage;
    // Passes made with Next after the start, while running: whose clock then runs.
    int passesBefore;
    int tapped;
    // The player the move passes to; 0 when the tap does nothing.
    int passesTo;
};

void PrintTo(const TapCase& row, std::ostream* os)
{
    *os << row.name;
}

const TapCase g_tapCases[] = {
    {"RunningFaceOfTwo", 2, Stage::Running, 0, 1, 2},
    {"RunningFaceOfTwoAfterAPass", 2, Stage::Running, 1, 2, 1},
    {"WaitingFaceOfTwo", 2, Stage::Running, 0, 2, 0},
    {"RunningFaceOfThree", 3, Stage::Running, 1, 2, 3},
    {"LastFaceOfThreeWrapsRound", 3, Stage::Running, 2, 3, 1},
    {"WaitingFaceOfThree", 3, Stage::Running, 1, 3, 0},
    {"FaceOutOfPlay", 2, Stage::Running, 0, 3, 0},
    {"ReadyFaceWhileReady", 2, Stage::Ready, 0, 1, 0},
    {"OtherFaceWhileReady", 2, Stage::Ready, 0, 2, 0},
    {"ReadyFaceWhilePaused", 2, Stage::Paused, 0, 1, 0},
    {"OtherFaceWhilePaused", 2, Stage::Paused, 0, 2, 0},
    {"NextFaceAfterAFlag", 3, Stage::AfterFlag, 0, 2, 0},
    {"FlaggedFaceAfterAFlag", 3, Stage::AfterFlag, 0, 1, 0},
    {"FaceWhenAllAreFlagged", 1, Stage::AllFlagged, 0, 1, 0},
};

// What a tap could change: every clock, the mode and what the window was told.
struct GameSnapshot {
    struct Clock {
        std::int32_t time;
        std::int32_t turnStart;
        bool running;
        ClockState state;
        TimePoint chargedAt;
        std::chrono::nanoseconds carry;
        std::int32_t moves;
        bool operator==(const Clock&) const = default;
    };
    std::vector<Clock> clocks;
    std::int32_t current;
    RunMode mode;
    std::size_t writes;
    std::size_t beeps;
    std::size_t messages;
    std::size_t focused;
    std::string title;
    bool operator==(const GameSnapshot&) const = default;
};

// Each game on a 5 minute clock with a 2 second increment; the window takes 3 ms for
// each thing it is told, as a real one takes its while it draws.
class TapFaceTest : public CGameTest, public ::testing::WithParamInterface<TapCase> {
protected:
    void Reach(const TapCase& row)
    {
        NewGame(row.players, "5", "2");
        switch (row.stage) {
        case Stage::Ready:
            break;
        case Stage::Running:
            m_engine.RunPause();
            for (int pass = 0; pass < row.passesBefore; ++pass) {
                m_time.Advance(700ms);
                m_engine.NextClock();
            }
            break;
        case Stage::Paused:
            m_engine.RunPause();
            m_time.Advance(700ms);
            m_engine.RunPause();
            break;
        case Stage::AfterFlag:
        case Stage::AllFlagged:
            m_engine.RunPause();
            g_clocks[1].time = 1;
            Tick();
            break;
        }
        ASSERT_EQ(m_engine.m_mode == ModeAllFlagged, row.stage == Stage::AllFlagged);
        m_screen.m_whileDrawing = [this] { m_time.Advance(3ms); };
        // The player thinks a while before the tap, the timers left unfired: what is
        // charged is the time gone, not the ticks seen.
        m_time.Advance(1234567us);
    }

    GameSnapshot Snapshot() const
    {
        GameSnapshot shot{{}, m_engine.m_current, m_engine.m_mode, m_screen.m_writes.size(), m_screen.m_beeps.size(),
            m_screen.m_messages.size(), m_screen.m_focused.size(), m_screen.m_title};
        for (int player = 1; player <= g_maxPlayers; ++player) {
            const PlayerClock& c = g_clocks[player];
            shot.clocks.push_back({c.time, c.turnStart, c.running, c.state, c.chargedAt, c.carry, c.moves});
        }
        return shot;
    }

    // The time a clock has left to the nanosecond: its whole tenths less what it owes.
    static std::chrono::nanoseconds Left(const GameSnapshot::Clock& clock) { return clock.time * g_tenth - clock.carry; }
};

TEST_P(TapFaceTest, OnlyTheRunningFaceEndsTheTurn)
{
    const TapCase& row = GetParam();
    Reach(row);
    const GameSnapshot before = Snapshot();
    const TimePoint tappedAt = m_time.Now();
    m_engine.TapFace(row.tapped);

    if (row.passesTo == 0) {
        EXPECT_EQ(Snapshot(), before) << "the tap changed the game";
        EXPECT_EQ(m_time.Now(), tappedAt) << "the tap told the window something";
        return;
    }
    const auto& ender = before.clocks[static_cast<std::size_t>(row.tapped - 1)];
    const PlayerClock& ended = g_clocks[row.tapped];
    const PlayerClock& next = g_clocks[row.passesTo];
    EXPECT_EQ(m_engine.m_mode, ModeRunning);
    EXPECT_EQ(m_engine.m_current, row.passesTo);
    EXPECT_FALSE(ended.running);
    EXPECT_EQ(RunningCount(), 1);
    EXPECT_TRUE(next.running);
    // Charged to the instant of the tap, however long the window then takes to show it:
    // the time played since the turn began, to the nanosecond, and the increment.
    EXPECT_EQ(ended.time * g_tenth - ended.carry, Left(ender) - (tappedAt - ender.chargedAt) + 2s);
    EXPECT_EQ(ended.moves, ender.moves + 1);
    EXPECT_EQ(next.chargedAt, tappedAt);
    EXPECT_GT(m_time.Now(), tappedAt);
    EXPECT_EQ(Status(row.tapped), "waiting");
    EXPECT_EQ(Status(row.passesTo), "running");
}

INSTANTIATE_TEST_SUITE_P(Cases, TapFaceTest, ::testing::ValuesIn(g_tapCases),
    [](const auto& row) { return std::string(row.param.name); });

} // namespace
