#include "tests/engine/FakeScreen.h"

#include <gtest/gtest.h>

#include <random>

using namespace std::chrono_literals;

namespace {

// Long random games through every command, checking after each step that the
// clocks stay whole, keep real time and only the running one is woken.
class RandomGameTest : public CGameTest, public ::testing::WithParamInterface<unsigned> {
protected:
    // What each clock should hold, to the nanosecond: what it was given minus the real
    // time it ran.
    static std::chrono::nanoseconds Left(const PlayerClock& clock) { return clock.time * 100ms - clock.carry; }

    void Rebase()
    {
        for (int player = 1; player <= g_maxPlayers; ++player)
            m_expected[player] = Left(g_clocks[player]);
    }

    void RandomSettings()
    {
        m_screen.m_texts[IDC_TIME] = std::to_string(Pick(0, 2));
        m_screen.m_texts[IDC_INC] = std::to_string(Pick(0, 4));
        m_screen.Check(IDC_BRONSTEIN, Pick(0, 1) == 1);
        m_screen.Check(IDC_SOUND, Pick(0, 1) == 1);
    }

    int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_random); }

    void RandomTick()
    {
        std::chrono::nanoseconds step = std::chrono::microseconds(Pick(80000, 120000));
        if (Pick(0, 50) == 0)
            step += std::chrono::milliseconds(Pick(0, 1000));
        for (int player = 1; player <= g_maxPlayers; ++player) {
            if (g_clocks[player].running)
                m_expected[player] -= step;
        }
        Tick(step);
    }

    // Returns whether the step may have started a new game.
    bool RandomCommand()
    {
        // Twelve equal chances: RunPause, NextClock and MarkChanged, the default, get two each,
        // the others one.
        switch (Pick(0, 11)) {
        case 0:
        case 1:
            m_engine.RunPause();
            return false;
        case 2:
            m_engine.SwitchLeft();
            return false;
        case 3:
            m_engine.SwitchRight();
            return false;
        case 4:
            m_engine.SelectClock(Pick(1, m_engine.m_playerCount));
            return false;
        case 5:
        case 6:
            m_engine.NextClock();
            return false;
        case 7:
            RandomSettings();
            if (Pick(0, 1) == 1)
                m_engine.MarkChanged();
            m_engine.ResetGame();
            return true;
        case 8:
            // One in four is Cancel. Otherwise player 0 adds to all clocks and 7 to none, and the
            // amount may be zero.
            if (Pick(0, 3) == 0)
                m_screen.m_moretimeAnswers = {std::nullopt};
            else
                m_screen.m_moretimeAnswers = {MoretimeAnswer{Pick(0, 7), Pick(0, 120)}};
            m_engine.AddTime();
            return false;
        case 9:
            RandomSettings();
            m_screen.m_playersAnswers = {Pick(0, 3) == 0 ? std::optional<int>{} : std::optional<int>{Pick(1, 6)}};
            m_engine.SetPlayers();
            return true;
        default:
            m_engine.MarkChanged();
            return false;
        }
    }

    void CheckInvariants(int step)
    {
        ASSERT_LE(RunningCount(), 1) << step;
        ASSERT_GE(m_engine.m_current, 0);
        ASSERT_LE(m_engine.m_current, g_maxPlayers);
        if (m_engine.m_current == 0) {
            ASSERT_EQ(m_engine.m_mode, ModeAllFlagged) << step;
        }
        // Only the running clock's timer is armed, for its next change of text.
        ASSERT_EQ(m_screen.ArmedIds(), RunningTimers()) << step;
        for (const auto& [id, timer] : m_screen.m_timers) {
            const auto late = timer.due - g_clocks[static_cast<int>(id)].NextTextChange();
            ASSERT_TRUE(late >= 0ms && late < 1ms) << "step " << step << " timer " << id;
        }
        for (int player = 1; player <= g_maxPlayers; ++player) {
            const PlayerClock& clock = g_clocks[player];
            if (!clock.running) {
                ASSERT_EQ(clock.turnStart, clock.time) << "step " << step << " player " << player;
            }
            if (clock.time > 0) {
                ASSERT_EQ(Left(clock), m_expected[player]) << "step " << step << " player " << player;
            }
        }
    }

    std::mt19937 m_random{GetParam()};
    std::array<std::chrono::nanoseconds, g_maxPlayers + 1> m_expected{};
};

TEST_P(RandomGameTest, ClocksStayWholeAndTrue)
{
    RandomSettings();
    NewGame(Pick(1, 6), m_screen.m_texts[IDC_TIME], m_screen.m_texts[IDC_INC]);
    Rebase();
    for (int step = 0; step < 20000; ++step) {
        std::array<std::chrono::nanoseconds, g_maxPlayers + 1> before{};
        for (int player = 1; player <= g_maxPlayers; ++player)
            before[player] = Left(g_clocks[player]);

        if (Pick(0, 2) == 0) {
            const bool newGame = RandomCommand();
            // A command takes no time, so whatever it changed was given or taken by the rules.
            for (int player = 1; player <= g_maxPlayers; ++player)
                m_expected[player] += Left(g_clocks[player]) - before[player];
            if (newGame && m_engine.m_mode == ModeReady && !m_engine.m_changed)
                Rebase();
        } else {
            RandomTick();
        }
        // A clock that has run out owes nothing more; what it is given next starts afresh.
        for (int player = 1; player <= g_maxPlayers; ++player) {
            if (g_clocks[player].time <= 0)
                m_expected[player] = Left(g_clocks[player]);
        }
        CheckInvariants(step);
        if (HasFatalFailure())
            return;
    }
}

// Each value seeds its own game, so a failure can be replayed by running that one case.
INSTANTIATE_TEST_SUITE_P(Seeds, RandomGameTest, ::testing::Values(1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u));

} // namespace
