// How often the shown text is the true time's, on fake time: the rules' own ticks, each
// firing when the backend's timers would fire for what the rules armed. High-resolution
// timers fire at the due time to 100 ns; SetTimer's on Windows' 15.625 ms tick, as the
// test-only setting of the backend makes them. The handling of a tick takes no time here:
// these are the timers' shares alone.
#include "platform/win32/Timers.h"
#include "tests/engine/FakeScreen.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <random>

using namespace std::chrono_literals;

namespace {

constexpr auto g_windowsTick = 15625us;
constexpr auto g_tenth = 100ms;
constexpr int g_runner = 2;

enum class TimerPath { HighResolution, SystemTick };

// When a timer armed at `armed` for `delay` fires on that path.
TimePoint FireInstant(TimerPath path, TimePoint armed, std::chrono::nanoseconds delay)
{
    if (path == TimerPath::HighResolution)
        return armed - WindowTimers::HighResolutionDue(delay) * 100ns;
    return armed + std::chrono::milliseconds(WindowTimers::CoarseElapse(delay, armed.time_since_epoch(), g_windowsTick));
}

struct CShare {
    std::chrono::nanoseconds running{0};
    std::chrono::nanoseconds wrong{0};
    double Percent() const { return 100.0 * (1.0 - double(wrong.count()) / double(running.count())); }
};

class TimerSharesTest : public CGameTest {
protected:
    // One game of `minutes`, the right clock started `phase` into the system tick and run
    // on its timer until `length` or its flag: the time its text was right and wrong.
    void Play(TimerPath path, const char* minutes, std::chrono::nanoseconds phase, std::chrono::nanoseconds length, CShare& share)
    {
        NewGame(2, minutes);
        m_time.Advance(phase);
        m_engine.SwitchLeft();
        const TimePoint start = m_time.Now();
        const std::int32_t startTenths = g_clocks[g_runner].time;
        std::int32_t shownTenths = startTenths;
        std::string shown = Display();
        while (m_screen.m_timers.count(g_runner)) {
            const ArmedTimer& timer = m_screen.m_timers.at(g_runner);
            const TimePoint fire = FireInstant(path, timer.due - timer.delay, timer.delay);
            if (fire - start > length) {
                share.running += length;
                return;
            }
            m_time.Advance(fire - m_time.Now());
            m_screen.Fired(g_runner);
            m_engine.TickClock(g_runner);
            if (Display() == shown)
                continue;
            // The true time took this text when it reached the most tenths that show it.
            std::int32_t tenths = shownTenths - 1;
            while (tenths > 0 && FormatTime(tenths) != Display())
                --tenths;
            const TimePoint due = start + (startTenths - tenths) * g_tenth;
            share.wrong += fire - due;
            ASSERT_GE(fire, due) << "a text before its time";
            shown = Display();
            shownTenths = tenths;
            if (tenths == 0) {
                share.running += due - start;
                return;
            }
        }
        ADD_FAILURE() << "the running clock had no timer armed";
    }

    std::string Display() { return m_screen.m_texts[ControlsOf(g_runner).clockDisplay]; }

    // Whole seconds: long games; tenths: ten-second games into their flag. Each starts at
    // a random place on the system tick, as a turn does.
    std::pair<CShare, CShare> Shares(TimerPath path)
    {
        std::mt19937 random(18);
        std::uniform_int_distribution<std::int64_t> phase(0, g_windowsTick.count() * 1000 - 1);
        CShare seconds;
        CShare tenths;
        for (int game = 0; game < 40; ++game)
            Play(path, "999", std::chrono::nanoseconds(phase(random)), 100s, seconds);
        for (int game = 0; game < 40; ++game)
            Play(path, "0", std::chrono::nanoseconds(phase(random)), 20s, tenths);
        return {seconds, tenths};
    }
};

TEST_F(TimerSharesTest, HighResolutionTimersKeepTheTextTrueWhereTheTickWouldNot)
{
    const auto [preciseSeconds, preciseTenths] = Shares(TimerPath::HighResolution);
    const auto [coarseSeconds, coarseTenths] = Shares(TimerPath::SystemTick);
    std::printf("shown text = true time's text: high-resolution %.3f%% whole seconds, %.3f%% tenths; "
                "SetTimer on a 15.625 ms tick %.3f%%, %.3f%%\n",
        preciseSeconds.Percent(), preciseTenths.Percent(), coarseSeconds.Percent(), coarseTenths.Percent());
    EXPECT_GE(preciseSeconds.Percent(), 99.9);
    EXPECT_GE(preciseTenths.Percent(), 99.9);
    // Each change half a tick late in the mean, and half of SetTimer's millisecond: once a
    // second and ten times a second.
    constexpr double meanLateMs = 15.625 / 2 + 0.5;
    EXPECT_NEAR(coarseSeconds.Percent(), 100.0 - 100.0 * meanLateMs / 1000, 0.25);
    EXPECT_NEAR(coarseTenths.Percent(), 100.0 - 100.0 * meanLateMs / 100, 1.0);
}

} // namespace
