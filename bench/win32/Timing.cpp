// How late the running clock's text changes, and its flag falls, against the true instants.
// A game's clock starts with a whole number of tenths and nothing carried, at the instant
// the engine read for the switch (the clock keeps it as the instant it was last charged); from then on the true text is the text of the whole
// tenths not yet run, so the instant each text falls due is known exactly. The hooks see
// each text as the display has taken it, at the return of its WM_SETTEXT: Wine's static
// control paints the text as it takes it, and Wine puts the window on the X server when
// the thread next waits. A long game gives the whole-second changes; ten-second games, the
// tenths and a flag each.
#include "bench/win32/Modes.h"
#include "bench/win32/Watch.h"

#include "engine/ControlIds.h"
#include "engine/TimeText.h"
#include "platform/win32/Timers.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string_view>
#include <vector>

namespace {

constexpr auto g_tenth = std::chrono::milliseconds(100);
// The right clock runs: player 2's display and timer.
constexpr int g_runner = 2;
// Driver steps.
constexpr UINT g_beginLong = WM_APP;
constexpr UINT_PTR g_endLong = 1;
constexpr UINT_PTR g_nextShort = 2;
constexpr UINT_PTR g_finish = 3;
constexpr UINT g_afterBoxMs = 300;

// As the system answers the high-resolution flag where it does not know it.
HANDLE RefuseHighResolution(DWORD)
{
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
}

double Median(std::vector<double> values)
{
    if (values.empty())
        return -1;
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

double Max(const std::vector<double>& values)
{
    return values.empty() ? -1 : *std::max_element(values.begin(), values.end());
}

std::string Narrow(const std::wstring& text)
{
    return std::string(text.begin(), text.end());
}

class CTimingRun {
public:
    CTimingRun(int seconds, int shortGames) : m_longSeconds(seconds), m_shortGames(shortGames), m_dialog(m_source) {}

    int Run()
    {
        g_clocks = CClockTable();
        m_driver = CreateDriverWindow([this](UINT message, WPARAM wParam, LPARAM) { Step(message, wParam); });
        CWatch::Start(m_driver);
        CWatch::s_onText = [this](HWND window, const std::wstring& text, TimePoint at) { OnText(window, Narrow(text), at); };
        CWatch::s_onTaken = [this](const MSG& msg, TimePoint at) { OnTaken(msg, at); };
        CWatch::s_onBoxAnswered = [this] { OnFlagBox(); };
        // Taken by the main window's own loop, once the window is up.
        PostMessageW(m_driver, g_beginLong, 0, 0);
        m_dialog.DoModal();
        Print();
        return m_unclear == 0 && m_shortGamesDone == m_shortGames ? 0 : 1;
    }

private:
    void Step(UINT message, WPARAM timer)
    {
        if (message == g_beginLong) {
            Begin("999");
            SetTimer(m_driver, g_endLong, UINT(m_longSeconds * 1000), nullptr);
            return;
        }
        if (message != WM_TIMER)
            return;
        KillTimer(m_driver, timer);
        if (timer == g_endLong) {
            m_longRunningMs = Milliseconds(Clock::now() - m_start).count();
            m_armed = false;
            Begin("0");
        } else if (timer == g_nextShort) {
            Begin("0");
        } else if (timer == g_finish) {
            PostMessageW(m_dialog.GetSafeHwnd(), WM_CLOSE, 0, 0);
        }
    }

    // A new game, and the right clock started on it.
    void Begin(const char* minutes)
    {
        m_dialog.m_timeEdit.SetWindowText(minutes);
        Command(m_dialog, IDC_RESET);
        Command(m_dialog, IDC_SWITCH_LEFT);
        // The instant the engine read to start the clock, which it keeps until the first charge.
        const PlayerClock& clock = g_clocks[g_runner];
        m_unclear += !clock.running || clock.carry.count() != 0;
        m_start = clock.chargedAt;
        m_startTenths = g_clocks[g_runner].time;
        m_lastTenths = m_startTenths;
        m_lastText = FormatTime(m_startTenths);
        m_display = m_dialog.m_clockDisplays[g_runner - 1].GetSafeHwnd();
        m_armed = true;
    }

    void OnText(HWND window, const std::string& text, TimePoint at)
    {
        if (!m_armed || window != m_display || text == m_lastText)
            return;
        // The most tenths that show this text: the first instant it is due.
        std::optional<std::int32_t> next;
        std::optional<std::int32_t> expected;
        for (std::int32_t tenths = m_lastTenths - 1; tenths >= 0 && !next; --tenths) {
            const std::string due = FormatTime(tenths);
            if (!expected && due != m_lastText)
                expected = tenths;
            if (due == text)
                next = tenths;
        }
        if (!next) {
            ++m_unknown;
            return;
        }
        m_skipped += next != expected;
        const TimePoint due = m_start + (m_startTenths - *next) * g_tenth;
        const double late = Milliseconds(at - due).count();
        // Early or late, the display was wrong for that long.
        (*next < 100 ? m_shortStaleMs : m_longStaleMs) += std::abs(late);
        (*next == 0 ? m_flagFalls : *next < 100 ? m_tenthChanges : m_secondChanges).push_back(late);
        if (m_lastTimer) {
            m_timerLate.push_back(Milliseconds(*m_lastTimer - due).count());
            m_handling.push_back(Milliseconds(at - *m_lastTimer).count());
            m_lastTimer.reset();
        }
        m_lastTenths = *next;
        m_lastText = text;
        if (*next == 0) {
            m_shortRunningMs += Milliseconds(due - m_start).count();
            m_armed = false;
        }
    }

    void OnTaken(const MSG& msg, TimePoint at)
    {
        if (m_armed && msg.message == WM_TIMER && msg.wParam == UINT_PTR(g_runner) && msg.hwnd == m_dialog.GetSafeHwnd()) {
            ++m_ticks;
            m_lastTimer = at;
        }
    }

    // Each short game ends in its flag, whose box the watch has just answered.
    void OnFlagBox()
    {
        ++m_shortGamesDone;
        SetTimer(m_driver, m_shortGamesDone < m_shortGames ? g_nextShort : g_finish, g_afterBoxMs, nullptr);
    }

    void Print() const
    {
        std::vector<double> all = m_secondChanges;
        all.insert(all.end(), m_tenthChanges.begin(), m_tenthChanges.end());
        all.insert(all.end(), m_flagFalls.begin(), m_flagFalls.end());
        const double changes = double(all.size());
        std::printf("seconds_changes %zu\nseconds_median_ms %.3f\nseconds_max_ms %.3f\n", m_secondChanges.size(), Median(m_secondChanges),
            Max(m_secondChanges));
        std::printf("tenths_changes %zu\ntenths_median_ms %.3f\ntenths_max_ms %.3f\n", m_tenthChanges.size(), Median(m_tenthChanges), Max(m_tenthChanges));
        std::printf("flags %zu\nflag_median_ms %.3f\nflag_max_ms %.3f\n", m_flagFalls.size(), Median(m_flagFalls), Max(m_flagFalls));
        std::printf("changes %.0f\nlate_median_ms %.3f\nlate_max_ms %.3f\nearliest_ms %.3f\n", changes, Median(all), Max(all),
            all.empty() ? 0 : *std::min_element(all.begin(), all.end()));
        std::printf("timer_median_ms %.3f\ntimer_max_ms %.3f\nhandling_median_ms %.3f\nhandling_max_ms %.3f\n", Median(m_timerLate),
            Max(m_timerLate), Median(m_handling), Max(m_handling));
        std::printf("ticks %ld\nskipped %ld\nunknown %ld\nunclear %ld\n", m_ticks, m_skipped, m_unknown, m_unclear);
        std::printf("long_running_ms %.1f\nlong_stale_ms %.3f\nshort_running_ms %.1f\nshort_stale_ms %.3f\n", m_longRunningMs,
            m_longStaleMs, m_shortRunningMs, m_shortStaleMs);
        std::fflush(stdout);
    }

    const int m_longSeconds;
    const int m_shortGames;
    CSteadyTimeSource m_source;
    CWatchedDlg m_dialog;
    HWND m_driver = nullptr;

    HWND m_display = nullptr;
    bool m_armed = false;
    TimePoint m_start{};
    std::int32_t m_startTenths = 0;
    std::int32_t m_lastTenths = 0;
    std::string m_lastText;
    // When the running clock's last WM_TIMER was taken, until its text comes.
    std::optional<TimePoint> m_lastTimer;
    int m_shortGamesDone = 0;

    std::vector<double> m_secondChanges;
    std::vector<double> m_tenthChanges;
    std::vector<double> m_flagFalls;
    // Each change split in two: the timer's WM_TIMER taken after the text was due, and
    // from there to the display holding the text.
    std::vector<double> m_timerLate;
    std::vector<double> m_handling;
    long m_ticks = 0;
    long m_skipped = 0;
    long m_unknown = 0;
    long m_unclear = 0;
    // Running time and time shown wrong, of the long game (whole seconds) and of the short ones (tenths).
    double m_longRunningMs = 0;
    double m_longStaleMs = 0;
    double m_shortRunningMs = 0;
    double m_shortStaleMs = 0;
};

} // namespace

int RunTiming(int seconds, int shortGames, const char* path)
{
    const std::string_view name(path);
    if (name != "high-resolution" && name != "settimer" && name != "settimer-tick") {
        std::fprintf(stderr, "no timer path %s\n", path);
        return 2;
    }
    WindowTimers::CTestSettings settings;
    if (name != "high-resolution")
        settings.createTimer = RefuseHighResolution;
    if (name == "settimer-tick")
        settings.systemTick = std::chrono::microseconds(15625);
    WindowTimers::SetForTests(settings);
    CTimingRun run(seconds, shortGames);
    return run.Run();
}
