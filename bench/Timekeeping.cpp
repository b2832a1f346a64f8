// The shown texts against the true time, in the offscreen window: at random instants,
// and just before each tick, when a display is stalest.
#include "bench/Modes.h"
#include "bench/Scenario.h"
#include "bench/Stats.h"

#include <QTimer>

#include <functional>

int RunTimekeeping(int seconds)
{
    CGuiChild gui("offscreen");
    g_clocks = CClockTable();
    const CRecordingTimeSource source;
    CObservedDlg dialog(source);
    dialog.Create();
    // The scenario takes m_afterTimer for itself when it is made; the check below uses
    // m_beforeTimer, so neither displaces the other.
    CScenario scenario(dialog, source, seconds);

    // Index 0 counts the long game, index 1 the short ones.
    std::array<long, 2> samples{};
    std::array<long, 2> mismatches{};
    double randomError = 0;
    double tickError = 0;
    // Infinite if the text does not stand for the engine's own time, else the distance to the
    // nearest tenth it covers: with 12.34 s left, a text for tenths 110 to 119 is off by 0.44.
    const auto shownError = [&](int player, TimePoint at) {
        return ShownError(dialog.ClockText(player), g_clocks[player].time, scenario.Truth().Left(player, at));
    };
    // Runs before the dialog handles the tick, so the text is still the one earlier messages left.
    dialog.m_beforeTimer = [&](WPARAM id) {
        const int player = int(id);
        if (player >= 1 && player <= 2 && scenario.Truth().Running(player))
            tickError = std::max(tickError, shownError(player, Clock::now()));
    };

    std::mt19937 random(std::random_device{}());
    // Each shot queues the next, so sampling goes on as long as the event loop does; the lambdas
    // hold references to these locals, which outlive exec().
    std::function<void()> sample = [&] {
        QTimer::singleShot(std::uniform_int_distribution<int>(1, 40)(random), [&] {
            const TimePoint at = Clock::now();
            if (scenario.Truth().AnyRunning()) {
                const std::size_t phase = scenario.InEndings() ? 1 : 0;
                for (int player = 1; player <= 2; ++player) {
                    ++samples[phase];
                    mismatches[phase] += dialog.ClockText(player) != scenario.Truth().Text(player, at);
                    randomError = std::max(randomError, shownError(player, at));
                }
            }
            sample();
        });
    };
    sample();
    scenario.Play();
    gui.application.exec();

    Report("samples_seconds", double(samples[0]));
    Report("mismatches_seconds", double(mismatches[0]));
    Report("samples_tenths", double(samples[1]));
    Report("mismatches_tenths", double(mismatches[1]));
    Report("random_error", randomError);
    Report("tick_error", tickError);
    Report("charge_error", scenario.m_maxChargeError);
    Report("ticks", double(scenario.m_ticks));
    Report("switches", double(scenario.m_switches));
    Report("unstarted", double(scenario.m_unstarted));
    Report("flags", double(scenario.m_flagLateness.size()));
    Report("flag_median_ms", Median(scenario.m_flagLateness));
    Report("flag_max_ms", Max(scenario.m_flagLateness));
    return 0;
}
