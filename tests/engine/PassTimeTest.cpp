#include "tests/engine/FakeScreen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <tuple>
#include <vector>

using namespace std::chrono_literals;

namespace {

constexpr std::chrono::nanoseconds g_tenth = 100ms;

// Each screen operation takes the window this long, as a real one takes its while it
// writes and repaints. A pass lasts as long as all of its operations.
constexpr std::chrono::milliseconds g_drawingTime = 3ms;

class PassTimeTest;

// One way of passing the move, done over and over in a game of `players` with `minutes`
// each, the players thinking up to `thinkMs` between two commands; with short clocks
// the flags fall.
struct PassKind {
    const char* name;
    int players;
    int minutes;
    int thinkMs;
    void (*act)(PassTimeTest& test, std::mt19937& random);
    bool flags = false;
};

void PrintTo(const PassKind& kind, std::ostream* os)
{
    *os << kind.name;
}

// A game on fake time whose window takes time to draw. The test keeps the time played,
// from each command's instant to the next one's while a clock with time runs, and who
// played it. Undo takes the game back to its pass, the time played since included.
class PassTimeTest : public CGameTest {
public:
    PassTimeTest()
    {
        m_screen.m_whileDrawing = [this] { m_time.Advance(g_drawingTime); };
    }

    // A command or a tick, at the instant it comes.
    void Act(const std::function<void()>& command, bool undo = false)
    {
        const TimePoint at = m_time.Now();
        const std::optional<int> before = m_player;
        if (m_player)
            m_ran[Slot(*m_player)] += at - m_since;
        if (undo && !m_atPasses.empty()) {
            m_ran = m_atPasses.back();
            m_atPasses.pop_back();
        }
        command();
        m_player.reset();
        for (int player = 1; player <= g_maxPlayers; ++player) {
            if (g_clocks[player].running && g_clocks[player].time > 0) {
                EXPECT_FALSE(m_player) << "two clocks with time run at once";
                m_player = player;
            }
        }
        m_since = at;
        // The move has passed from the clock that ran: what it used is its turn's.
        if (!undo && before && m_player && *before != *m_player) {
            m_handedRan[Slot(*before)] = m_ran[Slot(*before)];
            m_atPasses.push_back(m_ran);
        }
    }
    void Undo()
    {
        Act([&] { m_engine.UndoPass(); }, true);
    }
    // The players think for `span`: the running clock's timer fires as it comes due.
    void Think(std::chrono::milliseconds span)
    {
        const TimePoint end = m_time.Now() + span;
        for (;;) {
            const auto& timers = m_screen.m_timers;
            const auto first = std::min_element(timers.begin(), timers.end(),
                [](const auto& a, const auto& b) { return a.second.due < b.second.due; });
            if (first == timers.end() || first->second.due > end)
                break;
            const std::uintptr_t id = first->first;
            m_time.Advance(std::max(first->second.due - m_time.Now(), TimePoint::duration{0}));
            Act([&] {
                m_screen.Fired(id);
                m_engine.TickClock(id);
            });
        }
        if (end > m_time.Now())
            m_time.Advance(end - m_time.Now());
    }
    void Play(const PassKind& kind, int commands)
    {
        std::mt19937 random(20261224);
        for (int player = 1; player <= g_maxPlayers; ++player)
            m_start[Slot(player)] = g_clocks[player].time;
        Act([&] { m_engine.RunPause(); });
        for (int command = 0; command < commands && m_engine.m_mode != ModeAllFlagged; ++command) {
            Think(std::chrono::milliseconds(std::uniform_int_distribution<int>(0, kind.thinkMs)(random)));
            kind.act(*this, random);
        }
        Act([&] {
            if (m_engine.m_mode == ModeRunning)
                m_engine.RunPause();
        });
    }

    std::chrono::nanoseconds Played() const
    {
        std::chrono::nanoseconds sum{0};
        for (const std::chrono::nanoseconds ran : m_ran)
            sum += ran;
        return sum;
    }
    // What the clocks were charged: the time they lost and the increments they got,
    // and the part of a tenth each still owes.
    std::chrono::nanoseconds Charged() const
    {
        std::chrono::nanoseconds sum{0};
        for (int player = 1; player <= g_maxPlayers; ++player) {
            const PlayerClock& clock = g_clocks[player];
            const std::int64_t increments = std::int64_t{10} * clock.increment * clock.moves;
            sum += (m_start[Slot(player)] - clock.time + increments) * g_tenth + clock.carry;
        }
        return sum;
    }
    // Under the hourglass each clock loses what it used and gains what the other used in
    // the turns it handed over, to the nanosecond.
    std::chrono::nanoseconds HourglassLeft(int player, int other) const
    {
        return m_start[Slot(player)] * g_tenth - m_ran[Slot(player)] + m_handedRan[Slot(other)];
    }
    CClockEngine& Engine() { return m_engine; }
    // A random choice among `count`.
    static int Pick(std::mt19937& random, int count) { return std::uniform_int_distribution<int>(0, count - 1)(random); }

    static std::size_t Slot(int player) { return static_cast<std::size_t>(player - 1); }

    std::array<std::chrono::nanoseconds, g_maxPlayers> m_ran{};
    // m_ran of each clock when it last handed the move over.
    std::array<std::chrono::nanoseconds, g_maxPlayers> m_handedRan{};
    std::array<std::int64_t, g_maxPlayers> m_start{};
    std::optional<int> m_player;
    TimePoint m_since{};
    // m_ran at each pass the game can still take back.
    std::vector<std::array<std::chrono::nanoseconds, g_maxPlayers>> m_atPasses;
};

void SwitchKeys(PassTimeTest& test, std::mt19937&)
{
    test.Act([&] {
        if (test.Engine().m_current == 1)
            test.Engine().SwitchLeft();
        else
            test.Engine().SwitchRight();
    });
}

void NextClock(PassTimeTest& test, std::mt19937&)
{
    test.Act([&] { test.Engine().NextClock(); });
}

void SelectClock(PassTimeTest& test, std::mt19937& random)
{
    const int players = test.Engine().m_playerCount;
    const int other = (test.Engine().m_current + PassTimeTest::Pick(random, players - 1)) % players + 1;
    test.Act([&] { test.Engine().SelectClock(other); });
}

// A tap on a face: mostly the running one, which passes, now and then another, which
// must change nothing.
void TapFace(PassTimeTest& test, std::mt19937& random)
{
    const int players = test.Engine().m_playerCount;
    const int current = test.Engine().m_current;
    const int face = PassTimeTest::Pick(random, 3) == 0 ? current % players + 1 : current;
    test.Act([&] { test.Engine().TapFace(face); });
}

// A pass, or now and then a pause that the next command resumes.
void PauseAndResume(PassTimeTest& test, std::mt19937& random)
{
    if (test.Engine().m_mode == ModePaused || PassTimeTest::Pick(random, 3) == 0)
        test.Act([&] { test.Engine().RunPause(); });
    else
        NextClock(test, random);
}

void UndoPass(PassTimeTest& test, std::mt19937& random)
{
    if (PassTimeTest::Pick(random, 3) == 0)
        test.Undo();
    else
        NextClock(test, random);
}

// Short clocks: flags fall, and Space resumes with the next player each time.
void FlagFallAndResume(PassTimeTest& test, std::mt19937& random)
{
    NextClock(test, random);
}

void EveryKind(PassTimeTest& test, std::mt19937& random)
{
    constexpr void (*kinds[])(PassTimeTest&, std::mt19937&) = {SwitchKeys, NextClock, SelectClock, PauseAndResume,
        UndoPass, TapFace};
    kinds[PassTimeTest::Pick(random, static_cast<int>(std::size(kinds)))](test, random);
}

const PassKind g_passKinds[] = {
    {"SwitchKeys", 2, 5, 1500, SwitchKeys},
    {"NextClock", 3, 5, 1500, NextClock},
    {"SelectClock", 4, 5, 1500, SelectClock},
    {"TapFace", 3, 5, 1500, TapFace},
    {"PauseAndResume", 2, 5, 1500, PauseAndResume},
    {"UndoPass", 3, 5, 1500, UndoPass},
    {"FlagFallAndResume", 3, 1, 6000, FlagFallAndResume, true},
    {"EveryKind", 2, 10, 1500, EveryKind},
};

// Every kind of pass, on the main window's own controls (1 s increment) and on a chosen
// control whose notes the faces show (2 s increment).
class PassChargeTest : public PassTimeTest, public ::testing::WithParamInterface<std::tuple<PassKind, bool>> {};

TEST_P(PassChargeTest, EveryMillisecondPlayedIsCharged)
{
    const auto& [kind, chosen] = GetParam();
    if (chosen) {
        TimeControlSettings settings;
        settings.stages[0] = {0, kind.minutes * 600, 2};
        m_engine.m_playerCount = kind.players;
        m_engine.UseTimeControl(settings, "");
    } else {
        NewGame(kind.players, std::to_string(kind.minutes), "1");
    }
    Play(kind, 400);
    ASSERT_EQ(RunningCount(), 0);
    EXPECT_GT(Played(), 2min);
    EXPECT_EQ(Charged(), Played());
    const bool flagged = std::any_of(m_screen.m_messages.begin(), m_screen.m_messages.end(),
        [](const ShownMessage& message) { return message.caption.ends_with("Time Over"); });
    EXPECT_EQ(flagged, kind.flags);
    EXPECT_EQ(m_engine.m_mode == ModeAllFlagged, kind.flags);
}

INSTANTIATE_TEST_SUITE_P(Kinds, PassChargeTest, ::testing::Combine(::testing::ValuesIn(g_passKinds), ::testing::Bool()),
    [](const auto& row) {
        return std::string(std::get<0>(row.param).name) + (std::get<1>(row.param) ? "Chosen" : "Window");
    });

// The hourglass hands the time a turn used to the other player, to the nanosecond.
class HourglassPassTest : public PassTimeTest, public ::testing::WithParamInterface<PassKind> {};

TEST_P(HourglassPassTest, WhatOneUsesTheOtherGains)
{
    const PassKind& kind = GetParam();
    TimeControlSettings settings;
    settings.mode = TimingMode::Hourglass;
    settings.stages[0] = {0, kind.minutes * 600, 0};
    m_engine.UseTimeControl(settings, "");
    Play(kind, 400);
    EXPECT_GT(Played(), 2min);
    for (const auto& [player, other] : {std::pair{1, 2}, std::pair{2, 1}})
        EXPECT_EQ(g_clocks[player].time * g_tenth - g_clocks[player].carry, HourglassLeft(player, other)) << player;
}

INSTANTIATE_TEST_SUITE_P(Kinds, HourglassPassTest,
    ::testing::Values(PassKind{"SwitchKeys", 2, 5, 1500, SwitchKeys}, PassKind{"NextClock", 2, 5, 1500, NextClock},
        PassKind{"SelectClock", 2, 5, 1500, SelectClock}, PassKind{"PauseAndResume", 2, 5, 1500, PauseAndResume},
        PassKind{"TapFace", 2, 5, 1500, TapFace}),
    [](const auto& row) { return std::string(row.param.name); });

} // namespace
