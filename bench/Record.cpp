// A long game's record: 10,000 passes among six players over 12 hours of fake time, its size,
// and how long the Game Record dialog takes to open on it, to its first paint.
#include "bench/Modes.h"
#include "bench/Window.h"
#include "dialogs/GameRecordDlg.h"

#include <cstdio>

namespace {

// Time that passes only when the benchmark says so, as in the tests.
class CBenchTime final : public CTimeSource {
public:
    TimePoint Now() const override { return m_now; }
    void Advance(std::chrono::nanoseconds step) { m_now += step; }

private:
    TimePoint m_now{std::chrono::hours(1)};
};

// Times the dialog the window opens: built, shown and painted once; it closes as it goes.
class CRecordWindow final : public CObservedDlg {
public:
    using CObservedDlg::CObservedDlg;

    double m_openMs = 0;
    std::size_t m_rows = 0;

private:
    void RunGameRecordDialog(const GameRecordShown& shown) override
    {
        const Clock::time_point before = Clock::now();
        CGameRecordDlg dialog(shown);
        dialog.Create();
        QCoreApplication::processEvents();
        m_openMs = Milliseconds(Clock::now() - before).count();
        m_rows = shown.record.Entries().size();
    }
};

} // namespace

int RunRecord()
{
    CGuiChild gui("offscreen");
    g_clocks = CClockTable();
    CBenchTime time;
    CRecordWindow window(time);
    window.Create();
    window.ChooseSixPlayers();
    window.ResetWithMinutes("180");
    constexpr int passes = 10000;
    const std::chrono::nanoseconds move = std::chrono::hours(12) / passes;
    window.RunPause();
    for (int pass = 0; pass < passes; ++pass) {
        time.Advance(move);
        window.NextClock();
    }
    window.ShowGameRecord();
    std::printf("passes %d\nplayers %d\nrows %zu\nrecord_bytes %zu\nopen_ms %.3f\n", passes, window.m_playerCount,
        window.m_rows, window.Record().Bytes(), window.m_openMs);
    return window.m_rows >= std::size_t(passes) ? 0 : 1;
}
