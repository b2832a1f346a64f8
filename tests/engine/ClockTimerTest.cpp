#include "tests/engine/FakeScreen.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

using namespace std::chrono_literals;

namespace {

using Ids = std::set<std::uintptr_t>;

class ClockTimerTest : public CGameTest {
protected:
    // How long until the armed timer of clock `player` fires.
    TimePoint::duration Wait(std::uintptr_t player) const { return m_screen.m_timers.at(player).due - m_time.Now(); }
};

// The running clock's timer is asked for exactly when its text next changes: a tick a
// moment before sees the old text and asks again for the rest, the tick at that instant
// shows the new text.
struct WakeCase {
    const char* left; // the real time left when the wait is measured
    std::int32_t start;
    std::int32_t added; // seconds given with Moretime before the start
    std::chrono::milliseconds ran;
    std::chrono::milliseconds wait;
    const char* textBefore;
    const char* textAfter;
    bool flags;
};

void PrintTo(const WakeCase& c, std::ostream* os)
{
    *os << c.left;
}

class WakeTest : public ClockTimerTest, public ::testing::WithParamInterface<WakeCase> {
protected:
    // Timer 1 fires now, early or late, and is spent.
    void FireNow()
    {
        m_screen.Fired(1);
        m_engine.TickClock(1);
    }
};

TEST_P(WakeTest, NextTickComesWhenTheTextChanges)
{
    const WakeCase& c = GetParam();
    NewGame(2);
    g_clocks[1].time = c.start;
    g_clocks[1].turnStart = c.start;
    if (c.added != 0) {
        m_screen.m_moretimeAnswers = {MoretimeAnswer{1, c.added}};
        m_engine.AddTime();
    }
    m_engine.RunPause();
    if (c.ran > 0ms) {
        m_time.Advance(c.ran);
        FireNow();
    }
    ASSERT_EQ(m_screen.ArmedIds(), Ids{1});
    ASSERT_EQ(Wait(1), c.wait);
    const TimePoint due = m_screen.m_timers.at(1).due;

    if (c.wait > 0ms) {
        m_time.Advance(c.wait - 1ms);
        FireNow();
        EXPECT_EQ(Display(1), c.textBefore);
        ASSERT_EQ(m_screen.ArmedIds(), Ids{1});
        EXPECT_EQ(m_screen.m_timers.at(1).due, due) << "an early tick asks again for the rest";
    }
    EXPECT_EQ(Display(1), c.textBefore);
    ASSERT_TRUE(FireNextTimer());
    EXPECT_EQ(m_time.Now(), due);
    EXPECT_EQ(Display(1), c.textAfter);
    EXPECT_EQ(g_clocks[1].running, !c.flags);
    EXPECT_EQ(m_screen.m_messages.size(), c.flags ? 1u : 0u);
    EXPECT_EQ(m_screen.ArmedIds(), c.flags ? Ids{} : Ids{1});
}

INSTANTIATE_TEST_SUITE_P(TimesLeft, WakeTest,
    ::testing::Values(WakeCase{"5:00.0", 3000, 0, 0ms, 100ms, "5:00", "4:59", false},
        WakeCase{"4:59.65, a late tick", 3000, 0, 350ms, 750ms, "4:59", "4:58", false},
        WakeCase{"0:10.05", 101, 0, 50ms, 150ms, "0:10", "0:09.9", false},
        WakeCase{"0:09.95", 100, 0, 50ms, 50ms, "0:10", "0:09.9", false},
        WakeCase{"0:00.05", 1, 0, 50ms, 50ms, "0:00.1", "0:00.0", true},
        WakeCase{"-1:40 after Moretime", 3000, -400, 0ms, 0ms, "-1:40", "-1:40", true},
        WakeCase{"1:00:00.3", 36003, 0, 0ms, 400ms, "1:00:00", "59:59", false},
        WakeCase{"2:00:10.0", 72100, 0, 0ms, 100ms, "2:00:10", "2:00:09", false}));

// A clock run out by its own timer alone: one tick per change of its text, and the
// flag at zero exactly, whether the platform's timers fire once or repeat.
class RunOutTest : public ClockTimerTest, public ::testing::WithParamInterface<bool> {};

TEST_P(RunOutTest, FlagFallsAtZeroAndEveryTickShowsANewText)
{
    m_screen.m_periodicTimers = GetParam();
    NewGame(2, "1");
    m_engine.RunPause();
    const TimePoint start = m_time.Now();
    const auto writes = [this] { return std::count(m_screen.m_writes.begin(), m_screen.m_writes.end(), IDC_DISPLAY1); };
    const auto writesBefore = writes();
    Ids armedInMessage{99};
    m_screen.m_whileMessage = [&] { armedInMessage = m_screen.ArmedIds(); };
    int ticks = 0;
    while (g_clocks[1].running && ticks < 1000) {
        ASSERT_TRUE(FireNextTimer());
        ++ticks;
    }
    EXPECT_EQ(m_time.Now() - start, 60s);
    // 0:59 to 0:10 each second, then 0:09.9 to 0:00.0 each tenth.
    EXPECT_EQ(ticks, 50 + 100);
    EXPECT_EQ(writes() - writesBefore, ticks + 1); // and the flag fall's refresh
    EXPECT_EQ(g_clocks[1].time, 0);
    EXPECT_EQ(m_engine.m_mode, ModePaused);
    ASSERT_EQ(m_screen.m_messages.size(), 1u);
    EXPECT_EQ(m_screen.m_messages[0].text, "PLAYER ONE has been flagged!");
    EXPECT_EQ(armedInMessage, Ids{});
    EXPECT_TRUE(m_screen.m_timers.empty());
    EXPECT_FALSE(FireNextTimer());
}

INSTANTIATE_TEST_SUITE_P(OneShotAndPeriodic, RunOutTest, ::testing::Bool());

// Every command that starts or stops a clock leaves its timer, and only its, armed.
TEST_F(ClockTimerTest, CommandsArmTheRunningClocksTimerOnly)
{
    struct Step {
        const char* command;
        std::function<void()> run;
        Ids armed;
    };
    Ids armedInDialog{99};
    m_screen.m_whileDialog = [&] { armedInDialog = m_screen.ArmedIds(); };
    const std::vector<Step> steps{
        {"a new game of three", [&] { NewGame(3); }, {}},
        {"Run", [&] { m_engine.RunPause(); }, {1}},
        {"Next", [&] { m_engine.NextClock(); }, {2}},
        {"clock button 3", [&] { m_engine.SelectClock(3); }, {3}},
        {"Pause", [&] { m_engine.RunPause(); }, {}},
        {"clock button 1 while paused", [&] { m_engine.SelectClock(1); }, {}},
        {"Unpause", [&] { m_engine.RunPause(); }, {1}},
        {"StopCurrent", [&] { m_engine.StopCurrent(m_time.Now()); }, {}},
        {"StartCurrent", [&] { m_engine.StartCurrent(m_time.Now()); }, {1}},
        {"Moretime, OK",
            [&] {
                m_screen.m_moretimeAnswers = {MoretimeAnswer{0, 30}};
                m_engine.AddTime();
                EXPECT_EQ(armedInDialog, Ids{});
            },
            {}},
        {"Unpause", [&] { m_engine.RunPause(); }, {1}},
        {"Players, Cancel",
            [&] {
                armedInDialog = {99};
                m_screen.m_playersAnswers = {std::nullopt};
                m_engine.SetPlayers();
                EXPECT_EQ(armedInDialog, Ids{});
            },
            {}},
        {"Next while paused", [&] { m_engine.NextClock(); }, {1}},
        {"Reset", [&] { m_engine.ResetGame(); }, {}},
        {"Players, two", [&] {
             m_screen.m_playersAnswers = {2};
             m_engine.SetPlayers();
         },
            {}},
        {"left switch starts the game", [&] { m_engine.SwitchLeft(); }, {2}},
        {"right switch", [&] { m_engine.SwitchRight(); }, {1}},
        {"right switch again: no change", [&] { m_engine.SwitchRight(); }, {1}},
        {"Reset of a running game", [&] { m_engine.ResetGame(); }, {}},
    };
    for (const Step& step : steps) {
        step.run();
        EXPECT_EQ(m_screen.ArmedIds(), step.armed) << step.command;
        EXPECT_EQ(m_screen.ArmedIds(), RunningTimers()) << step.command;
        m_time.Advance(30ms);
        ASSERT_FALSE(HasFailure()) << step.command;
    }
}

// A clock that starts is woken for its own next change of text, the part of a tenth it
// had used before it stopped counted.
TEST_F(ClockTimerTest, StartingClockIsArmedForItsOwnNextChange)
{
    NewGame(2);
    m_engine.SwitchLeft(); // clock 2 runs from 5:00.0
    EXPECT_EQ(Wait(2), 100ms);
    m_time.Advance(1030ms);
    m_engine.SwitchRight(); // clock 2 stops at 4:59 with 30 ms of a tenth used
    EXPECT_EQ(m_screen.ArmedIds(), Ids{1});
    EXPECT_EQ(Wait(1), 100ms);
    m_time.Advance(500ms);
    m_engine.SwitchLeft();
    EXPECT_EQ(m_screen.ArmedIds(), Ids{2});
    EXPECT_EQ(Wait(2), 70ms); // 4:58 at 2989, the 30 ms already used counted
}

// With no clock running nothing is armed, and a stray tick arms nothing.
struct QuietCase {
    const char* name;
    std::function<void(CFakeTime&, CFakeScreen&, CClockEngine&)> setUp;
    RunMode mode;
};

void PrintTo(const QuietCase& c, std::ostream* os)
{
    *os << c.name;
}

class QuietTest : public ClockTimerTest, public ::testing::WithParamInterface<QuietCase> {};

TEST_P(QuietTest, NoTimerIsArmed)
{
    NewGame(2);
    std::vector<Ids> armedInMessages;
    m_screen.m_whileMessage = [&] { armedInMessages.push_back(m_screen.ArmedIds()); };
    GetParam().setUp(m_time, m_screen, m_engine);
    EXPECT_EQ(m_engine.m_mode, GetParam().mode);
    EXPECT_TRUE(m_screen.m_timers.empty());
    for (const Ids& armed : armedInMessages)
        EXPECT_EQ(armed, Ids{});
    const int sets = m_screen.m_timerSets;
    Tick(10s);
    EXPECT_TRUE(m_screen.m_timers.empty());
    EXPECT_EQ(m_screen.m_timerSets, sets);
}

// Runs clock 1 out, from its last tenth, through its timer.
void FlagClockOne(CFakeTime& time, CFakeScreen& screen, CClockEngine& engine)
{
    g_clocks[1].time = 1;
    engine.RunPause();
    ASSERT_EQ(screen.ArmedIds(), Ids{1});
    time.Advance(screen.m_timers.at(1).due - time.Now());
    screen.Fired(1);
    engine.TickClock(1);
    ASSERT_FALSE(g_clocks[1].running);
}

INSTANTIATE_TEST_SUITE_P(Modes, QuietTest,
    ::testing::Values(QuietCase{"ready after a reset", [](CFakeTime&, CFakeScreen&, CClockEngine&) {}, ModeReady},
        QuietCase{"ready after a reset of a running game",
            [](CFakeTime&, CFakeScreen&, CClockEngine& engine) {
                engine.RunPause();
                engine.ResetGame();
            },
            ModeReady},
        QuietCase{"paused by Pause",
            [](CFakeTime&, CFakeScreen&, CClockEngine& engine) {
                engine.RunPause();
                engine.RunPause();
            },
            ModePaused},
        QuietCase{"paused for Moretime, then Cancel",
            [](CFakeTime&, CFakeScreen& screen, CClockEngine& engine) {
                engine.RunPause();
                screen.m_moretimeAnswers = {std::nullopt};
                engine.AddTime();
            },
            ModePaused},
        QuietCase{"paused by a flag fall", FlagClockOne, ModePaused},
        QuietCase{"everyone flagged",
            [](CFakeTime& time, CFakeScreen& screen, CClockEngine& engine) {
                g_clocks[2].time = 0;
                FlagClockOne(time, screen, engine);
            },
            ModeAllFlagged}));

} // namespace
