#pragma once

#include "ClockScreen.h"
#include "ClockTable.h"
#include "TimeSource.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

// The rules of the game: the commands and the countdown over g_clocks, and the
// texts they show. The main window derives from it and gives it its screen.
class CClockEngine {
public:
    CClockEngine(CClockScreen& screen, const CTimeSource& timeSource);

    // Primitives on the clock that m_current names; they do nothing without one.
    void StartCurrent();
    void StopCurrent();
    void ApplyIncrement();
    bool IsCurrentFlagged() const;

    // Writing the state to the screen.
    void RefreshClockTexts();
    void SetClockState(int player, ClockState state);
    void RefreshStatusLabels();
    void RefreshModeCaptions();

    // Commands.
    void ResetGame();
    void MarkChanged();
    void TickClock(std::uintptr_t timerId);
    void AdvanceToNextUnflagged();
    void RunPause();
    void SwitchLeft();
    void SwitchRight();
    void SelectClock(int player);
    void NextClock();
    void AddTime();
    void SetPlayers();

    std::int32_t m_current = 1;
    std::int32_t m_playerCount = 2;
    RunMode m_mode = ModeReady;
    bool m_changed = false;
    // Timer identifier of each player's clock, player N in slot N - 1.
    std::array<std::uintptr_t, g_maxPlayers> m_timerIds{};

private:
    // Set at the start of whatever may start or stop a clock: when it is over, the
    // timers of the running clocks are armed and no others.
    class CTimerSync {
    public:
        explicit CTimerSync(CClockEngine& engine) : m_engine(engine) {}
        ~CTimerSync() { m_engine.ScheduleTicks(); }
        CTimerSync(const CTimerSync&) = delete;
        CTimerSync& operator=(const CTimerSync&) = delete;

    private:
        CClockEngine& m_engine;
    };

    // Arms each running clock's timer for its next change of text and kills the others'.
    void ScheduleTicks();
    // A modal box serves ticks while it is open, so the timers are put right first.
    void ShowMessageBox(const std::string& text, const std::string& caption, MessageIcon icon);
    void Switch(int ender, int opponent);
    void EndTurn(int player, TimePoint now);
    void PauseForDialog();
    void SoundBeep(BeepKind kind);
    bool HasCurrent() const { return m_current >= 1 && m_current <= g_maxPlayers; }
    TimePoint Now() const { return m_timeSource.Now(); }

    CClockScreen& m_screen;
    const CTimeSource& m_timeSource;
    // What each timer is armed for: empty while killed, g_spentTimer once it has fired.
    std::array<std::optional<TimePoint>, g_maxPlayers> m_timerDue{};
};
