#include "tests/engine/FakeScreen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <ostream>
#include <random>
#include <string>
#include <tuple>

using namespace std::chrono_literals;

namespace {

using Nanoseconds = std::chrono::nanoseconds;

constexpr Nanoseconds g_tenth = 100ms;
constexpr int g_movesEach = 3000;

// A control to play, and how long a player thinks at most.
struct ModelGame {
    const char* name;
    int players;
    TimeControlSettings settings;
    Nanoseconds longestThink;
};

TimeControlSettings Settings(TimingMode mode, std::array<TimeStage, g_maxStages> stages)
{
    TimeControlSettings settings;
    settings.mode = mode;
    settings.stages = stages;
    return settings;
}

TimeControlSettings Overtime(TimingMode mode, std::int32_t mainTenths, std::int32_t count, std::int32_t periodTenths)
{
    TimeControlSettings settings = Settings(mode, {TimeStage{0, mainTenths, 0}});
    settings.overtimeCount = count;
    settings.overtimeTenths = periodTenths;
    return settings;
}

TimeControlSettings Odds(TimingMode mode, std::array<PlayerOdds, g_maxPlayers> odds)
{
    TimeControlSettings settings = Settings(mode, {TimeStage{0, 3000, 2}});
    settings.odds = true;
    settings.playerOdds = odds;
    return settings;
}

const ModelGame g_games[] = {
    {"Increment", 2, Settings(TimingMode::Increment, {TimeStage{0, 1800, 2}}), 4s},
    {"IncrementStages", 3,
        Settings(TimingMode::Increment, {TimeStage{7, 600, 1}, TimeStage{11, 300, 3}, TimeStage{0, 600, 2}}), 4s},
    {"Bronstein", 2, Settings(TimingMode::Bronstein, {TimeStage{0, 6000, 3}}), 4s},
    {"BronsteinOdds", 3, Odds(TimingMode::Bronstein, {PlayerOdds{6000, 3}, PlayerOdds{3000, 5}, PlayerOdds{4500, 1}}),
        5s},
    {"SimpleDelay", 2, Settings(TimingMode::SimpleDelay, {TimeStage{0, 6000, 5}}), 6s},
    {"SimpleDelayStages", 3,
        Settings(TimingMode::SimpleDelay, {TimeStage{5, 3000, 2}, TimeStage{0, 3000, 4}}), 5s},
    {"Hourglass", 2, Settings(TimingMode::Hourglass, {TimeStage{0, 600, 0}}), 3s},
    {"Hourglass3", 3, Settings(TimingMode::Hourglass, {TimeStage{0, 600, 0}}), 3s},
    {"ByoYomi", 2, Overtime(TimingMode::ByoYomi, 600, 5, 300), 35s},
    {"Canadian", 2, Overtime(TimingMode::Canadian, 600, 5, 300), 9s},
};

// How the clocks are woken between two passes: not at all, when the timer they armed
// comes due, or at any instant, early or late.
enum class Wakes { None, AtTimers, AtRandom };

std::string RowName(const std::tuple<ModelGame, Wakes>& row)
{
    static const char* const wakeNames[] = {"NoWakes", "WakesAtTimers", "WakesAtRandom"};
    return std::string(std::get<0>(row).name) + wakeNames[static_cast<int>(std::get<1>(row))];
}

void PrintTo(const std::tuple<ModelGame, Wakes>& row, std::ostream* os)
{
    *os << RowName(row);
}

// The rules of each control, in real time and on their own: what a player has left
// after each move of the game.
class CRulesModel {
public:
    CRulesModel(const TimeControlSettings& settings, int players) : m_settings(settings), m_players(players)
    {
        for (int player = 1; player <= players; ++player) {
            Player& mine = m_clocks[Slot(player)];
            const bool odds = settings.odds;
            mine.left = (odds ? settings.playerOdds[Slot(player)].tenths : settings.stages[0].tenths) * g_tenth;
            mine.seconds = odds ? settings.playerOdds[Slot(player)].seconds : settings.stages[0].seconds;
            mine.periods = settings.overtimeCount;
        }
    }

    Nanoseconds Left(int player) const { return m_clocks[Slot(player)].left; }

    // How long the player may think and still keep some time whatever comes next.
    Nanoseconds Spare(int player) const
    {
        const Player& mine = m_clocks[Slot(player)];
        const Nanoseconds period = m_settings.overtimeTenths * g_tenth;
        switch (m_settings.mode) {
        case TimingMode::SimpleDelay:
            return mine.left + mine.seconds * 1s;
        case TimingMode::ByoYomi:
            return mine.left + (mine.overtime ? mine.periods - 1 : mine.periods) * period;
        case TimingMode::Canadian:
            return mine.overtime ? mine.left : mine.left + period;
        default:
            return mine.left;
        }
    }

    // The player thinks for `used`, then moves and hands the move to `next`.
    void Move(int player, Nanoseconds used, int next)
    {
        Player& mine = m_clocks[Slot(player)];
        const Nanoseconds period = m_settings.overtimeTenths * g_tenth;
        switch (m_settings.mode) {
        case TimingMode::Increment:
            mine.left += mine.seconds * 1s - used;
            break;
        case TimingMode::Bronstein:
            mine.left += std::min<Nanoseconds>(mine.seconds * 1s, used) - used;
            break;
        case TimingMode::SimpleDelay:
            mine.left -= std::max<Nanoseconds>(used - mine.seconds * 1s, 0ns);
            break;
        case TimingMode::Hourglass:
            mine.left -= used;
            m_clocks[Slot(next)].left += used;
            break;
        case TimingMode::ByoYomi:
            if (!mine.overtime && used >= mine.left) {
                used -= mine.left;
                mine.overtime = true;
                mine.left = period;
            }
            while (mine.overtime && used >= mine.left) {
                used -= mine.left;
                --mine.periods;
                mine.left = period;
            }
            mine.left -= used;
            if (mine.overtime)
                mine.left = period;
            break;
        case TimingMode::Canadian:
            if (!mine.overtime && used >= mine.left) {
                used -= mine.left;
                mine.overtime = true;
                mine.periods = m_settings.overtimeCount;
                mine.left = period;
            }
            mine.left -= used;
            if (mine.overtime && --mine.periods == 0) {
                mine.periods = m_settings.overtimeCount;
                mine.left = period;
            }
            break;
        }
        ++mine.moves;
        // A stage's moves made, the next stage's time comes and its seconds count.
        int movesBefore = 0;
        for (std::size_t stage = 0; stage + 1 < g_maxStages && RowOf(m_settings.mode).stages; ++stage) {
            movesBefore += m_settings.stages[stage].moves;
            if (m_settings.stages[stage].moves == 0)
                break;
            if (mine.moves == movesBefore) {
                mine.left += m_settings.stages[stage + 1].tenths * g_tenth;
                mine.seconds = m_settings.stages[stage + 1].seconds;
            }
        }
    }

private:
    struct Player {
        Nanoseconds left{0};
        std::int32_t seconds = 0;
        int moves = 0;
        bool overtime = false;
        int periods = 0;
    };
    static std::size_t Slot(int player) { return static_cast<std::size_t>(player - 1); }

    TimeControlSettings m_settings;
    int m_players;
    std::array<Player, g_maxPlayers> m_clocks{};
};

// Games on fake time, the clocks woken or not between the passes.
class ModelGameTest : public CGameTest {
protected:
    static Nanoseconds Held(const PlayerClock& clock) { return clock.time * g_tenth - clock.carry; }

    // The time runs on for `span`, the clocks woken as `wakes` says.
    void Think(Nanoseconds span, Wakes wakes)
    {
        const TimePoint end = m_time.Now() + span;
        if (wakes == Wakes::AtTimers) {
            for (;;) {
                const auto& timers = m_screen.m_timers;
                const auto first = std::min_element(timers.begin(), timers.end(),
                    [](const auto& a, const auto& b) { return a.second.due < b.second.due; });
                if (first == timers.end() || first->second.due > end)
                    break;
                FireNextTimer();
            }
        } else if (wakes == Wakes::AtRandom) {
            for (;;) {
                const Nanoseconds step{std::uniform_int_distribution<std::int64_t>(1, 170'000'000)(m_random)};
                if (m_time.Now() + step > end)
                    break;
                Tick(step);
            }
        }
        m_time.Advance(end - m_time.Now());
    }

    // Passes the move from the current player in one of the ways a player can; returns
    // who has it now.
    int Pass(int players)
    {
        const int mover = m_engine.m_current;
        switch (std::uniform_int_distribution<int>(0, 3)(m_random)) {
        case 0:
            if (players == 2) {
                if (mover == 1)
                    m_engine.SwitchLeft();
                else
                    m_engine.SwitchRight();
                break;
            }
            [[fallthrough]];
        case 1:
            m_engine.NextClock();
            break;
        case 2: {
            const int other = std::uniform_int_distribution<int>(1, players - 1)(m_random);
            m_engine.SelectClock(other >= mover ? other + 1 : other);
            break;
        }
        default:
            m_engine.TapFace(mover);
            break;
        }
        return m_engine.m_current;
    }

    std::mt19937 m_random{27};
};

// Long games, every pass of the move in turn, against the model: after every move each
// clock that waits holds what the rules leave it, to the millisecond, and shows it.
class RulesModelTest : public ModelGameTest, public ::testing::WithParamInterface<std::tuple<ModelGame, Wakes>> {};

TEST_P(RulesModelTest, EveryMoveLeavesWhatTheRulesLeave)
{
    const auto& [game, wakes] = GetParam();
    m_engine.m_playerCount = game.players;
    m_engine.UseTimeControl(game.settings, "");
    CRulesModel model(game.settings, game.players);
    m_engine.RunPause();
    ASSERT_EQ(m_engine.m_mode, ModeRunning);
    for (int move = 0; move < g_movesEach * game.players; ++move) {
        const int mover = m_engine.m_current;
        // Think times of any nanosecond, never whole tenths but by chance, and short
        // enough near the end of a player's time that no flag falls.
        const Nanoseconds longest = std::min(game.longestThink, model.Spare(mover) - 200ms);
        const Nanoseconds used{std::uniform_int_distribution<std::int64_t>(0, std::max(longest, 0ns).count())(m_random)};
        Think(used, wakes);
        const int next = Pass(game.players);
        ASSERT_NE(next, mover) << "move " << move;
        model.Move(mover, used, next);
        for (int player = 1; player <= game.players; ++player) {
            if (player == next)
                continue;
            const Nanoseconds held = Held(g_clocks[player]);
            const Nanoseconds rules = model.Left(player);
            ASSERT_LT(std::chrono::abs(held - rules), 1ms)
                << "move " << move << " player " << player << ": " << held.count() << " ns, the rules "
                << rules.count();
            ASSERT_EQ(Display(player), FormatTime(g_clocks[player].time)) << "move " << move;
        }
    }
    EXPECT_TRUE(m_screen.m_messages.empty()) << m_screen.m_messages.front().text;
}

// One player's three moves 5.07, 2.03 and 5.07 s, the other's instant: the part of a
// tenth over the delay or the refund is owed, move after move, with or without ticks.
struct ThreeMovesCase {
    const char* name;
    TimingMode mode;
    Wakes wakes;
    Nanoseconds left;
};

class ThreeMovesTest : public ModelGameTest {};

TEST_F(ThreeMovesTest, OweWhatTheRulesSay)
{
    for (const ThreeMovesCase& c : {
             ThreeMovesCase{"delay, passes alone", TimingMode::SimpleDelay, Wakes::None, 599860ms},
             ThreeMovesCase{"delay, ticks between", TimingMode::SimpleDelay, Wakes::AtTimers, 599860ms},
             ThreeMovesCase{"Bronstein, passes alone", TimingMode::Bronstein, Wakes::None, 599860ms},
             ThreeMovesCase{"Bronstein, ticks between", TimingMode::Bronstein, Wakes::AtTimers, 599860ms},
             ThreeMovesCase{"increment, passes alone", TimingMode::Increment, Wakes::None, 600000ms + 15s - 12170ms},
         }) {
        m_engine.m_playerCount = 2;
        m_engine.UseTimeControl(Settings(c.mode, {TimeStage{0, 6000, 5}}), "");
        m_engine.RunPause();
        for (const Nanoseconds think : {5070ms, 2030ms, 5070ms}) {
            Think(think, c.wakes);
            m_engine.SwitchLeft();
            m_engine.SwitchRight();
        }
        EXPECT_EQ(Held(g_clocks[1]), c.left) << c.name;
        EXPECT_EQ(Display(1), FormatTime(g_clocks[1].time)) << c.name;
    }
}

INSTANTIATE_TEST_SUITE_P(Games, RulesModelTest,
    ::testing::Combine(::testing::ValuesIn(g_games), ::testing::Values(Wakes::None, Wakes::AtTimers, Wakes::AtRandom)),
    [](const auto& row) { return RowName(row.param); });

} // namespace
