// The windows' timers: what each path arms for a delay, the fallback where the system
// refuses high-resolution timers, and ticks in our loop, a message box and a menu.
#include "platform/win32/Timers.h"
#include "tests/platform/win32/WindowKit.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ostream>

using namespace std::chrono_literals;

namespace {

using Clock = std::chrono::steady_clock;

constexpr auto g_windowsTick = 15625us;

struct CArmCase {
    const char* name;
    std::chrono::nanoseconds delay;
    std::chrono::nanoseconds now; // where on the system tick's grid it is armed
    LONGLONG highResolutionDue;   // 100 ns units, negative: relative
    UINT elapseMs;                // SetTimer's, as the system gives it
    UINT tickElapseMs;            // SetTimer's on a 15.625 ms tick
    UINT periodMs;
};

void PrintTo(const CArmCase& c, std::ostream* out)
{
    *out << c.name;
}

class ArmTest : public ::testing::TestWithParam<CArmCase> {};

TEST_P(ArmTest, EachPathArmsForTheDelay)
{
    const CArmCase& c = GetParam();
    EXPECT_EQ(WindowTimers::HighResolutionDue(c.delay), c.highResolutionDue);
    EXPECT_EQ(WindowTimers::CoarseElapse(c.delay, c.now, 0ns), c.elapseMs);
    EXPECT_EQ(WindowTimers::CoarseElapse(c.delay, c.now, g_windowsTick), c.tickElapseMs);
    EXPECT_EQ(WindowTimers::Period(c.delay), c.periodMs);
}

INSTANTIATE_TEST_SUITE_P(Delays, ArmTest,
    ::testing::Values(
        // A tenth's change 37.4 ms away: exact to 100 ns, to the millisecond, or at the
        // first tick after it (the tick at 46.875 ms, armed at 1 ms).
        CArmCase{"TenthAway", 37'412'345ns, 1ms, -374124, 38, 46, 38},
        CArmCase{"Now", 0ns, 5ms, 0, 0, 11, USER_TIMER_MINIMUM},
        CArmCase{"Nanosecond", 1ns, 0ns, -1, 1, 16, USER_TIMER_MINIMUM},
        CArmCase{"WholeUnits", 2ms, 0ns, -20000, 2, 16, USER_TIMER_MINIMUM},
        // Due on a tick: that tick, not the next.
        CArmCase{"OnATick", 14'625us, 1ms, -146250, 15, 15, 15},
        CArmCase{"ASecond", 1s, 3ms, -10'000'000, 1000, 1013, 1000},
        CArmCase{"Late", -4ms, 0ns, 0, 0, 0, USER_TIMER_MINIMUM}),
    [](const ::testing::TestParamInfo<CArmCase>& row) { return std::string(row.param.name); });

// The fake system: refuses the high-resolution flag, as Windows before 10 1803 does.
int g_creates = 0;
HANDLE RefuseHighResolution(DWORD flags)
{
    ++g_creates;
    if (flags & 0x2) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return CreateWaitableTimerExW(nullptr, nullptr, flags, TIMER_ALL_ACCESS);
}

class TimersTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        WindowTimers::SetForTests({});
        PumpPending();
    }
};

// Each tick's instant on the steady clock, and the timers' paths, until `ticks` have come.
struct CTicks {
    std::vector<Clock::time_point> at;
    std::vector<bool> highResolution;
};

CTicks RunTicks(std::chrono::nanoseconds delay, std::size_t ticks, Clock::time_point* armed)
{
    static CTicks s_seen;
    s_seen = {};
    CTestDlg dlg;
    dlg.m_onInit = [delay, armed](CTestDlg& d) {
        *armed = Clock::now();
        d.SetTimer(3, delay);
        s_seen.highResolution.push_back(WindowTimers::IsHighResolution(d.GetSafeHwnd(), 3));
        d.SetTimer(4, 2000ms); // a second timer, which never fires here
        s_seen.highResolution.push_back(WindowTimers::IsHighResolution(d.GetSafeHwnd(), 4));
    };
    dlg.m_onTimer = [ticks](CTestDlg& d, UINT_PTR id) {
        if (id != 3)
            return;
        s_seen.at.push_back(Clock::now());
        if (s_seen.at.size() == ticks)
            d.EndDialog(IDOK);
    };
    EXPECT_EQ(dlg.DoModal(), IDOK);
    // Every tick passed PreTranslateMessage on its way, as a message from the queue.
    EXPECT_EQ(std::count_if(dlg.m_pretranslated.begin(), dlg.m_pretranslated.end(),
                  [](const MSG& m) { return m.message == WM_TIMER && m.wParam == 3; }),
        std::ptrdiff_t(ticks));
    return s_seen;
}

TEST_F(TimersTest, HighResolutionTimersTickInTheModalLoopNeverEarly)
{
    Clock::time_point armed;
    const CTicks ticks = RunTicks(7'300us, 3, &armed);
    EXPECT_EQ(ticks.highResolution, (std::vector<bool>{true, true}));
    ASSERT_EQ(ticks.at.size(), 3u);
    EXPECT_GE(ticks.at[0] - armed, 7'300us);
    // Then every delay rounded up to a millisecond.
    EXPECT_GE(ticks.at[2] - armed, 7'300us + 2 * 8ms);
}

TEST_F(TimersTest, WhereTheFlagIsRefusedSetTimersTicksAndIsAskedOnce)
{
    g_creates = 0;
    WindowTimers::SetForTests({0ns, RefuseHighResolution});
    Clock::time_point armed;
    const CTicks ticks = RunTicks(12ms, 2, &armed);
    EXPECT_EQ(ticks.highResolution, (std::vector<bool>{false, false}));
    EXPECT_EQ(g_creates, 1) << "a refusal is remembered";
    EXPECT_EQ(ticks.at.size(), 2u);
}

TEST_F(TimersTest, OnTheSystemTickSetTimersTicksComeOnATick)
{
    WindowTimers::SetForTests({g_windowsTick, RefuseHighResolution});
    Clock::time_point armed;
    const CTicks ticks = RunTicks(1ms, 1, &armed);
    ASSERT_EQ(ticks.at.size(), 1u);
    // Not before the first tick of the grid after the due instant (Wine's timers keep to
    // the millisecond).
    const auto due = (armed + 1ms).time_since_epoch();
    const auto tick = ((due + g_windowsTick - 1ns) / g_windowsTick) * g_windowsTick;
    EXPECT_GE(ticks.at[0].time_since_epoch(), tick - 1ms);
}

// While the system menu's loop runs, the pool's posted ticks keep coming, through
// PreTranslateMessage; once it ends, our loop waits on the timer again.
CTestDlg* g_menuDialog = nullptr;

void CALLBACK GiveUp(HWND, UINT, UINT_PTR, DWORD)
{
    EndMenu();
    g_menuDialog->EndDialog(IDABORT);
}

bool MenuIsOpen()
{
    const HWND menu = FindWindowW(L"#32768", nullptr);
    return menu && IsWindowVisible(menu);
}

TEST_F(TimersTest, TicksGoOnWhileTheSystemMenuIsOpen)
{
    CTestDlg dlg;
    g_menuDialog = &dlg;
    static int s_inMenu;
    static bool s_menuClosed;
    s_inMenu = 0;
    s_menuClosed = false;
    dlg.m_onInit = [](CTestDlg& d) {
        d.SetTimer(3, 15ms);
        // Alt+Space: the system menu, in the system's loop until it is ended.
        PostMessageW(d.GetSafeHwnd(), WM_SYSCOMMAND, SC_KEYMENU, ' ');
    };
    dlg.m_onTimer = [](CTestDlg& d, UINT_PTR id) {
        if (id != 3)
            return;
        if (!MenuIsOpen()) {
            if (s_menuClosed)
                d.EndDialog(IDOK);
        } else if (++s_inMenu == 3) {
            s_menuClosed = true;
            EndMenu();
        }
    };
    // Without ticks in the menu the test would wait for ever: SetTimer's thread timer
    // ends it, since the menu's loop dispatches that.
    const UINT_PTR guard = SetTimer(nullptr, 0, 10000, GiveUp);
    EXPECT_EQ(dlg.DoModal(), IDOK);
    KillTimer(nullptr, guard);
    EXPECT_EQ(s_inMenu, 3);
    const auto inMenu = std::count_if(dlg.m_pretranslated.begin(), dlg.m_pretranslated.end(),
        [](const MSG& m) { return m.message == WM_TIMER; });
    EXPECT_GE(inMenu, 4);
}

} // namespace
