#pragma once

// A two-player game played on the real window, and the true time of each clock beside it.

#include "bench/Window.h"

#include <array>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

// The time each clock truly has: its starting tenths less its real running intervals,
// from the instants the engine read when it started and stopped it (the instant a clock
// was last charged with, which a start and a stop both set).
class CTrueClocks {
public:
    // A clock that does not run, set to `tenths` by a reset or Moretime.
    void Set(int player, std::int32_t tenths);
    void Start(int player, TimePoint at);
    void Stop(int player, TimePoint at);
    bool Running(int player) const { return Of(player).running; }
    bool AnyRunning() const { return Running(1) || Running(2); }

    // Seconds left, unrounded.
    double Left(int player, TimePoint at) const;
    // The whole tenths not yet run, which is what a clock that loses no time shows.
    std::int32_t Tenths(int player, TimePoint at) const;
    std::string Text(int player, TimePoint at) const;
    // When the clock's true text became `text` (which stands for tenths around `near`)
    // in its last run, or nothing if that was not in that run.
    std::optional<TimePoint> BecameText(int player, const std::string& text, std::int32_t near) const;
    // When the running clock's time is gone.
    TimePoint ZeroAt(int player) const;

private:
    struct CTrueClock {
        std::int32_t start = 0;
        Clock::duration used{};
        bool running = false;
        TimePoint since;
        Clock::duration usedBefore{};
    };
    CTrueClock& Of(int player) { return m_clocks[std::size_t(player - 1)]; }
    const CTrueClock& Of(int player) const { return m_clocks[std::size_t(player - 1)]; }
    Clock::duration Gone(int player, TimePoint at) const;

    std::array<CTrueClock, 2> m_clocks;
};

// The range of tenths a clock text stands for.
struct CTenthsRange {
    std::int32_t low;
    std::int32_t high;
};
// The range around `near` that formats as `text`; nothing if `near` does not.
std::optional<CTenthsRange> RangeOfText(const std::string& text, std::int32_t near);
// How far the time a text shows is from `left` seconds: the nearest tenth it stands for.
double ShownError(const std::string& text, std::int32_t near, double left);

// The game: for the first half of `seconds` a long game with a switch at random
// moments; for the second, short games that run into the last ten seconds and flag,
// one clock after the other, until the first flag after `seconds`. The window's texts and timers are the program's own; the
// scenario only presses its buttons and keeps the true time.
class CScenario {
public:
    CScenario(CObservedDlg& dialog, const CRecordingTimeSource& source, int seconds);
    // Plays until the first flag after the time is up, then quits the application.
    void Play();

    const CTrueClocks& Truth() const { return m_truth; }
    // In the short games: whether the last ten seconds are being played.
    bool InEndings() const { return m_endings; }

    // How long after its time was gone each flag fell, in milliseconds.
    std::vector<double> m_flagLateness;
    // Runs that started no clock.
    long m_unstarted = 0;
    long m_switches = 0;
    // Each tick of the running clock: the engine's time against the true time at the
    // instant it charged, in seconds.
    double m_maxChargeError = 0;
    long m_ticks = 0;

private:
    void After(int fromMs, int toMs, std::function<void()> action);
    void Switch();
    void StartEnding();
    void RunCurrent();
    void OnTick(WPARAM id, int ranBefore);

    CObservedDlg& m_dialog;
    const CRecordingTimeSource& m_source;
    const int m_seconds;
    CTrueClocks m_truth;
    std::mt19937 m_random{std::random_device{}()};
    bool m_endings = false;
    Clock::time_point m_end;
};
